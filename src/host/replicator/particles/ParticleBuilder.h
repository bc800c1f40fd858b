#pragma once

#include "host/params/InstanceSettings.h"
#include "host/replicator/ModelSource.h"
#include "host/replicator/particles/Particle.h"

namespace voxtrel {

/// Lays out the particles of an instance's groups. All four must outlive the builder.
struct ParticleBuilder {
    /// Writes the groups' counts into the settings, and exchanges the animation engine's groups
    /// when it runs backwards.
    ///
    /// When one group is chosen, the others get a count of 0 and keep their lists. The engine's two
    /// groups count as one; when another is chosen, the engine is switched off.
    ///
    /// False, with every count 0, when a group has more than `kMaxParticles`.
    [[nodiscard]] bool BuildParticles(Float3 eyePosition, int chosenGroup = kAllGroups) const;

    InstanceSettings& settings;
    ParticleLists& particles;
    ModelSource& models;
    EmitterVertexCache& emitterVertices;
};

}  // namespace voxtrel
