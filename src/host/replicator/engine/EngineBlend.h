#pragma once

/// The values between those of the animation engine's start group and its finish group.

#include "foundation/scene/Transforms.h"
#include "host/params/InstanceSettings.h"

namespace voxtrel {

/// The finish group's share in each channel.
struct EngineWeights {
    BlendWeights transform;
    float material = 0;
    BlendWeights multiObject;
};

/// `progress` is clamped to 0 to 1.
float EaseProgress(EaseType ease, float progress);

/// Each channel's eased progress, after its time delay.
EngineWeights ComputeEngineWeights(const InstanceValues& settings, float progress);

/// The world transform, faded by these weights from none to all of it.
Matrix4 BlendWorldTransform(const InstanceValues& settings, const BlendWeights& weights);

/// A group whose look is off counts as having the default one.
MultiObjectSettings BlendMultiObject(const MultiObjectSettings& start,
                                     const MultiObjectSettings& finish,
                                     const BlendWeights& weights);

/// A deformer that only one side has fades in from its neutral values, or out to them.
DeformParams BlendDeformers(const DeformParams& start, const DeformParams& finish, float progress);

}  // namespace voxtrel
