#pragma once

// How a `TextureChannel` is stored. Scenes and materials use the same fields under different tags.

#include "foundation/files/ChunkFields.h"
#include "foundation/scene/TextureChannel.h"

namespace voxtrel {

inline constexpr uint32_t kEnvironmentFirstTag = 50;
inline constexpr uint32_t kMaterialChannelFirstTag = 701;

enum class ChannelTags { All, WithoutBrightnessAndInvert };

void ChannelFields(auto& channel, uint32_t firstTag, ChannelTags tags, auto& field) {
    field(firstTag, channel.path);
    field(firstTag + 1, channel.enabled);
    field(firstTag + 2, channel.amount);
    field(firstTag + 3, channel.gamma);
    field(firstTag + 4, InRange(channel.hostLayer, kNoHostLayer, kTextureLayerCount - 1));
    field(firstTag + 5, channel.uv);
    field(firstTag + 6, channel.contrast);
    field(firstTag + 7, channel.saturation);
    if (tags == ChannelTags::All) {
        field(firstTag + 8, channel.brightness);
        field(firstTag + 9, channel.invert);
    }
    field(firstTag + 13, channel.inputLevels);
    field(firstTag + 12, channel.outputLevels);
}

/// False when the record is not one of the channel's.
inline bool ReadChannelTag(TextureChannel& channel, uint32_t firstTag, const ChunkRecord& record) {
    // Older streams have the input levels under another tag, with the middle last.
    if (record.tag == firstTag + 11) {
        if (Float3 old; record.Read(old)) channel.inputLevels = {old.x, old.z, old.y};
        return true;
    }
    FieldReader field(record);
    ChannelFields(channel, firstTag, ChannelTags::All, field);
    return field.Matched();
}

}  // namespace voxtrel
