#pragma once

#include "c4d/tags/BaseTag.h"

// Tags with switches for the author's viewport and renderer. They are kept, and not used.

namespace c4d {

/// The parameters that a display tag keeps in fields.
struct DisplaySettings {
    bool backfaceCulling = true;
    bool textures = true;
    double levelOfDetail = 1;
    double visibility = 1;
    bool affectDisplayMode = false;
    bool affectBackfaceCulling = false;
    bool affectTextures = false;
    bool affectLevelOfDetail = false;
    bool affectVisibility = false;
    bool affectEnhancedDisplay = false;
    bool enhancedDisplay = true;
};

class DisplayTag final : public BaseTag {
public:
    DisplayTag();
    int32_t Info() const override { return kVisible | kHierarchical; }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

private:
    void ReadOldSettings(HyperFile& file, int32_t level);

    DisplaySettings settings_;
};

class CompositingTag final : public BaseTag {
public:
    CompositingTag();
    int32_t Info() const override { return kVisible | kHierarchical; }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
};

}  // namespace c4d
