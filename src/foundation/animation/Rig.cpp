/*
 * Builds one bone's matrix from control percentages by climbing from the bone to the name that
 * ends its chain. At each step OwnPose combines the controls that move that bone, taking each pose
 * from PoseAt, and the result is multiplied on the right, so the bone's own movement stands before
 * its ancestors'.
 */
#include "foundation/animation/Rig.h"

#include <algorithm>

namespace voxtrel {
namespace {

/// Ends the climb in a rig whose parents form a cycle.
constexpr int kLongestBoneChain = 256;

Matrix4 PoseAt(const std::vector<PoseKey>& poses, float fraction) {
    // Needs at least one pose, which OwnPose checks. Negative and NaN fractions become 0; with 5
    // poses, 0.3 gives place 1.2, a fifth of the way from pose 1 to pose 2.
    const float place = (fraction > 0 ? std::min(fraction, 1.0f) : 0) * float(poses.size() - 1);
    const auto index = static_cast<size_t>(place);
    const float weight = place - static_cast<float>(index);

    PoseKey pose = poses[index];
    // At fraction 1 the index is the last pose and the weight 0, which keeps index + 1 from
    // running past the end.
    if (weight != 0) {
        pose.rotation = pose.rotation.Slerp(poses[index + 1].rotation, weight);
        pose.position = Lerp(pose.position, poses[index + 1].position, weight);
    }
    return pose.rotation.ToMatrix().SetTranslation(pose.position);
}

/// What the controls do to one bone, about its rest position.
Matrix4 OwnPose(std::span<const ModelNode> controls, const std::string& bone, const Matrix4& rest,
                const RigValues& values) {
    const size_t channelCount =
        std::min({values.percents.size(), values.controlOfChannel.size(), kMaxRigChannels});
    Matrix4 matrix;
    for (size_t channel = 0; channel < channelCount; ++channel) {
        const int32_t index = values.controlOfChannel[channel];
        if (index < 0 || index >= std::ssize(controls)) continue;
        const ModelNode& control = controls[index];
        const float fraction = values.percents[channel] * 0.01f;
        if (control.first == control.third && fraction == 0) continue;

        const auto poses = control.poses.find(bone);
        if (poses == control.poses.end() || poses->second.empty()) continue;
        matrix = rest.Inverse() * PoseAt(poses->second, fraction) * rest * matrix;
    }
    return matrix;
}

}  // namespace

Matrix4 ApplyRigChannels(std::span<const ModelNode> controls, const ModelNodeMap& bones,
                         const std::string& bone, const RigValues& values) {
    Matrix4 matrix;
    const std::string* name = &bone;
    for (int climbed = 0; climbed < kLongestBoneChain; ++climbed) {
        const auto found = bones.find(*name);
        // Controls may also move the name that ends the chain; a default matrix serves as its
        // rest.
        if (found == bones.end()) return matrix * OwnPose(controls, *name, {}, values);
        matrix *= OwnPose(controls, *name, found->second.rest, values);
        name = &found->second.parent;
    }
    return matrix;
}

}  // namespace voxtrel
