/*
 * Turns an object's local matrix and its position, rotation and scale tracks into a record, and
 * the record into one animation layer of the model. SetRestMatrix has to come before
 * CollectTrackKeys, since it overwrites the keyed pose that the tracks then refine. Values stay in
 * the document's axes until ToKeyframeValue and ToAnimationLayer apply the signs, which flip only
 * the y of positions.
 */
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
    c4d::C4DVector signs;  ///< From the document's axes to the model's.
} kGroups[] = {
    {c4d::BaseObject::kPosition, &c4d::Pose::position, kDocumentToModelAxes},
    {c4d::BaseObject::kRotation, &c4d::Pose::rotation, c4d::kOneVector},
    {c4d::BaseObject::kScale, &c4d::Pose::scale, c4d::kOneVector},
};

struct Channel {
    int group;
    int axis;
};

// Level 0 of the id selects the group and level 1 the component. Without a component axis the loop
// never starts, so the track counts as none of ours.
std::optional<Channel> ChannelOf(const c4d::DescriptionId& parameter) {
    const std::optional<int> axis = c4d::ComponentAxis(parameter.LevelAt(1).id);
    for (int group = 0; axis && group < KeyframeValue::kGroupCount; ++group) {
        if (kGroups[group].parameter == parameter.LevelAt(0).id) return Channel{group, *axis};
    }
    return std::nullopt;
}

void SetComponent(C4DTrackKey::Component& component, const c4d::CKey& key,
                  const c4d::Handles<double>& handles) {
    component = {.value = ToFloat(key.Value()),
                 .keyed = true,
                 .interpolation = key.Interpolation(),
                 .tangentValueLeft = handles.valueLeft,
                 .tangentValueRight = handles.valueRight,
                 .tangentTimeLeft = handles.timeLeft,
                 .tangentTimeRight = handles.timeRight};
}

// A refused scale leaves the rest scale in place. The test is on the magnitude, so -1 passes and 0
// does not.
void SetFirstKey(c4d::Pose& pose, Channel channel, double value) {
    // The geometry is stored in this pose, which must not collapse it.
    if (channel.group == KeyframeValue::kScale && std::abs(value) <= kZeroScale) return;
    (pose.*kGroups[channel.group].field)[channel.axis] = value;
}

// Compares values only, not tangents or interpolation. A component without a key takes part with
// its default, 0 or, for scale, 1.
bool IsSamePose(const C4DTrackKey& a, const C4DTrackKey& b) {
    for (int group = 0; group < KeyframeValue::kGroupCount; ++group) {
        for (int axis = 0; axis < 3; ++axis) {
            const double difference =
                double(a.groups[group][axis].value) - b.groups[group][axis].value;
            if (std::abs(difference) > kSamePoseTolerance) return false;
        }
    }
    return true;
}

}  // namespace

// A frame that lacks a scale key must not read as a scale of zero.
C4DTrackKey::C4DTrackKey() {
    for (Component& scale : groups[KeyframeValue::kScale]) scale.value = 1;
}

KeyframeValue C4DTrackKey::ToKeyframeValue() const {
    KeyframeValue value;
    for (int group = 0; group < KeyframeValue::kGroupCount; ++group) {
        KeyCurves& curves = value.curves[group];
        // The fourth mode belongs to no axis.
        curves.modes[3] = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const Component& component = groups[group][axis];
            // The handles of a mirrored channel are mirrored with it.
            const double sign = kGroups[group].signs[axis];
            value.Values(group)[axis] = ToFloat(sign * component.value);
            // The flags are flat, three to a group: the y of rotation is 1 * 3 + 1 = 4.
            value.hasValue[group * 3 + axis] = component.keyed;
            curves.modes[axis] = float(component.interpolation);
            // Only the value side of a handle takes the sign; mirroring does not change its time.
            curves.tangents[axis] = {ToFloat(sign * component.tangentValueLeft),
                                     ToFloat(sign * component.tangentValueRight),
                                     ToFloat(component.tangentTimeLeft),
                                     ToFloat(component.tangentTimeRight)};
        }
    }
    return value;
}

void C4DNodeRecord::SetRestMatrix(const c4d::C4DMatrix& matrix) {
    rest = keyed = {matrix.offset, c4d::MatrixToRotation(matrix), matrix.AxisLengths()};
}

c4d::C4DMatrix C4DNodeRecord::KeyedMatrix() const {
    return c4d::ComposeMatrix(keyed.position, c4d::RotationToMatrix(keyed.rotation), keyed.scale);
}

size_t C4DNodeRecord::CollectTrackKeys(const c4d::BaseObject& object, double fps) {
    // Merges the tracks by frame, and its order gives the keys theirs.
    std::map<int32_t, C4DTrackKey> frames;
    for (const c4d::CTrack& track : object.Tracks()) {
        if (track.Category() != c4d::CTrack::kFloatValues) continue;
        const std::optional<Channel> channel = ChannelOf(track.DescriptionIdRef());
        const c4d::CCurve& curve = track.FirstCurve();
        for (int32_t i = 0; i < curve.KeyCount(); ++i) {
            const c4d::CKey& key = *curve.KeyAt(i);
            const int32_t frame = key.Time().FrameAt(fps);
            C4DTrackKey& at = frames[frame];
            at.frame = frame;
            // A key of some other float track still creates its frame, with no component marked as
            // keyed.
            if (!channel) continue;
            SetComponent(at.groups[channel->group][channel->axis], key, curve.KeyTangents(i));
            // Done even if the keys are dropped below, so a constant track can still move the
            // keyed pose away from the rest pose.
            if (i == 0) SetFirstKey(keyed, *channel, key.Value());
        }
    }

    // Compares each frame with the first. A single frame never counts as movement, and with no
    // frames the predicate does not run, so begin() is not dereferenced.
    const bool moves = std::ranges::any_of(frames, [&](const auto& frame) {
        return !IsSamePose(frame.second, frames.begin()->second);
    });
    if (moves) {
        for (auto& [frame, key] : frames) keys.push_back(std::move(key));
    }
    return keys.size();
}

// The defaults come from the rest pose, not the keyed one.
ModelAnimationLayer C4DNodeRecord::ToAnimationLayer() const {
    ModelAnimationLayer layer{.defaultPosition = ToFloat3(rest.position * kDocumentToModelAxes),
                              .defaultRotation = ToFloat3(rest.rotation),
                              .defaultScale = ToFloat3(rest.scale),
                              .rotationOrder = ModelAnimationLayer::kHeadingPitchBank};
    layer.keyframes.reserve(keys.size());
    for (const C4DTrackKey& key : keys)
        layer.keyframes.push_back({key.frame, key.ToKeyframeValue()});
    return layer;
}

}  // namespace voxtrel
