#pragma once

/// The stages that finish a group's particles once they have their places on the shape, in their
/// order. Each seeds its own generator.

#include <span>

#include "host/params/InstanceSettings.h"
#include "host/replicator/particles/Particle.h"

namespace voxtrel {

/// Moves the shape into the world, and gives each particle its index, size and rotation.
void ApplyParticleLook(const GroupSettings& group, Float3 eyePosition,
                       std::span<Particle> particles);

/// Scatter, surface offset, position noise and rotation noise.
void ApplyReplicatorEffects(const GroupSettings& group, std::span<Particle> particles);

}  // namespace voxtrel
