#pragma once

#include <cstdint>
#include <span>

#include "host/params/InstanceSettings.h"
#include "host/replicator/particles/Particle.h"

namespace voxtrel {

class ObjectEmitter;

/// How many particles the group's shape asks for. Only the "3D Object" shape reads `object`.
int32_t CountParticles(const GroupSettings& group, const ObjectEmitter& object);

/// Gives the particles their positions and directions, in the shape's own space. Those for which
/// the shape has no place are left at its origin, without a direction.
void PlaceOnShape(const GroupSettings& group, const ObjectEmitter& object,
                  std::span<Particle> particles);

}  // namespace voxtrel
