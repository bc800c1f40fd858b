#pragma once

#include "c4d/customdata/curves/SplineData.h"
#include "c4d/scene/NodeData.h"
#include "c4d/values/GeAliasLink.h"

namespace c4d {

/// The data of a simulated sky, which shares some of its parameters with a linked material.
class SkyShaderObjectData final : public NodeData {
public:
    enum Id : int32_t {
        kSharedValues = 4170,  ///< a container with copies of the shared parameters
        kDate = 10000,
        kCityIndex = 10202,
        kCityName = 10205,
        kUsePostEffect = 10536,
    };

    bool Init() override;
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    /// Always false: the owner's container gets the value too.
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    GeAliasLink& SkyLink() { return skyLink_; }

private:
    BaseList2D* LinkedNode() const;
    void StoreLinkedParameter(int32_t id, const TaggedValue& value);

    GeAliasLink skyLink_;
    GeAliasLink secondLink_;
    SplineData curve_;
};

}  // namespace c4d
