/*
 * Turns progress into a weight for each channel, and mixes the settings of two groups by weights
 * or by plain progress. Both mixers first put default values in place of a look or deformers that
 * are off, then blend into a copy of the start group's side, so their inputs stay unchanged.
 */
#include "host/replicator/engine/EngineBlend.h"

#include "host/replicator/setup/MeshStates.h"

namespace voxtrel {
namespace {

// Folds over the member pointers and writes each mix into `own`. A setting that is left off a
// call's list keeps the value it has in `own`.
template <typename Record, typename... Members>
void BlendMembers(Record& own, const Record& goal, float weight, Members... members) {
    ((own.*members = Lerp(own.*members, goal.*members, weight)), ...);
}

MultiObjectSettings ActiveLook(const MultiObjectSettings& settings) {
    return settings.multiObjectEnabled ? settings : MultiObjectSettings();
}

DeformParams ActiveDeformers(const DeformParams& settings) {
    DeformParams active;
    // With the main switch off, the switches of the sections do not count and the result is all
    // defaults.
    if (settings.deformEnabled) active.CopyEnabledSections(settings);
    return active;
}

void BlendActiveDeformers(DeformParams& own, const DeformParams& goal, float progress) {
    using P = DeformParams;
    BlendMembers(own, goal, progress, &P::fractal, &P::fractalDistort, &P::fractalScale,
                 &P::fractalEvolution, &P::fractalExponent, &P::fractalMin, &P::fractalMax,
                 &P::fractalOffset, &P::bendAngle, &P::twistRotate, &P::twistPhase, &P::taperAmount,
                 &P::taperCurve);
    for (const auto frame :
         {&P::bendOrientation, &P::taperOrientation, &P::twistOrientation, &P::deformOrientation}) {
        own.*frame = Matrix4::Interpolate(own.*frame, goal.*frame, progress);
    }

    // Choices cannot be blended: the start group's hold, if it has the deformer.
    if (goal.bendEnabled && !own.bendEnabled) own.bendAxis = goal.bendAxis;
    if (goal.taperEnabled && !own.taperEnabled) own.taperSymmetrical = goal.taperSymmetrical;
    // The flags are merged last, because the two tests above need to know which deformers the
    // start group had. Merged earlier, they would hide that the finish group's choice is needed.
    for (const auto enabled : {&P::deformEnabled, &P::fractalEnabled, &P::bendEnabled,
                               &P::taperEnabled, &P::twistEnabled}) {
        own.*enabled |= goal.*enabled;
    }
}

}  // namespace

// A progress of 0.25 becomes about 0.146 with Ease, 0.0625 with EaseIn and 0.4375 with EaseOut,
// and stays 0.25 with Off.
float EaseProgress(EaseType ease, float progress) {
    const float x = std::clamp(progress, 0.0f, 1.0f);
    switch (ease) {
        case EaseType::Ease: return (std::sin(x * kPi - KXMath::kHalfPi) + 1) * 0.5f;
        case EaseType::EaseIn: return x * x;
        case EaseType::EaseOut: return 1 - (x - 1) * (x - 1);
        case EaseType::Off: break;
    }
    return x;
}

EngineWeights ComputeEngineWeights(const InstanceValues& settings, float progress) {
    const InstanceValues& s = settings;
    // With an offset of 0.2 and a time scale of 2, a channel starts at progress 0.2 and ends at
    // 0.7; at 0.45 its weight before easing is 0.5. The clamp in EaseProgress holds it at 0 or 1
    // outside that span.
    const auto weight = [&](float offset, float timeScale) {
        return EaseProgress(s.easeType, (progress - offset) * timeScale);
    };
    return {.transform = {weight(s.positionOffset, s.positionTimeScale),
                          weight(s.rotationOffset, s.rotationTimeScale),
                          weight(s.scaleOffset, s.scaleTimeScale)},
            .material = weight(s.materialOffset, s.materialTimeScale),
            .multiObject = {weight(s.multiObjectPositionOffset, s.multiObjectPositionTimeScale),
                            weight(s.multiObjectRotationOffset, s.multiObjectRotationTimeScale),
                            weight(s.multiObjectScaleOffset, s.multiObjectScaleTimeScale)}};
}

Matrix4 BlendWorldTransform(const InstanceValues& settings, const BlendWeights& weights) {
    // The rotation runs from the world's toward none, hence its reversed weight. With a scale
    // weight of 0.25, a world scale of 3 becomes 1.5.
    return ComposeMatrix(Float3(Lerp(1.0f, settings.worldScale, weights.scale)),
                         settings.worldRotation.Slerp({}, 1 - weights.rotation),
                         settings.worldPosition * weights.position);
}

MultiObjectSettings BlendMultiObject(const MultiObjectSettings& start,
                                     const MultiObjectSettings& finish,
                                     const BlendWeights& weights) {
    using M = MultiObjectSettings;
    // Members that are not blended below keep the value they get here.
    M look = ActiveLook(start);
    const M goal = ActiveLook(finish);
    BlendMembers(look, goal, weights.position, &M::displace, &M::displaceRandom,
                 &M::multiObjectScatter, &M::multiObjectNoiseAmount, &M::multiObjectNoiseEvolution,
                 &M::multiObjectNoiseScale);
    BlendMembers(look, goal, weights.rotation, &M::multiObjectRotationRandom);
    BlendMembers(look, goal, weights.scale, &M::multiObjectSize, &M::multiObjectSizeRandom);
    look.multiObjectRotation =
        look.multiObjectRotation.Slerp(goal.multiObjectRotation, weights.rotation);
    return look;
}

DeformParams BlendDeformers(const DeformParams& start, const DeformParams& finish, float progress) {
    DeformParams own = ActiveDeformers(start);
    const DeformParams goal = ActiveDeformers(finish);
    if (own.deformEnabled || goal.deformEnabled) BlendActiveDeformers(own, goal, progress);

    using B = DisplaceScaleBlock;
    own.displaceScaleBlock = start.displaceScaleBlock;
    BlendMembers(own.displaceScaleBlock, goal.displaceScaleBlock, progress, &B::amount,
                 &B::uvOffset, &B::uvRepeat);
    return own;
}

}  // namespace voxtrel
