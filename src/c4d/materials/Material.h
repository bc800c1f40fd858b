#pragma once

#include <array>

#include "c4d/materials/BaseMaterial.h"
#include "c4d/materials/BaseShader.h"

namespace c4d {

/// Stands for the stored record of a channel, all of which is skipped.
class BaseChannel final : public PrivateChunk {
public:
    bool IsInstanceOf(int32_t id) const override { return id == kChannelType || id == 0; }
};

/// The standard material: fourteen channels, each with a switch among the parameters 2000 to 2013
/// and a link, from 8000 up, to a shader in the material's own list.
class Material : public BaseMaterial {
public:
    static constexpr int32_t kChannelCount = 14;

    Material();

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    /// By the stored order of the channels, which is not that of their parameters.
    bool ChannelSwitch(int32_t channel) const;
    void SetChannelSwitch(int32_t channel, bool on);

    /// Null when the link leads nowhere, or to anything but a shader.
    BaseShader* ChannelShader(int32_t linkId) const;
    /// Both leave a channel that has a shader alone, and return that.
    BaseShader& CreateChannelShader(int32_t linkId, int32_t shaderType);
    BaseShader& SetChannelBitmap(int32_t linkId, const FileLocation& file);

private:
    void ReadChannels(HyperFile& file);
    void ReadOldChannels(HyperFile& file, int32_t level);

    std::array<bool, kChannelCount> switches_{};
};

}  // namespace c4d
