/*
 * Reads and copies the joint records of a weight tag together with the tag's own bind matrix. The
 * records read their own contents, in two passes from level 5 on. FetchParameter and
 * StoreParameter serve the selected joint straight from its record, which both find through
 * SelectedRecord.
 */
#include "c4d/rigs/WeightTagData.h"

#include "c4d/customdata/lists/ItemTreeData.h"
#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseList2D.h"

namespace c4d {

bool WeightTagData::Init() {
    if (!OwnerNode()) return false;
    IdValueContainer& parameters = OwnerNode()->GetDataContainer();
    parameters.SetFloat(kStrength, 1);
    parameters.SetValue(kJointTree, TaggedValue::WithDefault(ItemTreeData::kTypeId));
    return true;
}

bool WeightTagData::Read(HyperFile& file, int32_t /*id*/, int32_t level) {
    constexpr int32_t kFirstLevelWithJointChunks = 5;

    int32_t count = 0;
    // Level 0 has no bind matrix, so the present one stays. The inverse is not in the file and is
    // worked out from whichever matrix results.
    if (!file.ReadValue(count) || (level > 0 && !file.ReadValue(bindMatrix_))) return false;
    inverseBindMatrix_ = InvertC4DMatrix(bindMatrix_);

    records_.clear();
    for (int32_t i = 0; i < count; ++i) {
        if (!records_.emplace_back().Read(file, level)) return false;
    }
    // The chunks come after the last record, in record order: record 0, record 1, chunk 0, chunk
    // 1. Reading each chunk right after its record would lose step with the file.
    return level < kFirstLevelWithJointChunks ||
           std::ranges::all_of(records_, [&](JointWeightRecord& record) {
               return record.ReadJointChunk(file, level);
           });
}

bool WeightTagData::CopyInto(PrivateChunk& destination, CopyFlags /*flags*/,
                             TransArray* links) const {
    auto* data = dynamic_cast<WeightTagData*>(&destination);
    if (!data) return false;
    if (data == this) return true;
    data->bindMatrix_ = bindMatrix_;
    data->inverseBindMatrix_ = inverseBindMatrix_;
    data->records_.clear();
    for (const JointWeightRecord& record : records_) {
        data->records_.emplace_back().CopyFrom(record, links);
    }
    return true;
}

int32_t WeightTagData::SelectedRecord() const {
    const auto isSelected = [](const JointWeightRecord& record) {
        return (record.flags & JointWeightRecord::kSelected) != 0;
    };
    // Counting first makes several selected records the same as none: flags 0, 1, 0 give index 1,
    // but 1, 1, 0 give -1.
    if (std::ranges::count_if(records_, isSelected) != 1) return -1;
    return static_cast<int32_t>(std::ranges::find_if(records_, isSelected) - records_.begin());
}

bool WeightTagData::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    if (!OwnerNode() || path.LevelAt(0).id != kSelectedJoint) return false;
    const int32_t selected = SelectedRecord();
    // Without a single selection the value is an empty link, yet the parameter still counts as
    // answered.
    value = TaggedValue::FromLink(selected >= 0 ? records_[selected].joint : GeAliasLink());
    return true;
}

bool WeightTagData::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    if (!OwnerNode() || path.LevelAt(0).id != kSelectedJoint) return false;
    const int32_t selected = SelectedRecord();
    // Only the link changes; the matrices and weights stay those of the earlier binding, unlike
    // with Bind. Without a link or a single selection nothing is stored, and the result is still
    // true.
    if (selected >= 0 && value.GetLink()) records_[selected].joint = *value.GetLink();
    return true;
}

}  // namespace c4d
