/*
 * Keeps a joint's parameters and its editable mesh in step. StoreParameter passes changes that
 * affect the shape to RebuildShape, which compares the mesh's checksum with generatedChecksum_ and
 * then puts the mesh aside, restores it, carries it along with the bone or generates it again.
 * Carrying starts from captured points and a captured frame, and transformedChecksum_ tells
 * whether those are still current. In kFromParent and kToChild the length is measured between
 * joints, and setting it moves one of them.
 */
#include "c4d/rigs/JointObjectData.h"

#include "c4d/customdata/PairFlagData.h"
#include "c4d/objects/PointObject.h"
#include "c4d/rigs/StoredPoints.h"
#include "c4d/tags/DataTags.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

using enum JointBone::Id;

constexpr double kShortestCapture = 0.0001;
constexpr int32_t kAlwaysUseColor = 2;
constexpr C4DVector kJointColor = C4DVector{204, 214, 224} / 255;

bool AffectsShape(int32_t id) {
    return id >= kAxis && id <= kRadiusMode && id != 2005;
}

bool ReadStoredPolygons(HyperFile& file, std::vector<C4DPolygon>& polygons) {
    constexpr int kCorners = 4;

    std::vector<int32_t> corners;
    if (file.VersionBelow11600()) {
        const int64_t count = file.Next<int32_t>();
        if (count != 0) file.ReadMemoryWords(corners);
        // Older data gives the polygon count and then the corners, so 3 polygons need at least 12
        // words. The 64-bit count keeps the product from overflowing, and surplus words are cut
        // off below.
        if (count < 0 || count * kCorners > std::ssize(corners)) return false;
        corners.resize(count * kCorners);
    } else {
        file.ReadCountedArray(corners);
    }
    polygons.clear();
    for (size_t i = 0; i + kCorners <= corners.size(); i += kCorners) {
        polygons.push_back({corners[i], corners[i + 1], corners[i + 2], corners[i + 3]});
    }
    return !file.Failed();
}

}  // namespace

bool JointObjectData::Init() {
    BaseObject* joint = OwnerObject();
    if (!joint) return false;
    IdValueContainer& c = joint->GetDataContainer();
    c.SetValue(2001, TaggedValue::FromCustomData(PairFlagData{.first = 2}));
    c.SetInt32(kBoneMode, JointBone::kToChild);
    c.SetEach({2006, kRadius}, 5.0);
    c.SetInt32(kDisplay, JointBone::kOctahedron);
    c.SetAll({{kAxis, 2}, {3000, true}, {3001, 1.0}, {3009, 1.0}, {3017, 1.0}});
    c.SetAll({{3018, kZeroVector}, {3019, 1.0}, {3020, true}, {3022, 1.0}});
    c.SetAll({{2005, 1}, {2019, false}, {2024, C4DVector{1, 0, 0}}, {2025, 0.25}});
    c.SetInt32(kRadiusMode, JointBone::kRadiusFromLength);
    c.SetInt32(2010, 1);

    joint->SetParameterById(BaseObject::kXray, ToValue(true));
    joint->SetParameterById(BaseObject::kUseColor, ToValue(kAlwaysUseColor));
    joint->SetParameterById(BaseObject::kColor, ToValue(kJointColor));
    return true;
}

// Each level adds to the ones before it, and the reads must keep the order of the file. The three
// vectors in levels 1 to 4 are skipped to reach what follows them. Members that a lower level
// lacks keep their present values.
bool JointObjectData::Read(HyperFile& file, int32_t /*id*/, int32_t level) {
    if (level >= 1) file.ReadValues(generatedChecksum_, previousDisplay_);
    if (level >= 1 && level <= 4) file.Discard<C4DVector, C4DVector, C4DVector>();
    if (level >= 2 && !(ReadStoredPolygons(file, savedShape_.polygons) &&
                        ReadStoredPoints(file, savedShape_.points))) {
        return false;
    }
    if (level >= 3 && !(file.ReadValues(shapeFrame_, captureLength_, transformedChecksum_) &&
                        ReadStoredPoints(file, shapePoints_))) {
        return false;
    }
    return level >= 4 ? file.ReadValue(target_) : !file.Failed();
}

bool JointObjectData::CopyInto(PrivateChunk& destination, CopyFlags /*flags*/,
                               TransArray* links) const {
    auto* joint = dynamic_cast<JointObjectData*>(&destination);
    if (!joint) return false;
    if (joint == this) return true;
    // The captured points, frame and length are not copied. In a new destination
    // transformedChecksum_ is still kNoChecksum, so CarryEditedShape captures them again from the
    // mesh.
    joint->generatedChecksum_ = generatedChecksum_;
    joint->previousDisplay_ = previousDisplay_;
    joint->savedShape_ = savedShape_;
    target_.CopyTo(joint->target_, links);
    return true;
}

