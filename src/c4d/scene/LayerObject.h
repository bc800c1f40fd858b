#pragma once

#include "c4d/scene/BaseList2D.h"

namespace c4d {

class LayerObject;

class RootLayer final : public NodeList<LayerObject> {
public:
    using NodeList::NodeList;

private:
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

/// The parameters 1000 to 1010 of a layer.
struct LayerSettings {
    bool solo = false;
    bool visible = true;
    bool rendered = true;
    bool listed = true;
    bool locked = false;
    bool generators = true;
    bool expressions = true;
    bool animation = true;
    bool deformers = true;
    C4DVector color = kOneVector;
    bool references = true;
};

/// A layer of the scene. Any node may be assigned to one, and is hidden with it.
class LayerObject : public BaseList4D<RootLayer> {
public:
    static constexpr int32_t kSolo = 1000;
    static constexpr int32_t kVisible = 1001;

    LayerObject() : BaseList4D(kLayerType) {}

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    /// Called by the scene walk.
    virtual bool Execute() { return true; }

private:
    LayerSettings settings_;
};

}  // namespace c4d
