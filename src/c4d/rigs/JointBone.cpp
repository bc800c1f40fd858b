/*
 * Works out where a joint's bone lies and turns it into a mesh. A bone is a frame whose z axis
 * points along it, plus a length; the mode decides which joints it connects. ComputeFrame finds
 * them, and BuildShape hands one frame per bone to AddShape, which appends a mesh in the joint's
 * own space. A JointBone holds just a pointer to the object, so parameters and matrices are read
 * afresh in each call, and the object must outlive it.
 */
#include "c4d/rigs/JointBone.h"

#include "c4d/objects/PointObject.h"
#include "c4d/rigs/JointObjectData.h"
#include "c4d/tags/DataTags.h"

namespace c4d {

namespace {

constexpr double kRadiusPerLength = 0.08;
/// Below these distances two joints give no direction, for a frame and for a move.
constexpr double kShortestBone = 0.005;
constexpr double kShortestMove = 0.0003;

// Indices into the points that AddOctahedronShape lists: 0 to 3 form the ring, 4 is the base and 5
// the tip. The repeated last index makes each face a triangle.
constexpr C4DPolygon kOctahedronFaces[] = {{0, 5, 1, 1}, {1, 5, 2, 2}, {2, 5, 3, 3}, {3, 5, 0, 0},
                                           {1, 4, 0, 0}, {2, 4, 1, 1}, {3, 4, 2, 2}, {0, 4, 3, 3}};
constexpr C4DPolygon kBoxFaces[] = {{0, 1, 3, 2}, {5, 4, 6, 7}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};

void AppendMesh(JointShape& shape, const C4DMatrix& placement,
                std::initializer_list<C4DVector> points, std::span<const C4DPolygon> faces) {
    // Taken before any point is added, so that the faces index this mesh's own points. With 6
    // points already there, face {0, 5, 1, 1} becomes {6, 11, 7, 7}.
    const auto base = static_cast<int32_t>(shape.points.size());
    for (const C4DVector& point : points) shape.points.push_back(placement.TransformPoint(point));
    for (const auto& [a, b, c, d] : faces) {
        shape.polygons.push_back({base + a, base + b, base + c, base + d});
    }
}

void AddOctahedronShape(JointShape& shape, const C4DMatrix& placement, double r, double length) {
    AppendMesh(shape, placement,
               {{r, 0, r}, {0, r, r}, {-r, 0, r}, {0, -r, r}, {0, 0, 0}, {0, 0, length}},
               kOctahedronFaces);
}

void AddBoxShape(JointShape& shape, const C4DMatrix& placement, double r, double l) {
    AppendMesh(shape, placement,
               {{-r, r, 0},
                {r, r, 0},
                {-r, -r, 0},
                {r, -r, 0},
                {-r, r, l},
                {r, r, l},
                {-r, -r, l},
                {r, -r, l}},
               kBoxFaces);
}

/// A quarter turn that brings the bone's axis into z.
C4DMatrix WithBoneAxisAsZ(const C4DMatrix& m, int32_t axis) {
    // Two axes swap and one changes sign, which keeps the handedness; a plain swap would mirror
    // the frame.
    if (axis == 0) return {m.offset, -m.z, m.y, m.x};
    if (axis == 1) return {m.offset, m.x, -m.z, m.y};
    return m;
}

/// The first joint among an object and its later siblings.
BaseObject* JointFrom(BaseObject* object) {
    while (object && !JointBone::Of(object)) object = object->NextObject();
    return object;
}

template <class Tag, class Entry>
void StoreEntries(BaseObject& object, int32_t tagType, const std::vector<Entry>& entries) {
    if (!object.FindTag<Tag>()) object.MakeTag(tagType);
    Tag& tag = *object.FindTag<Tag>();
    tag.Resize(static_cast<int32_t>(entries.size()));
    std::ranges::copy(entries, tag.Entries().begin());
}

}  // namespace

JointShape JointShape::Of(const BaseObject& object) {
    const auto points = PointObject::PointArray(object);
    const auto polygons = PolygonObject::PolygonArray(object);
    return {{points.begin(), points.end()}, {polygons.begin(), polygons.end()}};
}

void JointShape::StoreIn(BaseObject& object) const {
    StoreEntries<PolygonTag>(object, kPolygonTagType, polygons);
    StoreEntries<PointTag>(object, kPointTagType, points);
}

C4DMatrix AlignFrameToDirection(const C4DMatrix& frame, int32_t axis, const C4DVector& direction) {
    constexpr double kNearlyParallel = 0.001;

    const C4DMatrix reference = WithBoneAxisAsZ(frame, axis);
    // For unit vectors the length of this cross product is the sine of the angle between the old y
    // axis and the direction. Near zero it gives no usable x axis, so the fallback starts from the
    // old x axis, which is then almost perpendicular to the direction.
    if (const C4DVector side = Cross(reference.y, direction); side.Length() >= kNearlyParallel) {
        const C4DVector x = VectorNormalize(side);
        return {frame.offset, x, VectorNormalize(Cross(direction, x)), direction};
    }
    const C4DVector y = VectorNormalize(Cross(reference.x, direction));
    return {frame.offset, VectorNormalize(Cross(y, direction)), y, direction};
}

BoneFrame ComputeBoneFrameToward(const BaseObject* target, int32_t axis, const C4DMatrix& start,
                                 const JointWeightRecordArray* records) {
    if (!target) return {start, 0};
    const C4DVector bone = JointMatrixFromRecords(*target, records).offset - start.offset;
    const double length = bone.Length();
    // Joints that are too close borrow the start's own axis, but the length is still returned as
    // measured, for example 0.003.
    const C4DVector direction = VectorNormalize(length > kShortestBone ? bone : start.Axis(axis));
    return {AlignFrameToDirection(start, axis, direction), length};
}

std::optional<JointBone> JointBone::Of(BaseObject* object) {
    if (!object || !dynamic_cast<JointObjectData*>(object->GetNodeData())) return std::nullopt;
    return JointBone(*object);
}

int32_t JointBone::Mode() const {
    return joint_->GetDataContainer().GetInt32(kBoneMode);
}

int32_t JointBone::Axis() const {
    return joint_->GetDataContainer().GetInt32(kAxis);
}

// Only the direct parent counts; a joint higher up, beyond a plain object, is not found.
BaseObject* JointBone::ParentJoint() const {
    return Of(joint_->ParentObject()) ? joint_->ParentObject() : nullptr;
}

BaseObject* JointBone::FirstChildJoint() const {
    return JointFrom(joint_->FirstChild());
}

// In kFromParent the bone starts at the parent and ends at this joint; in kToChild it starts here
// and ends at the first child joint. The other modes reach the last line and take the length from
// the parameter, so kNoBone depends on a 0 being stored there.
BoneFrame JointBone::ComputeFrame(const JointWeightRecordArray* records) const {
    const C4DMatrix start = JointMatrixFromRecords(*joint_, records);
    switch (Mode()) {
        case kFromParent:
            if (!ParentJoint()) return {start, 0};
            return ComputeBoneFrameToward(joint_, Axis(),
                                          JointMatrixFromRecords(*ParentJoint(), records), records);
        case kToChild: return ComputeBoneFrameToward(FirstChildJoint(), Axis(), start, records);
    }
    return {WithBoneAxisAsZ(start, Axis()), joint_->GetDataContainer().GetFloat(kLength)};
}

double JointBone::Length() const {
    return ComputeFrame().length;
}

void JointBone::SetLength(double length) const {
    if (Mode() != kFromParent && Mode() != kToChild) return;
    const BaseObject* fixed = Mode() == kFromParent ? ParentJoint() : joint_;
    BaseObject* moving = Mode() == kFromParent ? joint_ : FirstChildJoint();
    if (!fixed || !moving) return;

    const C4DMatrix from = fixed->GlobalMatrix();
    C4DMatrix to = moving->GlobalMatrix();
    const C4DVector bone = to.offset - from.offset;
    // Joints that almost coincide are parted along the bone axis. Otherwise the line between them
    // is kept: with the fixed joint at the origin and the other at (3, 0, 4), a length of 10 moves
    // it to (6, 0, 8). Only the offset changes, so the global orientation stays.
    const C4DVector direction =
        bone.Length() < kShortestMove ? from.Axis(Axis()) : VectorNormalize(bone);
    to.offset = from.offset + direction * length;
    moving->SetLocalMatrix(InvertC4DMatrix(from) * to);  // the fixed joint is its parent
}

JointShape JointBone::BuildShape(int32_t display) const {
    JointShape shape;
    if (Mode() != kToChild) {
        AddShape(shape, display, ComputeFrame());
        return shape;
    }
    // ComputeFrame would reach the first child alone. Siblings that are not joints are skipped.
    for (BaseObject* child = FirstChildJoint(); child; child = JointFrom(child->NextObject())) {
        AddShape(shape, display, ComputeBoneFrameToward(child, Axis(), joint_->GlobalMatrix()));
    }
    return shape;
}

void JointBone::AddShape(JointShape& shape, int32_t display, const BoneFrame& frame) const {
    if (frame.length == 0) return;
    const IdValueContainer& parameters = joint_->GetDataContainer();
    const int32_t radiusMode = parameters.GetInt32(kRadiusMode);
    // In kRadiusFromLength a bone of length 50 gets a radius of 4. An unknown mode gives 0, which
    // collapses the mesh onto its axis.
    const double radius = radiusMode == kOwnRadius          ? parameters.GetFloat(kRadius)
                          : radiusMode == kRadiusFromLength ? frame.length * kRadiusPerLength
                                                            : 0;
    const C4DMatrix placement = InvertC4DMatrix(joint_->GlobalMatrix()) * frame.matrix;
    if (display == kOctahedron || display == kFilledOctahedron) {
        AddOctahedronShape(shape, placement, radius, frame.length);
    } else if (display == kBox) {
        AddBoxShape(shape, placement, radius, frame.length);
    }
}

}  // namespace c4d
