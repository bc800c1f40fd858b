/*
 * Fills, reads and looks up what a weight tag keeps about its joints. Bind takes the pose from the
 * scene, while Read and then ReadJointChunk take it from the file. These three set matrices
 * through SetBone and SetJoint, which keep each inverse in step. The free functions search a
 * record array for an object and fall back to its present global matrix, and FrameOf builds on
 * them to give a bone its direction and length.
 */
#include "c4d/rigs/JointWeightRecord.h"

#include "c4d/file/HyperFile.h"
#include "c4d/objects/BaseObject.h"
#include "c4d/rigs/JointBone.h"

namespace c4d {

namespace {

constexpr int32_t kJointChunk = 1021281;
constexpr int32_t kLevelWithInlineJointMatrix = 4;
constexpr int32_t kFirstLevelWithSecondLink = 6;

/// An object that is no joint has a bone to its first child of the same type.
BoneFrame FrameOf(BaseObject& object, const JointWeightRecordArray* records) {
    if (const auto bone = JointBone::Of(&object)) return bone->ComputeFrame(records);

    const C4DMatrix matrix = JointMatrixForObject(object, records);
    // The first child of the same type ends the bone, so origins at (0, 0, 0) and (0, 3, 4) give
    // length 5. Both ends use the same records, so a bind pose is not mixed with a present one
    // when both objects have a record.
    for (const BaseObject& child : object.Children()) {
        if (child.TypeId() != object.TypeId()) continue;
        return {matrix, (JointMatrixForObject(child, records).offset - matrix.offset).Length()};
    }
    return {matrix, 0};
}

bool ReadLinks(HyperFile& file, JointLinkArray& links) {
    int32_t count = 0;
    if (!file.ReadValue(count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        JointLink& entry = links.emplace_back();
        // Read unsigned and kept signed, so a stored 0xFFFFFFFF becomes -1.
        entry.index = static_cast<int32_t>(file.Next<uint32_t>());
        if (!file.ReadValues(entry.link, entry.flags)) return false;
    }
    return true;
}

}  // namespace

// Writing `bone` directly would leave `inverseBone` with the value of the old matrix.
void JointMatrices::SetBone(const C4DMatrix& matrix) {
    bone = matrix;
    inverseBone = InvertC4DMatrix(matrix);
}

void JointMatrices::SetJoint(const C4DMatrix& matrix) {
    joint = matrix;
    inverseJoint = InvertC4DMatrix(matrix);
}

void JointWeightRecord::Bind(BaseObject* object) {
    joint.SetTarget(object);
    if (!object) return;
    // Null records make the frame come from the present scene, not from an earlier bind pose.
    const BoneFrame frame = FrameOf(*object, nullptr);
    matrices.SetBone(frame.matrix);
    matrices.SetJoint(object->GlobalMatrix());
    matrices.boneLength = frame.length;
}

void JointWeightRecord::CopyFrom(const JointWeightRecord& source, TransArray* table) {
    source.joint.CopyTo(joint, table);
    source.secondLink.CopyTo(secondLink, table);
    source.weights.CopyTo(weights);
    matrices = source.matrices;
    flags = source.flags;
    extraBits = source.extraBits;
    links = source.links;
}

bool JointWeightRecord::Read(HyperFile& file, int32_t level) {
    if (level >= 1) file.Discard<int32_t>();
    C4DMatrix bone;
    if (!file.ReadValues(joint, bone, matrices.boneLength)) return false;
    matrices.SetBone(bone);
    if (!weights.Read(file) || !file.ReadValue(flags) || !extraBits.Read(file) ||
        !ReadLinks(file, links)) {
        return false;
    }
    // Below level 4 the bone matrix also serves as the joint matrix. Level 4 stores its own right
    // here, and from level 5 on ReadJointChunk brings it later.
    if (level < kLevelWithInlineJointMatrix) matrices.SetJoint(bone);
    if (level == kLevelWithInlineJointMatrix) matrices.SetJoint(file.Next<C4DMatrix>());
    return !file.Failed();
}

bool JointWeightRecord::ReadJointChunk(HyperFile& file, int32_t level) {
    if (!file.NextTagIs(ValueTag::ChunkStart)) return true;
    int32_t id = 0, chunkLevel = 0;
    C4DMatrix matrix;
    bool read = file.ReadChunkStart(id, chunkLevel) && id == kJointChunk && file.ReadValue(matrix);
    if (read) matrices.SetJoint(matrix);
    // A failed id or matrix also skips this link, as its place in the chunk is then unknown.
    if (read && level >= kFirstLevelWithSecondLink) read = file.ReadValue(secondLink);
    // Also after a failure, so that whoever skips the tag's chunk stays in step.
    return file.SkipToChunkEnd() && read;
}

const JointWeightRecord* FindJointRecord(const BaseObject& object,
                                         const JointWeightRecordArray* records) {
    if (!records) return nullptr;
    for (const JointWeightRecord& record : *records) {
        if (record.joint.Target() == &object) return &record;
    }
    return nullptr;
}

C4DMatrix JointMatrixFromRecords(const BaseObject& object, const JointWeightRecordArray* records) {
    const JointWeightRecord* record = FindJointRecord(object, records);
    return record ? record->matrices.joint : object.GlobalMatrix();
}

C4DMatrix JointMatrixForObject(const BaseObject& object, const JointWeightRecordArray* records) {
    const JointWeightRecord* record = FindJointRecord(object, records);
    if (!record) return object.GlobalMatrix();
    const BaseObject* parent = object.ParentObject();
    // The climb ends at the first record that is not relative, at an object without a record, or
    // at the top. With pure shifts, a parent at x = 10 and a relative record of x = 5 give x = 15.
    return parent && (record->flags & JointWeightRecord::kRelativeToParent)
               ? JointMatrixForObject(*parent, records) * record->matrices.joint
               : record->matrices.joint;
}

BaseObject* JointFrameForLink(const GeAliasLink& link, BoneFrame& frame, bool skipBoneless,
                              const JointWeightRecordArray* records) {
    // Reset first, so that a null result leaves an identity matrix and length 0.
    frame = {};
    auto* object = dynamic_cast<BaseObject*>(link.Target());
    const auto bone = JointBone::Of(object);
    // An object that is no joint passes even with `skipBoneless`; its bone has length 0 when no
    // child matches.
    if (!object || (skipBoneless && bone && bone->Mode() == JointBone::kNoBone)) return nullptr;
    frame = FrameOf(*object, records);
    return object;
}

}  // namespace c4d
