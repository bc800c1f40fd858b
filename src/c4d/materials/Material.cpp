/*
 * Keeps the channel switches of a material in an array and its other parameters in the container,
 * which SetDefaults fills first. A switch has two numbers, a parameter id and a place in the
 * stored order; ChannelOf turns the first into the second for FetchParameter and StoreParameter,
 * while ChannelSwitch and SetChannelSwitch take the stored place directly. ReadChunk picks one of
 * two file layouts by version, and values in old units are converted on the way. The material's
 * list owns the shaders, and the container only links to them.
 */
#include "c4d/materials/Material.h"

#include <numbers>
#include <optional>

#include "c4d/file/HyperFile.h"
#include "c4d/math/Scalars.h"

namespace c4d {

namespace {

constexpr int32_t kFirstSwitchParameter = 2000;
constexpr int32_t kAlwaysOnParameter = 2010;
// Indexed by parameter id minus 2000, giving the stored place: 2001 leads to channel 12, 2002 to
// channel 1 and 2010 to channel 9.
constexpr std::array<int32_t, Material::kChannelCount> kChannelOfSwitch = {0, 12, 1, 2, 3,  4,  5,
                                                                           6, 7,  8, 9, 10, 11, 13};
constexpr int32_t kColorChannel = 0;
constexpr int32_t kSpecularChannel = 8;

constexpr int32_t kDisplacementStrength = 1009;
constexpr int32_t kSpecularWidth = 1016;
constexpr int32_t kSubdivisionLevel = 3203;

std::optional<int32_t> ChannelOf(const DescriptionId& path) {
    // The subtraction is done in 64 bits because an id near the lowest int32_t would overflow.
    const int64_t index = int64_t{path.LevelAt(0).id} - kFirstSwitchParameter;
    if (index < 0 || index >= Material::kChannelCount) return std::nullopt;
    return kChannelOfSwitch[index];
}

void SetDefaults(IdValueContainer& c) {
    for (int32_t id : {8000, 8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8012})
        c.SetLink(id, nullptr);
    c.SetVector(2100, {0.8, 0.8, 0.8});
    c.SetEach({2300, 2400, 2500, 2600, 2700, 2900, 3100, 3200, 2405}, kOneVector);
    c.SetAll({{2408, kZeroVector}, {1011, C4DVector{0.1, 0.1, 0.1}}});

    c.SetEach({3300, 2101, 2102, 2200, 2201, 2301, 2302, 2401, 2402, 2501, 2502, 2601, 2602,
               2701, 3101, 3102, 3201, 2404, 1005, 1006, 1007, 1019, 1023, 1025, 1138},
              1.0);
    c.SetEach({8020, 8021, 8102, 1022, 1136, 1137, 1139}, 0.0);
    c.SetEach({1121, 8101, 1131, 1135, kSpecularWidth}, 0.5);
    c.SetAll({{kDisplacementStrength, 0.2},
              {1017, 0.2},
              {1020, 5.0},
              {1026, 5.0},
              {1021, 10.0},
              {2406, 100.0},
              {1008, 1000.0}});

    c.SetEach({3305, 2103, 2202, 2303, 2403, 2503, 3103, 8100, 1018}, 0);
    c.SetAll({{2603, 3},
              {1122, 5},
              {1123, 128},
              {1132, 5},
              {1133, 128},
              {1134, 1},
              {kSubdivisionLevel, 4},
              {3210, 1}});

    c.SetEach({8110, 1000, 1003, 2407, 1028, 1010, 1012, 1024, 3205, 3206, 3209, 3211,
               1013, 2050, 2051, 2052, 2053, 2055, 2057, 2058, 2059, 2060, 2063},
              true);
    c.SetEach({3302, 3303, 3304, 3306, 8022, 1001, 1002, 1004, 1027, 3202, 3207, 3208, 3212, 1014},
              false);
}

// The tests are independent and not exclusive, so an older file passes through every step above
// its version: version 8100 skips the first two and takes the rest.
void UpgradeParameters(IdValueContainer& c, int32_t version) {
    // Percent becomes a fraction: a stored 20 turns into 0.2.
    if (version < 7802) c.SetFloat(kDisplacementStrength, c.GetFloat(kDisplacementStrength) * 0.01);
    if (version < 8080) c.SetBool(1028, false);
    if (version < 8620) c.SetInt32(3210, 0);
    if (version < 8650) {
        // A count becomes a level. The single-precision ln 2 puts 2^k on level k - 1.
        const double level = std::log(c.GetInt32(kSubdivisionLevel)) / std::numbers::ln2_v<float>;
        // A count of 16 comes out just under 4 and is cut to level 3, while 17 gives level 4. A
        // count of 1 gives 0, which the clamp raises to 1.
        c.SetInt32(kSubdivisionLevel, std::clamp(TruncateToInt(level), 1, 12));
    }
    // An entry that already holds an Int32 is kept.
    if (version < 10881 && c.FindValue(1117).GetType() != ValueType::Int32) {
        c.SetValue(1117, {}) = TaggedValue::FromBool(false);  // whatever type it had
    }
    if (version < 11002) c.SetBool(1107, true);
    if (version < 14001 && (c.GetInt32(1118) == 2 || c.GetInt32(1118) == 3)) c.SetBool(1180, true);
}

}  // namespace

Material::Material() : BaseMaterial(kMaterialType) {
    switches_[kColorChannel] = switches_[kSpecularChannel] = true;
    SetDefaults(GetDataContainer());
}

bool Material::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    // The base class goes first. A chunk it refuses or fails to read ends as false below, unless
    // it is the material's own chunk.
    if (BaseMaterial::ReadChunk(file, id, level)) {
        // This has to follow the base call, so that a name from the file wins over the default.
        if (id == kNodeHeaderChunk) SetNameIfEmpty(u"Mat");
        return true;
    }
    if (id != kMaterialType) return false;
    file.VersionBelow7500() ? ReadOldChannels(file, level) : ReadChannels(file);
    return file.SkipToChunkEnd();
}

