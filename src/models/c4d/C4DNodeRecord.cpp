#include "models/c4d/C4DNodeRecord.h"

#include <algorithm>
#include <map>
#include <optional>

#include "c4d/animation/CTrack.h"
#include "c4d/objects/BaseObject.h"

namespace voxtrel {
namespace {

constexpr double kZeroScale = 1e-6;
constexpr double kSamePoseTolerance = 1e-10;

/// In the order of KeyframeValue::Group.
constexpr struct {
    int32_t parameter;
    c4d::C4DVector c4d::Pose::*field;
    c4d::C4DVector signs;
} kGroups[] = {
    {c4d::BaseObject::kPosition, &c4d::Pose::position, kDocumentToModelAxes},
    {c4d::BaseObject::kRotation, &c4d::Pose::rotation, c4d::kOneVector},
    {c4d::BaseObject::kScale, &c4d::Pose::scale, c4d::kOneVector},
};

struct Channel {
    int group;
    int axis;
};

std::optional<Channel> ChannelOf(const c4d::DescriptionId& parameter) {
    const std::optional<int> axis = c4d::ComponentAxis(parameter.LevelAt(1).id);
    for (int group = 0; axis && group < KeyframeValue::kGroupCount; ++group) {
        if (kGroups[group].parameter == parameter.LevelAt(0).id) return Channel{group, *axis};
    }
    return std::nullopt;
}

void SetChannel(KeyframeValue& frame, Channel channel, const c4d::CKey& key,
                const c4d::Handles<double>& handles) {
    const auto [group, axis] = channel;
    // The handles of a mirrored channel are mirrored with it.
    const double sign = kGroups[group].signs[axis];
    frame.Values(group)[axis] = ToFloat(sign * key.Value());
    frame.hasValue[group * 3 + axis] = 1;
    frame.curves[group].modes[axis] = static_cast<float>(key.Interpolation());
    frame.curves[group].tangents[axis] = {ToFloat(sign * handles.valueLeft),
                                          ToFloat(sign * handles.valueRight),
                                          ToFloat(handles.timeLeft), ToFloat(handles.timeRight)};
}

void SetFirstKey(c4d::Pose& pose, Channel channel, double value) {
    // The geometry is stored in this pose, which must not collapse it.
    if (channel.group == KeyframeValue::kScale && std::abs(value) <= kZeroScale) return;
    (pose.*kGroups[channel.group].field)[channel.axis] = value;
}

bool IsSamePose(const KeyframeValue& a, const KeyframeValue& b) {
    for (int group = 0; group < KeyframeValue::kGroupCount; ++group) {
        for (int axis = 0; axis < 3; ++axis) {
            const float difference = a.Values(group)[axis] - b.Values(group)[axis];
            if (std::abs(difference) > kSamePoseTolerance) return false;
        }
    }
    return true;
}

}  // namespace

void C4DNodeRecord::SetRestMatrix(const c4d::C4DMatrix& matrix) {
    rest = keyed = {matrix.offset, c4d::MatrixToRotation(matrix), matrix.AxisLengths()};
}

c4d::C4DMatrix C4DNodeRecord::KeyedMatrix() const {
    return c4d::ComposeMatrix(keyed.position, c4d::RotationToMatrix(keyed.rotation), keyed.scale);
}

void C4DNodeRecord::CollectTrackKeys(const c4d::BaseObject& object, double framesPerSecond) {
    std::map<int32_t, KeyframeValue> frames;
    for (const c4d::CTrack& track : object.Tracks()) {
        if (track.Category() != c4d::CTrack::kFloatValues) continue;
        const std::optional<Channel> channel = ChannelOf(track.DescriptionIdRef());
        const c4d::CCurve& curve = track.FirstCurve();
        for (int32_t i = 0; i < curve.KeyCount(); ++i) {
            const c4d::CKey& key = *curve.KeyAt(i);
            KeyframeValue& frame = frames[key.Time().FrameAt(framesPerSecond)];
            if (!channel) continue;
            SetChannel(frame, *channel, key, curve.KeyTangents(i));
            if (i == 0) SetFirstKey(keyed, *channel, key.Value());
        }
    }

    const bool moves = std::ranges::any_of(frames, [&](const auto& frame) {
        return !IsSamePose(frame.second, frames.begin()->second);
    });
    if (!moves) return;
    for (const auto& [frame, value] : frames) keys.push_back({frame, value});
}

ModelAnimationLayer C4DNodeRecord::ToAnimationLayer() const {
    return {.keyframes = keys,
            .defaultPosition = ToFloat3(rest.position * kDocumentToModelAxes),
            .defaultRotation = ToFloat3(rest.rotation),
            .defaultScale = ToFloat3(rest.scale),
            .rotationOrder = ModelAnimationLayer::kHeadingPitchBank};
}

}  // namespace voxtrel
