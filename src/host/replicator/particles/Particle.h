#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/math/Quaternion.h"
#include "host/params/ParamIds.h"

namespace voxtrel {

/// Where one copy of a group's models stands.
struct Particle {
    Float3 position;
    Float3 direction;  ///< Of the emitter's surface; zero where the shape has none.
    Float3 size;
    Quaternion rotation;
    float orderKey = 0;   ///< Its place in the animation engine's order.
    int32_t index = 0;    ///< In its own list.
    int32_t partner = 0;  ///< For the engine's start group: the finish group's particle.
};

using ParticleLists = std::array<std::vector<Particle>, kGroupCount>;

/// In place of a group's index.
inline constexpr int kAllGroups = -1;

/// For one group. Each copy takes about a kilobyte for each of its meshes while it is drawn.
inline constexpr int32_t kMaxParticles = 1'000'000;
inline constexpr char kTooManyParticlesMessage[] =
    "A group has more than 1,000,000 particles,\n please reduce the particle count.";

}  // namespace voxtrel
