/*
 * Turns keyframed layers into the matrix that carries a mesh from its first pose to a chosen
 * moment. EvaluateNodeAnimation gets one frame from the timing, evaluates each layer at the first
 * frame and at that one, and chains the resulting matrices. Evaluate fills a key's missing
 * channels from the nearest keys that set them; eased channels go on to EvaluateKeySegment, which
 * solves the curve for time and then reads off the value. Time is counted in frames until that
 * last step, which takes seconds.
 */
#include "foundation/animation/Keyframes.h"

#include <algorithm>

#include "foundation/math/Convert.h"

namespace voxtrel {
namespace {

constexpr float kZeroScale = 1e-6f;
constexpr int kBisectionSteps = 20;

/// A handle is a quarter of the Hermite curve's slope.
constexpr float kSlopePerHandle = 4;

/// The root in [0, 1] of a s^3 + b s^2 + c s + d, which changes sign there.
float SolveCubicBisection(float a, float b, float c, float d) {
    // At 0 the cubic equals d, so the sign of d tells on which side of the root a sample lies.
    // Twenty halvings leave an error of about 2^-20.
    float low = 0, high = 1, middle = 0;
    for (int step = 0; step < kBisectionSteps; ++step) {
        middle = (low + high) * 0.5f;
        const float value = ((a * middle + b) * middle + c) * middle + d;
        const bool isPastRoot = d < 0 ? value > 0 : value < 0;
        (isPastRoot ? high : low) = middle;
    }
    return middle;
}

/// Where the Hermite curve of time, from `start` to `end`, reaches `time`.
float SolveSegmentParameter(float time, float start, float end, float outSlope, float inSlope) {
    // The span is negative for a forward segment, and inSlope comes from a handle that points
    // back, hence its minus sign in the cubic term. The cubic is start - time at 0 and end - time
    // at 1, so a time between them has a root.
    const float span = start - end;
    return SolveCubicBisection(2 * span + outSlope - inSlope, inSlope - 3 * span - 2 * outSlope,
                               outSlope, start - time);
}

void ScaleHandle(SegmentEnd& end, float factor) {
    end.handleTime *= factor;
    end.handleValue *= factor;
}

/// One of the nine channels of a layer.
struct Channel {
    int group, axis;
    bool skipZero;

