#pragma once

#include <cmath>
#include <vector>

#include "c4d/objects/ObjectTransform.h"
#include "foundation/animation/AnimationData.h"

namespace c4d {
class BaseObject;
}

namespace voxtrel {

/// How a converted object is placed and moves, relative to its nearest converted ancestor. A
/// default record is the identity, and stands for an ancestor that was not converted.
struct C4DNodeRecord {
    std::vector<ModelKeyframe> keys;  ///< In the model's axes, by increasing frame.
    c4d::Pose rest;
    c4d::Pose keyed;  ///< The rest pose, but with the first key of each component that has one.

    void SetRestMatrix(const c4d::C4DMatrix& matrix);
    c4d::C4DMatrix KeyedMatrix() const;

    /// Takes the object's position, rotation and scale tracks. Keeps no keys if nothing moves.
    void CollectTrackKeys(const c4d::BaseObject& object, double framesPerSecond);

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
