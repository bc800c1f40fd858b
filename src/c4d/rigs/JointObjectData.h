#pragma once

#include "c4d/rigs/JointBone.h"
#include "c4d/scene/NodeData.h"

namespace c4d {

/// The data of one joint of a rig. JointBone has the geometry of its bone.
///
/// With the custom display the joint carries a mesh in its own tags. That starts as the shape of
/// the previous display; once edited, it moves and stretches with the bone, and it is put aside
/// while another display is chosen. Checksums of the mesh tell these states apart.
class JointObjectData final : public NodeData {
public:
    int32_t KindId() const override { return kPolygonObjectKind; }
    bool Init() override;
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

private:
    static constexpr uint32_t kNoChecksum = ~uint32_t{0};

    void RebuildShape(BaseObject& joint, const JointBone& bone);
    void GenerateShape(BaseObject& joint, const JointBone& bone);
    void CarryEditedShape(BaseObject& joint, const JointBone& bone);
    void CaptureFrame(const BaseObject& joint, const JointBone& bone);

    int32_t previousDisplay_ = JointBone::kHidden;
    uint32_t generatedChecksum_ = kNoChecksum;
    uint32_t transformedChecksum_ = kNoChecksum;
    JointShape savedShape_;

    // The edited mesh as it was last captured.
    std::vector<C4DVector> shapePoints_;
    C4DMatrix shapeFrame_ = kIdentityMatrix;  ///< the joint, seen from its bone
    double captureLength_ = 0;

    GeAliasLink target_;
};

}  // namespace c4d
