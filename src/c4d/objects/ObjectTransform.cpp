/*
 * Keeps an object's relative, frozen and absolute poses consistent, along with the matrices of the
 * relative and the frozen angles. The relative and frozen setters store a component, refresh the
 * matrix or flag that depends on it, and then derive the absolute component. The absolute setters
 * run the other way: they remove the frozen part and pass the rest to the relative setter. The
 * flags tell which frozen components differ from their neutral value, and with none set the
 * relative pose is the absolute one. The read methods fill the same state from a file and have to
 * start with ReadRelative.
 */
#include "c4d/objects/ObjectTransform.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

constexpr double kLargestComponent = 1e50;
constexpr double kMirrorThreshold = -0.9;

C4DVector Limited(const C4DVector& v) {
    return ClampComponents(v, -kLargestComponent, kLargestComponent);
}

/// False when the field already has that value.
bool Change(C4DVector& field, const C4DVector& value) {
    // The comparison uses the clamped value, so setting a component to 1e60 twice counts as a
    // change once: the second time the field already holds 1e50.
    const C4DVector limited = Limited(value);
    return std::exchange(field, limited) != limited;
}

}  // namespace

C4DMatrix ObjectTransform::Orientation() const {
    // The frozen turn stands on the left, so the relative rotation acts inside the frozen frame.
    return Has(kFrozenRotation) ? frozenRotation_ * rotation_ : rotation_;
}

C4DMatrix ObjectTransform::LocalMatrix() const {
    // The orientation comes from the matrices and not from the absolute angles, which spares it a
    // conversion through angles.
    return ComposeMatrix(absolute_.position, Orientation(), absolute_.scale);
}

C4DVector ObjectTransform::AnglesOf(const C4DMatrix& m) const {
    // A matrix can be written with more than one set of angles. Choosing the set nearest to the
    // relative rotation keeps the result from jumping to a distant equivalent.
    return NearestRotation(relative_.rotation, MatrixToRotation(m, order_), order_);
}

void ObjectTransform::UpdateAbsolutePosition() {
    // The frozen rotation turns the relative position before the frozen position is added; the
    // frozen scale has no part in it. With no frozen rotation, a frozen x of 10 and a relative x
    // of 5 give 15.
    absolute_.position = Has(kAnyFrozen)
                             ? frozenRotation_.TransformPoint(relative_.position) + frozen_.position
                             : relative_.position;
}

// The argument names the flags that call for a recombination. When they are clear, the relative
// angles are copied as they are, without a detour through a matrix.
void ObjectTransform::UpdateAbsoluteRotation(Freeze when) {
    absolute_.rotation = Has(when) ? AnglesOf(frozenRotation_ * rotation_) : relative_.rotation;
}

void ObjectTransform::UpdateAbsoluteScale(Freeze when) {
    absolute_.scale = Has(when) ? relative_.scale * frozen_.scale : relative_.scale;
}

void ObjectTransform::SetRelativePosition(const C4DVector& position) {
    if (Change(relative_.position, position)) UpdateAbsolutePosition();
}

void ObjectTransform::SetRelativeRotation(const C4DVector& rotation) {
    if (!Change(relative_.rotation, rotation)) return;
    // The matrix has to be renewed before the absolute angles, which are computed from it.
    rotation_ = RotationToMatrix(relative_.rotation, order_);
    UpdateAbsoluteRotation(kFrozenRotation);
}

void ObjectTransform::SetRelativeScale(const C4DVector& scale) {
    if (Change(relative_.scale, scale)) UpdateAbsoluteScale(kFrozenScale);
}

void ObjectTransform::SetFrozenPosition(const C4DVector& position) {
    if (!Change(frozen_.position, position)) return;
    // The flag has to be right before the update, which reads it to choose its formula.
    Mark(kFrozenPosition, frozen_.position != kZeroVector);
    UpdateAbsolutePosition();
}

void ObjectTransform::SetFrozenRotation(const C4DVector& rotation) {
    if (!Change(frozen_.rotation, rotation)) return;
    frozenRotation_ = RotationToMatrix(frozen_.rotation, order_);
    // The test is on the matrix, so angles that yield exactly the identity count as not frozen.
    Mark(kFrozenRotation, frozenRotation_ != kIdentityMatrix);
    // The relative position is turned by the frozen rotation, so a new frozen rotation moves the
    // object too.
    UpdateAbsolutePosition();
    UpdateAbsoluteRotation(kAnyFrozen);
}

void ObjectTransform::SetFrozenScale(const C4DVector& scale) {
    if (!Change(frozen_.scale, scale)) return;
    Mark(kFrozenScale, frozen_.scale != kOneVector);
    UpdateAbsoluteScale(kAnyFrozen);
}

// The absolute setters work out the relative value, and then keep the absolute one as it was given
// rather than as it comes back through the rounding.

void ObjectTransform::SetAbsolutePosition(const C4DVector& position) {
    const C4DVector wanted = Limited(position);
    if (wanted == absolute_.position) return;
    if (!Has(kAnyFrozen)) return SetRelativePosition(wanted);
    // Undoes UpdateAbsolutePosition in reverse order: first the offset goes, then the turn. With a
    // frozen x of 10 and no frozen turn, a wanted x of 15 gives a relative x of 5.
    const C4DVector relative =
        InvertC4DMatrix(frozenRotation_).TransformPoint(wanted - frozen_.position);
    SetRelativePosition(relative);
    // The two differ when the relative setter had to clamp. The absolute position then stays as
    // derived from the clamped value.
    if (relative_.position == relative) absolute_.position = wanted;
}

