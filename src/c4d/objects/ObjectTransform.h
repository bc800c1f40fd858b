#pragma once

#include "c4d/math/Rotation.h"

namespace c4d {

class HyperFile;

/// Position, rotation and scale.
struct Pose {
    C4DVector position;
    C4DVector rotation;
    C4DVector scale = kOneVector;
};

/// The placement of an object within its parent. The relative pose, which tracks animate, sits on
/// top of a frozen one; together they make the absolute pose. The setters keep the three in step.
class ObjectTransform {
public:
    const Pose& Relative() const { return relative_; }
    const Pose& Frozen() const { return frozen_; }
    const Pose& Absolute() const { return absolute_; }
    RotationOrder Order() const { return order_; }

    C4DMatrix LocalMatrix() const;
    /// The angles of a matrix that are nearest to the relative rotation.
    C4DVector AnglesOf(const C4DMatrix& m) const;

    void SetRelativePosition(const C4DVector& position);
    void SetRelativeRotation(const C4DVector& rotation);
    void SetRelativeScale(const C4DVector& scale);
    void SetFrozenPosition(const C4DVector& position);
    void SetFrozenRotation(const C4DVector& rotation);
    void SetFrozenScale(const C4DVector& scale);
    void SetAbsolutePosition(const C4DVector& position);
    void SetAbsoluteRotation(const C4DVector& rotation);
    void SetAbsoluteScale(const C4DVector& scale);
    /// Keeps the orientation, and expresses it in the new order.
    void SetRotationOrder(RotationOrder order);
    void SetLocalMatrix(const C4DMatrix& m);
    /// A mirrored matrix keeps the signs of the current x and z scale.
    void SetRelativeMatrix(const C4DMatrix& m);

    // The pieces of an object's header, which stores them apart. The relative pose comes first and
    // replaces everything.

    void ReadRelative(HyperFile& file);
    /// Older files keep the signs of the scale in a matrix of their own.
    void ReadMirror(HyperFile& file);
    void ReadFrozen(HyperFile& file);
    void ReadOrder(HyperFile& file);

private:
    enum Freeze : uint32_t {
        kFrozenPosition = 2,
        kFrozenRotation = 4,
        kFrozenScale = 8,
        kAnyFrozen = 14
    };

    bool Has(Freeze bits) const { return (flags_ & bits) != 0; }
    void Mark(Freeze bit, bool set) { flags_ = set ? flags_ | bit : flags_ & ~bit; }
    C4DMatrix Orientation() const;
    void RebuildMatrices();
    void UpdateAbsolutePosition();
    void UpdateAbsoluteRotation(Freeze when);
    void UpdateAbsoluteScale(Freeze when);

    Pose relative_;
    Pose frozen_;
    Pose absolute_;
    C4DMatrix rotation_ = kIdentityMatrix;        ///< of the relative angles
    C4DMatrix frozenRotation_ = kIdentityMatrix;  ///< of the frozen ones
    uint32_t flags_ = 0;
    RotationOrder order_ = RotationOrder::Hpb;
};

}  // namespace c4d