// Answers for the length alone, and not in kOwnLength, where the container already has the real
// value. The result is also written to the container, so that code reading it directly sees the
// last fetched length.
bool JointObjectData::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    const auto bone = JointBone::Of(OwnerObject());
    if (!bone || path.LevelAt(0).id != kLength || bone->Mode() == JointBone::kOwnLength) {
        return false;
    }
    value = ToValue(bone->Mode() == JointBone::kNoBone ? 0 : bone->Length());
    OwnerNode()->GetDataContainer().SetValue(kLength, value);
    return true;
}

bool JointObjectData::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    const auto bone = JointBone::Of(OwnerObject());
    if (!bone) return false;
    IdValueContainer& c = OwnerNode()->GetDataContainer();

    const int32_t id = path.LevelAt(0).id;
    if (id == kDisplay) {
        // The old display must be read before the next line overwrites it, since GenerateShape
        // builds the custom mesh from it.
        if (value.GetInt32() == JointBone::kCustomShape) previousDisplay_ = c.GetInt32(kDisplay);
        c.SetInt32(kDisplay, value.GetInt32());
    } else if (id == kLength && bone->Mode() != JointBone::kOwnLength) {
        if (bone->Mode() == JointBone::kNoBone) return true;
        bone->SetLength(value.GetFloat());
        c.SetFloat(kLength, value.GetFloat());
        return true;
    } else if (id == kBoneMode && value.GetInt32() == JointBone::kNoBone) {
        // ComputeFrame reads this parameter in kNoBone, and AddShape draws nothing for a length of
        // 0.
        c.SetFloat(kLength, 0);
    }
    if (AffectsShape(id)) RebuildShape(*OwnerObject(), *bone);
    return false;
}

void JointObjectData::RebuildShape(BaseObject& joint, const JointBone& bone) {
    const bool hasMesh = PolygonObject::PolygonCount(joint) > 0;
    const bool edited = hasMesh && generatedChecksum_ != kNoChecksum &&
                        joint.ComputeGeometryChecksum() != generatedChecksum_;

    if (joint.GetDataContainer().GetInt32(kDisplay) != JointBone::kCustomShape) {
        // Leaving the custom display empties the joint, so a change between two other displays
        // finds no mesh and stops here. That keeps savedShape_ from being replaced by an empty
        // shape.
        if (!hasMesh) return;
        savedShape_ = edited ? JointShape::Of(joint) : JointShape();
        JointShape().StoreIn(joint);
    } else if (!savedShape_.polygons.empty()) {
        // generatedChecksum_ stays as it was, so the restored mesh still counts as edited in the
        // next rebuild.
        std::exchange(savedShape_, {}).StoreIn(joint);
    } else if (edited) {
        CarryEditedShape(joint, bone);
    } else {
        GenerateShape(joint, bone);
    }
}

void JointObjectData::GenerateShape(BaseObject& joint, const JointBone& bone) {
    const JointShape shape = bone.BuildShape(previousDisplay_);
    // A joint that has no mesh and gets none needs no tags either.
    if (!shape.points.empty() || joint.FindTag<PointTag>() || joint.FindTag<PolygonTag>()) {
        shape.StoreIn(joint);
    }
    // A later edit differs from both checksums: RebuildShape then chooses CarryEditedShape, which
    // in turn captures the edited points.
    generatedChecksum_ = transformedChecksum_ = joint.ComputeGeometryChecksum();
    CaptureFrame(joint, bone);
}

void JointObjectData::CarryEditedShape(BaseObject& joint, const JointBone& bone) {
    if (joint.ComputeGeometryChecksum() != transformedChecksum_) {
        shapePoints_ = JointShape::Of(joint).points;
        CaptureFrame(joint, bone);
    }
    PointTag* tag = joint.FindTag<PointTag>();
    if (!tag || shapePoints_.empty()) return;

    const BoneFrame frame = bone.ComputeFrame();
    const double stretch =
        std::max(frame.length, kShortestCapture) / std::max(captureLength_, kShortestCapture);
    // Applied from right to left: joint space at capture, bone space, stretch along z, global
    // space, joint space now. A bone captured at length 100 and now 150 long is stretched by 1.5;
    // right after a capture the factors cancel out.
    const C4DMatrix carry = InvertC4DMatrix(joint.GlobalMatrix()) * frame.matrix *
                            ScaleMatrix({1, 1, stretch}) * shapeFrame_;
    const std::span<C4DVector> points = tag->Entries();
    for (size_t i = 0; i < std::min(points.size(), shapePoints_.size()); ++i) {
        // Starting from the captured points each time keeps rounding errors from building up over
        // many moves.
        points[i] = carry.TransformPoint(shapePoints_[i]);
    }
    // Without this the carried points would look like a new edit in the next call and be captured
    // again.
    transformedChecksum_ = joint.ComputeGeometryChecksum();
}

void JointObjectData::CaptureFrame(const BaseObject& joint, const JointBone& bone) {
    const BoneFrame frame = bone.ComputeFrame();
    captureLength_ = std::max(frame.length, kShortestCapture);
    shapeFrame_ = InvertC4DMatrix(frame.matrix) * joint.GlobalMatrix();
}

}  // namespace c4d