void ObjectTransform::SetAbsoluteRotation(const C4DVector& rotation) {
    const C4DVector wanted = Limited(rotation);
    if (wanted == absolute_.rotation) return;
    if (!Has(kAnyFrozen)) return SetRelativeRotation(wanted);
    // The absolute turn is frozen times relative, so the inverse of the frozen one has to be
    // applied from the left.
    const C4DMatrix unfrozen = InvertC4DMatrix(frozenRotation_) * RotationToMatrix(wanted, order_);
    const C4DVector relative = NearestRotation(wanted, MatrixToRotation(unfrozen, order_), order_);
    SetRelativeRotation(relative);
    if (relative_.rotation == relative) absolute_.rotation = wanted;
}

void ObjectTransform::SetAbsoluteScale(const C4DVector& scale) {
    const C4DVector wanted = Limited(scale);
    if (!Has(kFrozenScale)) return SetRelativeScale(wanted);
    C4DVector relative;
    for (int axis = 0; axis < 3; ++axis) {
        // Scales combine by multiplication, so a wanted 6 over a frozen 3 gives a relative 2. An
        // axis with a frozen scale of 0 is left out, as it can't be divided.
        if (frozen_.scale[axis] != 0) relative[axis] = wanted[axis] / frozen_.scale[axis];
    }
    SetRelativeScale(relative);
    if (relative_.scale == relative) absolute_.scale = wanted;
}

void ObjectTransform::SetRotationOrder(RotationOrder order) {
    if (std::exchange(order_, order) == order) return;
    relative_.rotation = MatrixToRotation(rotation_, order_);
    // The matrix is made again from the converted angles, so that the two agree exactly.
    rotation_ = RotationToMatrix(relative_.rotation, order_);
    UpdateAbsoluteRotation(kFrozenRotation);
}

void ObjectTransform::SetLocalMatrix(const C4DMatrix& m) {
    if (!Has(kAnyFrozen)) return SetRelativeMatrix(m);
    // Removes the frozen position and rotation here and the frozen scale in the loop: an axis of
    // length 6 under a frozen scale of 2 becomes 3.
    C4DMatrix relative =
        InvertC4DMatrix(frozenRotation_) * C4DMatrix{m.offset - frozen_.position, m.x, m.y, m.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (frozen_.scale[axis] != 0)
            relative.Axis(axis) = relative.Axis(axis) * (1 / frozen_.scale[axis]);
    }
    SetRelativeMatrix(relative);
}

void ObjectTransform::SetRelativeMatrix(const C4DMatrix& m) {
    Pose pose{m.offset, {}, m.AxisLengths()};
    if (relative_.scale != kZeroVector) {
        C4DVector signs{relative_.scale.x < 0 ? -1.0 : 1.0, 1, relative_.scale.z < 0 ? -1.0 : 1.0};
        // Axis lengths carry no sign, so x and z take theirs from the current scale and y makes up
        // the difference. A mirrored matrix with positive x and z gets a negative y; if x is
        // already negative, y stays positive.
        if (Dot(Cross(m.x, m.y), m.z) * signs.x * signs.z < 0) signs.y = -1;
        pose.scale = pose.scale * signs;
        // AnglesOf still needs the old relative rotation here, which is why relative_ is replaced
        // only afterwards.
        pose.rotation = AnglesOf(ComposeMatrix({}, m, signs));
    }
    relative_ = pose;
    rotation_ =
        pose.scale != kZeroVector ? RotationToMatrix(pose.rotation, order_) : kIdentityMatrix;
    UpdateAbsolutePosition();
    UpdateAbsoluteRotation(kAnyFrozen);
    UpdateAbsoluteScale(kAnyFrozen);
}

void ObjectTransform::RebuildMatrices() {
    rotation_ = RotationToMatrix(relative_.rotation, order_);
    frozenRotation_ = RotationToMatrix(frozen_.rotation, order_);
}

void ObjectTransform::ReadRelative(HyperFile& file) {
    *this = {};
    // The file stores the scale before the rotation, unlike the order of the members in Pose.
    file.ReadValues(relative_.position, relative_.scale, relative_.rotation);
    absolute_ = relative_;
    RebuildMatrices();
}

void ObjectTransform::ReadMirror(HyperFile& file) {
    file.Discard<C4DMatrix>();
    const auto mirror = file.Next<C4DMatrix>();
    for (int axis = 0; axis < 3; ++axis) {
        // A diagonal entry near -1 marks a mirrored axis. With -1 on x and 1 on the others, a
        // scale of (2, 3, 4) becomes (-2, 3, 4).
        if (mirror.Axis(axis)[axis] < kMirrorThreshold)
            relative_.scale[axis] = -relative_.scale[axis];
    }
    absolute_.scale = relative_.scale;
}

void ObjectTransform::ReadFrozen(HyperFile& file) {
    // With no frozen bit set, no poses follow. Otherwise both the frozen and the absolute pose are
    // taken as stored, and nothing is recombined.
    if (!file.ReadValue(flags_) || !Has(kAnyFrozen)) return;
    for (Pose* pose : {&frozen_, &absolute_})
        file.ReadValues(pose->position, pose->scale, pose->rotation);
    RebuildMatrices();
}

void ObjectTransform::ReadOrder(HyperFile& file) {
    // Unlike SetRotationOrder, this keeps the angles and changes the matrices, since the stored
    // angles are already meant in the order that follows them.
    order_ = RotationOrder{file.Next<int32_t>()};
    RebuildMatrices();
}

}  // namespace c4d
