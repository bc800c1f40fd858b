#pragma once

#include <span>
#include <string>

#include "foundation/animation/AnimationData.h"

namespace voxtrel {

inline constexpr size_t kMaxRigChannels = 30;

/// The settings of a group's rig channels.
struct RigValues {
    std::span<const float> percents;
    std::span<const int32_t> controlOfChannel;  ///< Indexes into the model's controls, or -1.
};

/// The pose of one bone, its ancestors included.
Matrix4 ApplyRigChannels(std::span<const ModelNode> controls, const ModelNodeMap& bones,
                         const std::string& bone, const RigValues& values);

}  // namespace voxtrel
