#pragma once

#include "c4d/rigs/JointWeightRecord.h"
#include "c4d/scene/NodeData.h"

namespace c4d {

/// The data of the tag that binds the points of an object to joints.
class WeightTagData final : public NodeData {
public:
    enum Id : int32_t {
        kStrength = 2007,
        kSelectedJoint = 2008,  ///< a link; empty unless exactly one record is selected
        kJointTree = 2009,
    };

    bool Init() override;
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    const C4DMatrix& BindMatrix() const { return bindMatrix_; }
    const C4DMatrix& InverseBindMatrix() const { return inverseBindMatrix_; }
    JointWeightRecordArray& Records() { return records_; }
    const JointWeightRecordArray& Records() const { return records_; }

private:
    /// -1 unless there is exactly one.
    int32_t SelectedRecord() const;

    C4DMatrix bindMatrix_ = kIdentityMatrix;
    C4DMatrix inverseBindMatrix_ = kIdentityMatrix;
    JointWeightRecordArray records_;
};

}  // namespace c4d
