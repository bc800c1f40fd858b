#pragma once

#include "host/replicator/engine/EngineGroups.h"
#include "host/replicator/particles/ParticleOrdering.h"

namespace voxtrel {

class GpuModel;

/// Whether the group's copies of a model each need a deformation of their own, not one shared by
/// all: a fractal seed for each copy, or keyframes that each copy plays from a moment of its own.
bool DeformsEachCopyApart(const GroupSettings& settings, const GpuModel* gpuModel);

/// Whether the animation engine draws the group's copies, rather than the group itself.
bool IsMorphedByEngine(const InstanceValues& settings, int group);

/// The bytes of the deformed copies of their models that the engine's copies of one side need. The
/// engine blends the two groups' deformers, and the copies' frames, by the moment at which each
/// copy stands: copies at one moment share a deformed copy of a model, and those at another need
/// one more.
double WeighEngineDeformations(const EngineGroups& morph, EngineSide side);

}  // namespace voxtrel
