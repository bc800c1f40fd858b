#pragma once

#include "c4d/objects/LinkEntry.h"
#include "c4d/scene/NodeData.h"

namespace c4d {

/// The data of the deformer that moves points with their joints: the rest pose of each object that
/// it is bound to.
class SkinObjectData final : public NodeData {
public:
    enum Id : int32_t {
        kObjects = 2004,  ///< a LinkListData of objects and weight tags
        kListMode = 2005,
        kForce = 2006,
    };

    bool Init() override;
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    /// While the list mode is 0 and kForce is on, storing either of them binds the listed objects
    /// and puts them into their rest pose. Always false: the container gets the value.
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    const SkinLinkArray& Entries() const { return entries_; }

private:
    void BindListedObjects();
    void RestoreRestPose() const;

    SkinLinkArray entries_;
};

}  // namespace c4d
