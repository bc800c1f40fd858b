/*
 * Answers a material's texture questions by channel number. Each getter goes through one range
 * check, and a number outside the range gets a fixed fallback instead of a read past the array.
 */
#include "models/obj/ObjRecords.h"

namespace voxtrel {

// Null below 0 and from `kChannelCount` up; otherwise a pointer into `values`, which must not
// outlive the material.
const ModelMaterialChannel* MaterialObj::Channel(int channel) const {
    const bool exists = channel >= 0 && channel < ModelMaterial::kChannelCount;
    return exists ? &values.channels[channel] : nullptr;
}

const char* MaterialObj::GetTexturePath(int channel) const {
    const ModelMaterialChannel* found = Channel(channel);
    return found ? found->path.c_str() : kNoTexturePath;
}

float MaterialObj::GetTextureGamma(int channel) const {
    const ModelMaterialChannel* found = Channel(channel);
    return found ? found->gamma : ModelMaterialChannel{}.gamma;
}

float MaterialObj::GetTextureContrast(int channel) const {
    const ModelMaterialChannel* found = Channel(channel);
    return found ? found->contrast : ModelMaterialChannel{}.contrast;
}

TextureTransform MaterialObj::GetTextureTransform(int channel) const {
    const ModelMaterialChannel* found = Channel(channel);
    return found ? TextureTransform{found->uvOffset, found->uvScale} : TextureTransform{};
}

}  // namespace voxtrel
