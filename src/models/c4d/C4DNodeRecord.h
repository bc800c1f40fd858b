#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "c4d/objects/ObjectTransform.h"
#include "foundation/animation/AnimationData.h"

namespace c4d {
class BaseObject;
}

namespace voxtrel {

/// All keys of one object at one frame, in the document's axes.
struct C4DTrackKey {
    struct Component {
        float value = 0;
        bool keyed = false;
        int32_t interpolation = int32_t(KeyInterpolation::Linear);
        double tangentValueLeft = 0, tangentValueRight = 0;
        double tangentTimeLeft = 0, tangentTimeRight = 0;  ///< Seconds.
    };
    using Group = std::array<Component, 3>;

    C4DTrackKey();

    int32_t frame = -1;
    std::array<Group, KeyframeValue::kGroupCount> groups;  ///< Position, rotation, scale.

    /// The same key in the model's axes.
    KeyframeValue ToKeyframeValue() const;
};

/// How a converted object is placed and moves, relative to its nearest converted ancestor. The
/// default record is the identity, and stands in for an ancestor that was not converted.
struct C4DNodeRecord {
    std::vector<C4DTrackKey> keys;  ///< By increasing frame.
    c4d::Pose rest;
    c4d::Pose keyed;  ///< The rest pose, but with the first key of each component that has one.
    /// Where the mesh conversion places the object's points.
    c4d::C4DMatrix pointMatrix = c4d::kIdentityMatrix;
    int32_t meshIndex = -1;
    std::string name;
    bool isMesh = false;
    bool isPolygonObject = false;

    void SetRestMatrix(const c4d::C4DMatrix& matrix);
    c4d::C4DMatrix KeyedMatrix() const;

    /// Takes the object's position, rotation and scale tracks, counting frames at `fps`. Keeps no
    /// keys if nothing moves. Returns the number of keys.
    size_t CollectTrackKeys(const c4d::BaseObject& object, double fps);

    /// One layer of a mesh's animation: the rest pose and the keys, in the model's axes.
    ModelAnimationLayer ToAnimationLayer() const;
};

/// The document's y points up, and the model's down.
inline constexpr c4d::C4DVector kDocumentToModelAxes{1, -1, 1};

/// What a float cannot hold becomes 0, as a stored infinity does: it would spoil the whole model.
inline float ToFloat(double value) {
    const auto narrow = static_cast<float>(value);
    return std::isfinite(narrow) ? narrow : 0;
}

inline Float3 ToFloat3(const c4d::C4DVector& v) {
    return {ToFloat(v.x), ToFloat(v.y), ToFloat(v.z)};
}

}  // namespace voxtrel
