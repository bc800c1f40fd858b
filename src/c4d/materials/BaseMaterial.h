#pragma once

#include "c4d/file/BaseBitmap.h"
#include "c4d/scene/BaseList2D.h"

namespace c4d {

/// A plugin material, and the base of the standard one.
class BaseMaterial : public BaseList2D {
public:
    explicit BaseMaterial(int32_t storedType = kPluginMaterialType, int32_t pluginId = -1);

    int32_t TypeId() const override;
    int32_t FamilyId() const override { return kMaterialFamily; }
    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;

    /// Called by the scene walk.
    virtual bool Execute() { return true; }

    const BaseBitmap& Preview() const { return preview_; }

private:
    bool ReadPreview(HyperFile& file, int32_t level);

    int32_t pluginId_;
    BaseBitmap preview_;
};

class RootMaterial final : public NodeList<BaseMaterial> {
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

/// Any type but that of the standard material gives a plugin material.
std::unique_ptr<BaseMaterial> AllocMaterialByType(int32_t type);

}  // namespace c4d
