#include "c4d/tags/TextureTag.h"

#include "c4d/file/HyperFile.h"
#include "c4d/materials/BaseMaterial.h"
#include "c4d/math/AspectPresets.h"
#include "c4d/math/Rotation.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

constexpr int32_t kSettingsChunk = 110010;
constexpr double kNegligibleLength = 1e-7;

double TilesOf(double length) {
    return std::abs(length) > kNegligibleLength ? 1 / length : 0;
}

template <class Number>
double ReadRatio(HyperFile& file) {
    Number width = 0, height = 0;
    file.ReadValues(width, height);
    return height != 0 ? static_cast<double>(width) / height : 1;
}

}  // namespace

TextureTag::TextureTag() : BaseTag(kTextureTagType) {
    IdValueContainer& c = GetDataContainer();
    c.SetAll({{kOffsetU, 0.0},
              {kOffsetV, 0.0},
              {kLengthU, 1.0},
              {kLengthV, 1.0},
              {kProjection, 0},
              {kSide, 0},
              {kTile, true},
              {kSeamless, false},
              {kMix, false},
              {kSize, C4DVector{100, 100, 100}},
              {kFilmAspect, 1.3333333333},
              {kPixelAspect, 1.0},
              {kUseUVWForBump, true},
              {kRepetitionsU, 0.0},
              {kRepetitionsV, 0.0}});
    c.SetLink(kMaterial, nullptr);
    c.SetLink(kCamera, nullptr);
}

bool TextureTag::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (BaseTag::ReadChunk(file, id, level)) {
        if (id == kNodeHeaderChunk) SetNameIfEmpty(u"Texture");
        return true;
    }
    if (id != kSettingsChunk) return false;
    if (level >= 0) ReadSettings(file, level);
    return file.SkipToChunkEnd();
}

void TextureTag::ReadSettings(HyperFile& file, int32_t level) {
    const bool old = file.VersionBelow11600();
    IdValueContainer& c = GetDataContainer();
    c.ReadEach(file, ValueTag::Vector, {kPosition, kSize, kRotation});
    if (old) file.Discard<C4DMatrix, C4DMatrix>();
    c.ReadEach(file, ValueTag::Float, {kOffsetU, kOffsetV, kLengthU, kLengthV});
    c.ReadEach(file, ValueTag::Bool, {kTile, kSeamless, kMix});
    c.ReadEach(file, ValueTag::Int32, {kProjection, kSide});
    if (old) file.Discard<int32_t, int32_t>();

    if (level >= 1) c.ReadEach(file, ValueTag::String, {kRestriction});
    if (level >= 2 && old) file.Discard<bool>();
    if (level >= 3) ReadLink(file, kMaterial);
    if (level >= 4) ReadLink(file, kCamera);
    if (level >= 5) {
        c.SetFloat(kFilmAspect, ReadRatio<int32_t>(file));
        c.SetFloat(kPixelAspect, ReadRatio<double>(file));
    }
    if (level >= 6) c.ReadEach(file, ValueTag::Bool, {kUseUVWForBump});
}

void TextureTag::ReadLink(HyperFile& file, int32_t id) {
    const GeAliasLink* stored = GetDataContainer().FindValue(id).GetLink();
    GeAliasLink link = stored ? *stored : GeAliasLink();
    link.Read(file);
    GetDataContainer().SetValue(id, TaggedValue::FromLink(link));
}

bool TextureTag::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    const IdValueContainer& c = GetDataContainer();
    switch (path.LevelAt(0).id) {
        case kTilesU: value = ToValue(TilesOf(c.GetFloat(kLengthU))); break;
        case kTilesV: value = ToValue(TilesOf(c.GetFloat(kLengthV))); break;
        case kFilmAspectPreset:
            value = ToValue(FilmAspectPresetIndex(c.GetFloat(kFilmAspect)));
            break;
        case kPixelAspectPreset:
            value = ToValue(PixelAspectPresetIndex(c.GetFloat(kPixelAspect)));
            break;
        default: return BaseTag::FetchParameter(path, value);
    }
    return true;
}

bool TextureTag::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    switch (path.LevelAt(0).id) {
        case kTilesU: StoreReciprocal(kLengthU, value.GetFloat()); break;
        case kTilesV: StoreReciprocal(kLengthV, value.GetFloat()); break;
        case kFilmAspectPreset:
            StorePreset(kFilmAspect, FilmAspectPresetValue(value.GetInt32()));
            break;
        case kPixelAspectPreset:
            StorePreset(kPixelAspect, PixelAspectPresetValue(value.GetInt32()));
            break;
        default: return BaseTag::StoreParameter(path, value);
    }
    return true;
}

void TextureTag::StoreReciprocal(int32_t id, double value) {
    if (value != 0) GetDataContainer().SetFloat(id, 1 / value);
}

void TextureTag::StorePreset(int32_t id, double ratio) {
    if (ratio != 0) SetParameterById(id, ToValue(ratio));
}

C4DMatrix TextureTag::ProjectionMatrix() const {
    const IdValueContainer& c = GetDataContainer();
    return ComposeMatrix(c.GetVector(kPosition), RotationToMatrix(c.GetVector(kRotation)),
                         c.GetVector(kSize));
}

void TextureTag::SetProjectionMatrix(const C4DMatrix& m) {
    IdValueContainer& c = GetDataContainer();
    const C4DVector size = m.AxisLengths();
    const C4DVector rotation = size == kZeroVector
                                   ? kZeroVector
                                   : NearestRotation(c.GetVector(kRotation), MatrixToRotation(m));
    c.SetAll({{kPosition, m.offset}, {kSize, size}, {kRotation, rotation}});
}

BaseMaterial* TextureTag::MaterialLink() const {
    return dynamic_cast<BaseMaterial*>(GetDataContainer().GetLinkedNode(kMaterial));
}

void TextureTag::SetMaterialLink(BaseMaterial* material) {
    GetDataContainer().SetLink(kMaterial, material);
}

}  // namespace c4d