void Material::ReadChannels(HyperFile& file) {
    // Files below 9400 hold one channel less, and the last switch then keeps its value from before
    // the read.
    const size_t stored = file.GetFileVersion() < 9400 ? kChannelCount - 1 : kChannelCount;
    for (bool& on : std::span(switches_).first(stored)) {
        file.ReadValue(on);
        // Switches and channel records alternate, so each record must be consumed before the next
        // switch can be read.
        BaseChannel().ReadObject(file, /*readHeader=*/true);
    }
    // The upgrade changes what the container holds at this moment; parameters loaded into it later
    // would stay in their old units.
    UpgradeParameters(GetDataContainer(), file.GetFileVersion());
}

void Material::ReadOldChannels(HyperFile& file, int32_t level) {
    using enum ValueTag;
    // The values have no ids in the file, so the order of all reads in this method is the file
    // layout and must not change.
    for (bool& on : std::span(switches_).first(level > 0 ? 13 : 12)) file.ReadValue(on);

    IdValueContainer& c = GetDataContainer();
    c.ReadEach(file, Bool, {1003, 1004});
    c.ReadEach(file, Float, {1005, 1006, 1007, 1008});
    c.SetFloat(kDisplacementStrength, file.Next<double>() * 0.01);
    c.ReadEach(file, Bool, {1010});
    c.ReadEach(file, Vector, {1011});
    c.ReadEach(file, Bool, {1012, 1013, 1014});
    // The stored number is the cube of the width used now: 0.125 becomes 0.5.
    c.SetFloat(kSpecularWidth, std::cbrt(file.Next<double>()));
    c.ReadEach(file, Float, {1017});
    c.ReadEach(file, Int32, {1018});
    c.ReadEach(file, Float, {1019, 1020, 1021, 1022, 1023});
    c.ReadEach(file, Bool, {1024});
    c.ReadEach(file, Float, {1025, 1026});
    // UpgradeParameters does not run for this layout, so these two settings are made here.
    c.SetAll({{1028, false}, {3210, 0}});

    if (level >= 1) c.ReadEach(file, Bool, {1000, 1001});
    if (level >= 2) c.ReadEach(file, Bool, {1002});
    if (level >= 3) file.ReadValue(c);
    if (level >= 4) c.ReadEach(file, Bool, {1027});
}

bool Material::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* material = dynamic_cast<Material*>(&destination);
    if (!material) return false;
    // The switches live outside the container, so the base class cannot copy them.
    material->switches_ = switches_;
    return BaseMaterial::CopyInto(destination, flags, links);
}

bool Material::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    const auto channel = ChannelOf(path);
    if (!channel) return BaseMaterial::FetchParameter(path, value);
    value = TaggedValue::FromBool(switches_[*channel]);
    return true;
}

bool Material::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    const auto channel = ChannelOf(path);
    if (!channel) return BaseMaterial::StoreParameter(path, value);
    // Parameter 2010 turns its channel on whatever value is stored, even 0. SetChannelSwitch has
    // no such rule.
    switches_[*channel] = path.LevelAt(0).id == kAlwaysOnParameter || value.GetInt32() != 0;
    return true;
}

bool Material::ChannelSwitch(int32_t channel) const {
    return channel >= 0 && channel < kChannelCount && switches_[channel];
}

void Material::SetChannelSwitch(int32_t channel, bool on) {
    if (channel >= 0 && channel < kChannelCount) switches_[channel] = on;
}

BaseShader* Material::ChannelShader(int32_t linkId) const {
    return dynamic_cast<BaseShader*>(GetDataContainer().GetLinkedNode(linkId));
}

BaseShader& Material::CreateChannelShader(int32_t linkId, int32_t shaderType) {
    if (BaseShader* existing = ChannelShader(linkId)) return *existing;
    // The list takes ownership before the link is set, so the link points to a shader that the
    // material already holds.
    BaseShader& shader = Shaders().AppendNode(std::make_unique<BaseShader>(shaderType));
    GetDataContainer().SetLink(linkId, &shader);
    return shader;
}

BaseShader& Material::SetChannelBitmap(int32_t linkId, const FileLocation& file) {
    // CreateChannelShader would also return an existing shader, and the new file name would then
    // overwrite the one it has. Testing first prevents that.
    if (BaseShader* existing = ChannelShader(linkId)) return *existing;
    BaseShader& shader = CreateChannelShader(linkId, kBitmapShaderType);
    shader.SetBitmapFileName(file);
    return shader;
}

}  // namespace c4d
