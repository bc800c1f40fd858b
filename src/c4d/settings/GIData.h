#pragma once

#include "c4d/scene/NodeData.h"

namespace c4d {

/// The data of the global-illumination post effect. All its settings live in the owner's container;
/// it supplies their defaults and presets, keeps dependent ones in step and converts old ones.
class GIData : public NodeData {
public:
    bool Init() override;
    /// Converts what the container holds, reads nothing, and so declines the chunk.
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;
};

}  // namespace c4d
