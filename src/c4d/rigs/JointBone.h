#pragma once

#include <optional>

#include "c4d/file/C4DPolygon.h"
#include "c4d/rigs/JointWeightRecord.h"

namespace c4d {

/// The mesh that a joint is shown as.
struct JointShape {
    std::vector<C4DVector> points;
    std::vector<C4DPolygon> polygons;

    static JointShape Of(const BaseObject& object);
    /// Replaces the object's points and polygons, making their tags when needed.
    void StoreIn(BaseObject& object) const;
};

/// A view of a joint object that works out its bone from its parameters and its neighbours.
class JointBone {
public:
    enum Id : int32_t {
        kAxis = 2002,
        kDisplay = 2003,
        kRadius = 2004,
        kLength = 2007,
        kBoneMode = 2008,
        kRadiusMode = 2009,
    };
    enum BoneMode : int32_t { kOwnLength, kFromParent, kToChild, kNoBone };
    enum Display : int32_t { kHidden, kOctahedron, kBox, kFilledOctahedron, kCustomShape };
    enum RadiusMode : int32_t { kOwnRadius, kRadiusFromLength };

    /// Nothing for null, and for an object without joint data.
    static std::optional<JointBone> Of(BaseObject* object);

    int32_t Mode() const;
    /// With records, in the pose that they hold.
    BoneFrame ComputeFrame(const JointWeightRecordArray* records = nullptr) const;

    double Length() const;
    /// Moves the joint at the far end of the bone along it.
    void SetLength(double length) const;

    /// In the joint's own space. A bone that leads to children gives one shape for each of them.
    JointShape BuildShape(int32_t display) const;

private:
    explicit JointBone(BaseObject& joint) : joint_(&joint) {}

    int32_t Axis() const;
    BaseObject* ParentJoint() const;
    BaseObject* FirstChildJoint() const;
    void AddShape(JointShape& shape, int32_t display, const BoneFrame& frame) const;

    BaseObject* joint_;
};

/// Turns a frame so that its z axis is the unit vector `direction`. `axis` says which of its old
/// axes stood for the bone; anything but 0 and 1 means z.
C4DMatrix AlignFrameToDirection(const C4DMatrix& frame, int32_t axis, const C4DVector& direction);

/// The bone from `start` to a joint; without one, `start` and no length.
BoneFrame ComputeBoneFrameToward(const BaseObject* target, int32_t axis, const C4DMatrix& start,
                                 const JointWeightRecordArray* records = nullptr);

}  // namespace c4d