    int Index() const { return group * 3 + axis; }
    float Value(const ModelKeyframe& key) const { return key.value.Values(group)[axis]; }
    float Mode(const ModelKeyframe& key) const { return key.value.curves[group].modes[axis]; }
    KeyTangent Tangent(const ModelKeyframe& key) const {
        return key.value.curves[group].tangents[axis];
    }
    bool IsSetBy(const ModelKeyframe& key) const {
        // With skipZero, a value within 1e-6 of zero counts as unset, so the searches in Evaluate
        // go on to a farther key.
        return key.value.hasValue[Index()] && !(skipZero && std::abs(Value(key)) <= kZeroScale);
    }
    void Set(KeyframeValue& key, float value, float mode) const {
        key.Values(group)[axis] = value;
        key.curves[group].modes[axis] = mode;
        key.hasValue[Index()] = 1;
    }
};

/// The nearer key decides how the segment is interpolated.
void Interpolate(const Channel& channel, const ModelKeyframe& previous, const ModelKeyframe& next,
                 float frame, float fps, KeyframeValue& result) {
    const auto from = static_cast<float>(previous.frame), to = static_cast<float>(next.frame);
    // Evaluate passes a previous key before the frame and a next key at or after it, so the
    // divisor is above 0. Between keys 10 and 20, frame 14 has weight 0.4 and takes the previous
    // key's mode; from 0.5 on, the next key's counts.
    const float weight = (frame - from) / (to - from);
    const int mode = TruncateToInt(channel.Mode(weight < 0.5f ? previous : next));

    float value = result.Values(channel.group)[channel.axis];
    if (KeyInterpolation{mode} == KeyInterpolation::Linear) {
        value = Lerp(channel.Value(previous), channel.Value(next), weight);
    } else if (KeyInterpolation{mode} == KeyInterpolation::Eased) {
        const KeyTangent out = channel.Tangent(previous), in = channel.Tangent(next);
        value = EvaluateKeySegment(frame / fps,
                                   {from / fps, channel.Value(previous), out.outTime, out.outValue},
                                   {to / fps, channel.Value(next), in.inTime, in.inValue});
    }
    channel.Set(result, value, static_cast<float>(mode));
}

/// In [0, period).
float WrapInto(float value, float period) {
    // fmod keeps the sign of the dividend: -3 with period 10 leaves -3, which becomes 7.
    const float remainder = std::fmod(value, period);
    return remainder < 0 ? remainder + period : remainder;
}

Matrix4 PoseMatrix(const ModelAnimationLayer& layer, const KeyframeValue& key) {
    Float3 angles = key.rotation;
    if (layer.rotationOrder == ModelAnimationLayer::kHeadingPitchBank) {
        angles = Matrix4::FromRotationAngles(angles).DecomposeEuler();
    }
    // The importer's handedness is not the renderer's.
    Matrix4 pose = Matrix4::Scale(key.scale) * Matrix4::FromEuler({-angles.x, angles.y, -angles.z});
    return pose.SetTranslation(key.position);
}

}  // namespace

float EvaluateKeySegment(float time, SegmentEnd from, SegmentEnd to) {
    if (from.time == to.time || time <= from.time) return from.value;
    if (time >= to.time) return to.value;

    // Handles that overlap would make time run backwards.
    const float duration = to.time - from.time;
    if (from.handleTime - to.handleTime > duration) {
        if (from.handleTime > duration) ScaleHandle(from, duration / from.handleTime);
        if (to.handleTime > duration) ScaleHandle(to, duration / to.handleTime);
        // The handles share the duration in proportion to their lengths: with duration 1, handles
        // of 0.9 and -0.6 span 1.5 and become 0.6 and -0.4. Their values shrink alike, which keeps
        // each handle's direction.
        const float factor = duration / (from.handleTime - to.handleTime);
        ScaleHandle(from, factor);
        ScaleHandle(to, factor);
    }

    const float s =
        SolveSegmentParameter(time, from.time, to.time, kSlopePerHandle * from.handleTime,
                              kSlopePerHandle * to.handleTime);
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * from.value + (3 * s2 - 2 * s3) * to.value +
           kSlopePerHandle * ((s3 - 2 * s2 + s) * from.handleValue - (s3 - s2) * to.handleValue);
}

KeyframeValue ModelAnimationLayer::Evaluate(float frame, float fps, bool skipZeroScale) const {
    const auto notBefore = std::ranges::find_if(keyframes, [&](const ModelKeyframe& key) {
        return static_cast<float>(key.frame) >= frame;
    });
    const bool isOnKey =
        notBefore != keyframes.end() && static_cast<float>(notBefore->frame) == frame;
    KeyframeValue result = isOnKey ? notBefore->value : KeyframeValue{};
    const Float3 defaults[] = {defaultPosition, defaultRotation, defaultScale};

    for (int index = 0; index < std::ssize(result.hasValue); ++index) {
        if (result.hasValue[index]) continue;
        const int group = index / 3, axis = index % 3;
        const Channel channel{group, axis, skipZeroScale && group == KeyframeValue::kScale};
        const auto setsChannel = [&](const ModelKeyframe& key) { return channel.IsSetBy(key); };
        // The backward search starts just before notBefore and the forward one at notBefore
        // itself, so no key is seen twice and previous lies before the frame.
        const auto previous =
            std::find_if(std::reverse_iterator(notBefore), keyframes.rend(), setsChannel);
        const auto next = std::find_if(notBefore, keyframes.end(), setsChannel);

        if (previous == keyframes.rend()) {
            channel.Set(result,
                        next != keyframes.end() ? channel.Value(*next) : defaults[group][axis],
                        static_cast<float>(KeyInterpolation::Eased));
        } else if (next == keyframes.end()) {
            channel.Set(result, channel.Value(*previous), channel.Mode(*previous));
        } else {
            Interpolate(channel, *previous, *next, frame, fps, result);
        }
    }
    return result;
}

float AnimationTiming::WrappedFrame() const {
    constexpr uint32_t kSeedSpacing = 123;
    // A linear congruential generator, whose draws are fifteen of the state's upper bits: stored
    // projects render with these very numbers.
    constexpr uint32_t kMultiplier = 214013, kIncrement = 2531011;
    constexpr int kDrawShift = 16;
    constexpr uint32_t kDrawMask = 0x7FFF;
    // Unsigned arithmetic wraps on overflow and takes negative seeds. Seeds 0 and 1 give state 1,
    // then 2745024, whose draw is 41.
    uint32_t state = static_cast<uint32_t>(seedA) * kSeedSpacing + static_cast<uint32_t>(seedB);
    const auto draw = [&state] {
        state = state * kMultiplier + kIncrement;
        return static_cast<int32_t>(state >> kDrawShift & kDrawMask);
    };

    float frame = offset + time * speed;
    // Drawn even when no shift follows, so that the random loop's draw is always the second. With
    // randomRange 5, a draw of 41 gives 41 % 10 - 5 = -4 frames; a range of 0.4 truncates to no
    // spread.
    const int32_t shift = draw();
    if (const int32_t spread = TruncateToInt(2 * randomRange); spread != 0) {
        frame += static_cast<float>(shift % spread) - randomRange;
    }
    if (loopMode == LoopMode::RandomLoop) frame += static_cast<float>(draw());
    // An infinite frame would turn into NaN in fmod.
    if (!std::isfinite(frame)) return firstFrame;

    const float length = std::max(lastFrame - firstFrame, 0.0f);
    switch (loopMode) {
        case LoopMode::Loop:
        // The last frame lasts a full frame too, hence the + 1: in a range of 0 to 9, frame 10
        // returns to 0.
        case LoopMode::RandomLoop: return firstFrame + WrapInto(frame - firstFrame, length + 1);
        case LoopMode::FreezeAtEnd:
            return std::min(std::max(frame, firstFrame), firstFrame + length);
        case LoopMode::Mirror:
            // A period of 0 would make fmod give NaN. In a range of 0 to 10, frame 13 lies 3 past
            // the turn and shows frame 7.
            if (length == 0) break;
            return lastFrame - std::abs(WrapInto(frame - firstFrame, 2 * length) - length);
    }
    return frame;
}

Matrix4 EvaluateNodeAnimation(std::span<const ModelAnimationLayer> layers,
                              const ModelTimeInfo& timeInfo, const AnimationTiming& timing) {
    const float frame = timing.WrappedFrame();
    const auto fps = static_cast<float>(timeInfo.fps);
    Matrix4 matrix;
    for (const ModelAnimationLayer& layer : layers) {
        // The geometry is stored in its first pose, which must have an inverse.
        const KeyframeValue base = layer.Evaluate(timeInfo.firstFrame, fps, /*skipZeroScale=*/true);
        const KeyframeValue current = layer.Evaluate(frame, fps, /*skipZeroScale=*/false);
        // The order of the layers matters: A then B give inverse(B0) * inverse(A0) * A1 * B1, with
        // 0 for the base pose and 1 for the current one.
        matrix = PoseMatrix(layer, base).Inverse() * matrix * PoseMatrix(layer, current);
    }
    return matrix;
}

}  // namespace voxtrel
