/*
 * Turns the settings of a material into tagged records and back, for scenes and for preset files.
 * The same field lists serve both directions: `WriteTags` runs them with a `FieldWriter`, and
 * `ReadTag` runs them with a `FieldReader` that holds one record. Texture channels share one range
 * of tags, so a select record goes ahead of each channel's group and the reader remembers the
 * selection from call to call; the order of the records therefore matters. The preset methods put
 * a header check and the thumbnail around this.
 */
#include "foundation/scene/SceneMaterial.h"

#include "foundation/files/Files.h"
#include "foundation/scene/ChannelFields.h"
#include "foundation/scene/Scene.h"

namespace voxtrel {
namespace {

// The tags that code outside the field lists refers to; the others stand as numbers in their rows.
// A number identifies a setting in stored files, so changing one cuts it off from the records
// already written.
constexpr uint32_t kNameTag = 501;
constexpr uint32_t kSceneIndexTag = 502;
constexpr uint32_t kForceOpacityTag = 518;
constexpr uint32_t kAoModeTag = 571;
constexpr uint32_t kOldVisibleTag = 574;
constexpr uint32_t kOldMatteShadowTag = 582;
constexpr uint32_t kSelectChannelTag = 700;
constexpr uint32_t kThumbnailTag = 800;

/// "VXP" and a version byte. A file of another version is still one of ours.
bool HasPresetHeader(ByteView bytes) {
    constexpr std::string_view kName = "VXP";
    // The length test turns away a file of just the three letters, which has no version byte.
    return BytesAsText(bytes).starts_with(kName) &&
           bytes.size() >= kMaterialPresetChunks.header.size();
}

// Storing passes a const material, loading a mutable one, hence the `auto` parameters. A record is
// offered to every row when loading, so a tag must not occur twice among the lists of a material.
void SurfaceFields(auto& material, auto& field) {
    field(503, material.shaderType);
    field(510, material.diffuseColor);
    field(511, material.smoothing);
    field(512, material.diffuse);
    field(513, material.specular);
    field(514, material.specularShininess);
    field(515, material.ambient);
    field(516, material.alphaThreshold);
    field(517, material.specularColor);
    // Used for writing only: `ReadSpecialTag` takes this record before the rows see it.
    field(kForceOpacityTag, material.forceOpacity);
    field(519, material.drawBackfaces);
    // The limits keep a stored number beyond the enumeration out of the setting. A mode added
    // after Screen needs a new upper limit.
    field(520, InRange(material.blendMode, 0, static_cast<int32_t>(BlendMode::Screen)));
    field(521, material.twoSidedLighting);
    field(522, material.specularSharpness);
}

void LayerFields(auto& material, auto& field) {
    field(530, material.reflection.intensity);
    field(531, material.reflection.fresnel);
    field(532, material.reflection.fresnelBias);
    field(533, material.reflection.tint);
    field(534, material.reflection.blend);
    field(540, material.refraction.intensity);
    field(541, material.refraction.fresnel);
    field(542, material.refraction.fresnelBias);
    field(543, material.refractionIndex);
    field(544, material.refraction.tint);
    field(545, material.refraction.blend);
    field(550, material.illumination.intensity);
    field(551, material.illumination.fresnel);
    field(552, material.illumination.fresnelBias);
    field(553, material.illumination.color);
    field(554, material.illumination.useDiffuseColor);
}

void NormalMapFields(auto& normalMap, auto& field) {
    field(560, normalMap.swapXY);
    field(561, normalMap.invertX);
    field(562, normalMap.invertY);
    field(563, normalMap.invertDepth);
    field(564, normalMap.convertBump);
}

void VisibilityFields(auto& material, auto& field) {
    // Also for writing only, as `ReadSpecialTag` handles the reading.
    field(kAoModeTag, material.aoMode);
    field(572, material.castShadow);
    field(573, material.receiveShadow);
    field(585, material.visibleToCamera);
    field(584, material.visibleToReflections);
    field(575, material.ignoreImageLighting);
    field(580, material.aoAmount);
    field(581, material.glowAmount);
    field(570, material.matteShadow);
    field(583, material.matteReflection);
    field(586, material.matteAlpha);
    field(587, material.invisibleToAoAndGlow);
}

void SubsurfaceFields(auto& subsurface, auto& field) {
    field(590, subsurface.intensity);
    field(591, subsurface.scattering);
    field(592, subsurface.absorptionFalloff);
    field(593, subsurface.color);
    field(594, subsurface.absorptionRange);
    field(595, subsurface.enabled);
    field(596, subsurface.lightPenetration);
}

void DisplacementFields(auto& displacement, auto& field) {
    field(600, displacement.blur);
    field(601, displacement.mapping);
    field(602, displacement.normalStrength);
    field(603, displacement.expand);
}

void WireframeFields(auto& wireframe, auto& field) {
    field(620, wireframe.enabled);
    field(621, wireframe.width);
    field(622, wireframe.color);
    field(623, wireframe.fill);
    field(624, wireframe.colorSource);
    field(625, wireframe.transfer);
    field(626, wireframe.fogInfluence);
    field(627, wireframe.fresnel);
    field(628, wireframe.fresnelBias);
}

void PhysicalFields(auto& physical, auto& field) {
    field(650, physical.ambient);
    field(651, physical.diffuse);
    field(652, physical.diffuseColor);
    field(653, physical.reflectivityColor);
    field(654, physical.reflectivity);
    field(655, physical.glossiness);
    field(656, physical.refraction);
    field(657, physical.reflectivityMapAffectsRefraction);
    field(658, physical.refractionColor);
    field(659, physical.refractionIndex);
    field(660, physical.environmentMultiplier);
    field(661, physical.specularMultiplier);
    field(662, physical.energyConservation);
}

// The list that storing and loading have in common. A group missing here would be neither written
// nor read, and the order of the calls is the order of the records.
void SettingFields(auto& material, auto& field) {
    SurfaceFields(material, field);
    LayerFields(material, field);
    NormalMapFields(material.normalMap, field);
    VisibilityFields(material, field);
    SubsurfaceFields(material.subsurface, field);
    DisplacementFields(material.displacement, field);
    WireframeFields(material.wireframe, field);
    PhysicalFields(material.physical, field);
}

// Yields nothing for a number that names no channel. The channel records after it are then
// skipped, instead of landing in the channel selected before.
std::optional<ChannelId> ToChannelId(int32_t number) {
    const bool isSurface = number >= 0 && number < kSurfaceChannelCount;
    if (!isSurface && ChannelId{number} != ChannelId::Displacement) return std::nullopt;
    return ChannelId{number};
}

}  // namespace

void SceneMaterial::CopyFrom(const MaterialSettings& other) {
    // Assigning through the base class leaves the thumbnail, the uniform buffer and the channel
    // being read as they are.
    MaterialSettings::operator=(other);
    changed = true;
}

std::shared_ptr<SceneMaterial> SceneMaterial::MakeForReading() {
    auto material = std::make_shared<SceneMaterial>();
    // Set before any record is applied: a record in the stream replaces the value, and a missing
    // one leaves it standing.
    material->shaderType = ShaderType::Standard;
    material->reflection.blend = ReflectionBlend::Normal;
    material->refraction.blend = ReflectionBlend::Normal;
    return material;
}

void SceneMaterial::SetDefaults(bool resetName) {
    MaterialSettings defaults;
    // The name has to go into the defaults first, because `CopyFrom` replaces every setting, the
    // name included.
    if (!resetName) defaults.name = name;
    CopyFrom(defaults);
}

void SceneMaterial::WriteTags(ChunkWriter& writer, const Scene* scene, bool withName) const {
    FieldWriter field(writer);
    if (withName) field(kNameTag, name);
    // Without a scene, as in a preset, the index is -1, the same as for a material that the scene
    // does not list.
    field(kSceneIndexTag, scene ? scene->IndexOfMaterial(this) : int32_t{-1});
    SettingFields(*this, field);

    // The select record must come before the channel's fields, which have the same tags for every
    // channel. Its number is written as the `int32_t` that `ReadSpecialTag` reads back.
    for (int32_t i = 0; i < kSurfaceChannelCount; ++i) {
        field(kSelectChannelTag, i);
        ChannelFields(channels[i], kMaterialChannelFirstTag, ChannelTags::All, field);
    }
    field(kSelectChannelTag, ChannelId::Displacement);
    ChannelFields(displacement.channel, kMaterialChannelFirstTag,
                  ChannelTags::WithoutBrightnessAndInvert, field);
}

void SceneMaterial::ReadTag(const ChunkRecord& record) {
    changed = true;
    // Must run before the lists, which also have rows for the opacity and the AO mode and would
    // read those records without their conversion.
    if (ReadSpecialTag(record)) return;
    if (channelBeingRead_ &&
        ReadChannelTag(Channel(*channelBeingRead_), kMaterialChannelFirstTag, record)) {
        return;
    }
    // There is no early exit: each row compares its own tag with that of the record, so an unknown
    // record passes through without effect.
    FieldReader field(record);
    field(kNameTag, name);
    field(kSceneIndexTag, sceneIndex);
    // The older tag fills the same setting as tag 570, and only 570 is written. If a stream has
    // both, the later record wins.
    field(kOldMatteShadowTag, matteShadow);
    SettingFields(*this, field);
}

// Returns true for a tag that is handled here even if its value cannot be read. The setting then
// keeps its value, and the record still does not reach the lists.
bool SceneMaterial::ReadSpecialTag(const ChunkRecord& record) {
    switch (record.tag) {
        case kForceOpacityTag:
            // Caps the value at 1: a stored 2.5 becomes 1, while 0.4 stays.
            if (float stored; record.Read(stored)) forceOpacity = stored < 1 ? stored : 1;
            return true;
        case kAoModeTag:
            // It began as a switch of one byte.
            if (uint8_t stored; record.Read(stored)) aoMode = MaterialAoMode{stored};
            return true;
        case kOldVisibleTag:
            // One old record governs two settings. A stored false also turns the shadow off, and a
            // stored true leaves `castShadow` as it was.
            if (record.Read(visibleToCamera)) castShadow = castShadow && visibleToCamera;
            return true;
        case kSelectChannelTag:
            if (int32_t stored; record.Read(stored)) channelBeingRead_ = ToChannelId(stored);
            return true;
        default: return false;
    }
}

// Stores the pixels it is given, not the `thumbnail` member. When there are none, the file gets no
// thumbnail record.
bool SceneMaterial::SavePreset(std::string_view path, ByteView thumbnailPixels) const {
    ChunkWriter writer(kMaterialPresetChunks);
    WriteTags(writer, nullptr, /*withName=*/true);
    if (!thumbnailPixels.empty()) writer.WriteRecord(kThumbnailTag, thumbnailPixels);
    return writer.Save(path);
}

bool SceneMaterial::LoadPreset(std::string_view path) {
    const auto bytes = ReadFile(path);
    return bytes && ReadPreset(*bytes);
}

// Applies the records on top of the present settings, so a setting without a record keeps its
// value. Bytes without the header change nothing.
bool SceneMaterial::ReadPreset(ByteView bytes) {
    // Any other bytes would be read as records too, and taken for settings.
    if (!HasPresetHeader(bytes)) return false;
    ChunkReader reader(bytes, kMaterialPresetChunks);
    while (const ChunkRecord record = reader.ReadRecord()) {
        // Handled here because `ReadTag` knows no thumbnail and would ignore it.
        if (record.tag == kThumbnailTag) {
            thumbnail.assign(record.data.begin(), record.data.end());
        } else {
            ReadTag(record);
        }
    }
    // Whatever the answer, the records read so far have been applied.
    return reader.IsAccepted();
}

PresetFault SceneMaterial::CheckPreset(ByteView bytes) {
    // The order of the tests picks the most specific fault: empty input would also fail the header
    // test, and a header with no record after it is reported as `HoldsNothing` before the question
    // of a cut arises.
    if (bytes.empty()) return PresetFault::Empty;
    if (!HasPresetHeader(bytes)) return PresetFault::NotAPreset;
    ChunkReader reader(bytes, kMaterialPresetChunks);
    // The records are read only to bring the reader to the end, after which it can tell whether
    // the stream was whole.
    bool hasRecords = false;
    while (reader.ReadRecord()) hasRecords = true;
    if (!hasRecords) return PresetFault::HoldsNothing;
    return reader.IsIntact() ? PresetFault::None : PresetFault::CutShort;
}

bool SceneMaterial::IsIntactPreset(ByteView bytes) {
    // Compares the whole header, version byte included. A preset of another version passes
    // `HasPresetHeader` and can be read, but it fails here.
    if (!BytesAsText(bytes).starts_with(kMaterialPresetChunks.header)) return false;
    ChunkReader reader(bytes, kMaterialPresetChunks);
    bool hasRecords = false;
    while (reader.ReadRecord()) hasRecords = true;
    return hasRecords && reader.IsIntact();
}

}  // namespace voxtrel
