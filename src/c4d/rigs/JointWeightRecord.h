#pragma once

#include <deque>

#include "c4d/objects/LinkEntry.h"
#include "c4d/rigs/JointWeightMap.h"

namespace c4d {

class BaseObject;

/// The pose of a joint when it was bound.
struct JointMatrices {
    C4DMatrix bone = kIdentityMatrix;
    C4DMatrix inverseBone = kIdentityMatrix;
    C4DMatrix joint = kIdentityMatrix;
    C4DMatrix inverseJoint = kIdentityMatrix;
    double boneLength = 0;

    void SetBone(const C4DMatrix& matrix);
    void SetJoint(const C4DMatrix& matrix);
};

/// What a weight tag knows about one of its joints, which may be any kind of object.
struct JointWeightRecord {
    /// The bits of `flags`.
    static constexpr int32_t kSelected = 1;
    static constexpr int32_t kRelativeToParent = 2;  ///< of the joint matrix

    GeAliasLink joint;
    GeAliasLink secondLink;
    JointMatrices matrices;
    JointWeightMap weights;
    int32_t flags = 0;
    BitArray extraBits;
    JointLinkArray links;

    /// Links the object, and takes its present pose as the bind pose.
    void Bind(BaseObject* object);
    void CopyFrom(const JointWeightRecord& source, TransArray* table);

    bool Read(HyperFile& file, int32_t level);
    /// The chunk that follows all records from level 5 on. True when there is none.
    bool ReadJointChunk(HyperFile& file, int32_t level);
};

/// A deque, as the lock in a record cannot move.
using JointWeightRecordArray = std::deque<JointWeightRecord>;

/// The first record of an object; null when there is none, or no array.
const JointWeightRecord* FindJointRecord(const BaseObject& object,
                                         const JointWeightRecordArray* records);

// Both give the present global matrix of an object that has no record.

/// The joint matrix of the object's record as it stands.
C4DMatrix JointMatrixFromRecords(const BaseObject& object, const JointWeightRecordArray* records);
/// The same, made global when the record is relative to the parent.
C4DMatrix JointMatrixForObject(const BaseObject& object, const JointWeightRecordArray* records);

/// A matrix whose z axis runs along a bone, and the length of that bone.
struct BoneFrame {
    C4DMatrix matrix = kIdentityMatrix;
    double length = 0;
};

/// Sets the bone of the linked object, and returns the object. Null when the link leads to none or,
/// with `skipBoneless`, to a joint that has no bone.
BaseObject* JointFrameForLink(const GeAliasLink& link, BoneFrame& frame, bool skipBoneless,
                              const JointWeightRecordArray* records);

}  // namespace c4d
