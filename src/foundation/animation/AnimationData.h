#pragma once

/// Keyframes and rigs as a model file delivers them. Plain records, free of OpenGL.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/math/Quaternion.h"

namespace voxtrel {

/// How a channel moves between two keys. Any other stored number holds the value.
enum class KeyInterpolation { Eased = 1, Linear = 2 };

/// The handles of one channel's key. Times are seconds from the key, the incoming one negative.
struct KeyTangent {
    float inValue = 0, outValue = 0;
    float inTime = 0, outTime = 0;
    bool operator==(const KeyTangent&) const = default;
};

/// The curve shapes of the x, y and z channels of position, rotation or scale.
struct KeyCurves {
    Float4 modes{2, 2, 2, 0};  ///< `KeyInterpolation` as floats; the fourth is unused.
    std::array<KeyTangent, 3> tangents;
    bool operator==(const KeyCurves&) const = default;
};

/// One key's state, in the layout of the model cache. It may animate any of the nine channels.
struct KeyframeValue {
    /// The order of `hasValue`, three channels each, and of `curves`.
    enum Group { kPosition, kRotation, kScale, kGroupCount };

    Quaternion quaternion;  ///< Used by rig poses only.
    Float3 position;
    Float3 scale{1};
    Float3 rotation;  ///< Radians, in the importer's convention.
    std::array<uint8_t, 9> hasValue{};
    std::array<uint8_t, 3> reserved{};
    std::array<KeyCurves, kGroupCount> curves;

    Float3& Values(int group) {
        return group == kPosition ? position : group == kRotation ? rotation : scale;
    }
    const Float3& Values(int group) const {
        return group == kPosition ? position : group == kRotation ? rotation : scale;
    }
    bool operator==(const KeyframeValue&) const = default;
};
static_assert(sizeof(KeyframeValue) == 256);

struct ModelKeyframe {
    int32_t frame = 0;
    KeyframeValue value;
    bool operator==(const ModelKeyframe&) const = default;
};

/// The animation of one object above a mesh, or of the mesh itself.
struct ModelAnimationLayer {
    /// The rotation order whose angles are heading, pitch and bank.
    static constexpr int32_t kHeadingPitchBank = 6;

    std::vector<ModelKeyframe> keyframes;  ///< By increasing frame.
    Float3 defaultPosition;                ///< The defaults serve channels that no key has.
    Float3 defaultRotation;
    Float3 defaultScale{1};
    int32_t rotationOrder = 0;

    /// All nine channels at `frame`. With `skipZeroScale`, keys that collapse an axis are ignored.
    KeyframeValue Evaluate(float frame, float fps, bool skipZeroScale) const;

    bool operator==(const ModelAnimationLayer&) const = default;
};

struct ModelTimeInfo {
    int32_t fps = 0;
    float firstFrame = 0;
    float lastFrame = 0;
    bool operator==(const ModelTimeInfo&) const = default;
};

struct PoseKey {
    Quaternion rotation;
    Float3 position;
    bool operator==(const PoseKey&) const = default;
};

/// A rig control: for each bone that it moves, evenly spaced poses from 0 to 100 %.
struct ModelNode {
    std::string name;
    float first = 0, second = 0, third = 0;  ///< At 0 % it rests, if `first` equals `third`.
    std::map<std::string, std::vector<PoseKey>> poses;
    bool operator==(const ModelNode&) const = default;
};

/// A bone. Its chain ends at a parent name that is not a bone.
struct ModelNodeRest {
    std::string parent;
    Matrix4 rest;
    bool operator==(const ModelNodeRest&) const = default;
};

using ModelNodeMap = std::map<std::string, ModelNodeRest>;

/// The box around a model, in units of `halfExtent` but not moved to the origin.
struct ModelBounds {
    float halfExtent = 0;  ///< The largest half extent, in the source's own units.
    Float3 centre;
    Float3 boundsMax;
    Float3 boundsMin;
    bool operator==(const ModelBounds&) const = default;
};

}  // namespace voxtrel
