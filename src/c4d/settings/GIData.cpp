/*
 * Fills, upgrades and guards the global illumination settings, which live in the data container of
 * the owner node, not in this class. Init sets a preset and derives the rest from it. Read expects
 * the container to be filled already: it brings old values up to date by file version and then
 * works out the values that follow from the modes. StoreParameter applies a new preset at once
 * and, for a change by hand, marks the mode concerned and the preset as custom. Without an owner
 * node, each of these gives up with false.
 */
#include "c4d/settings/GIData.h"

#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseList2D.h"

namespace c4d {

namespace {

// The reader does not use these settings, so only those with a part in its logic have names.
enum GIParameter : int32_t {
    kOldMode = 1100,
    kPreset = 1180,
    kDiffuseDepth = 1200,
    kPrimaryMethod = 1202,
    kSecondaryMethod = 1205,
    kSampleMode = 2010,
    kSampleAccuracy = 2020,
    kOldDensityMode = 3200,
    kSmoothingMode = 3300,
    kDensityMode = 5300,
    kFormatStamp = 8192,
};

constexpr int32_t kCurrentFormat = 4120;
// ApplyPreset leaves the container alone for this preset.
constexpr int32_t kCustomPreset = 6200;
// SetPresetChanges has no case for this one, so it stands for the base settings alone.
constexpr int32_t kDefaultPreset = 6201;
// The three custom modes have no entry in the ApplyMode functions, so values set by hand under
// them are not overwritten.
constexpr int32_t kCustomSamples = 6061;
constexpr int32_t kCustomDensity = 6070;
constexpr int32_t kCustomSmoothing = 6080;

void SetMethods(IdValueContainer& c, int32_t primary, int32_t secondary) {
    c.SetAll({{kPrimaryMethod, primary}, {kSecondaryMethod, secondary}});
}

void ApplyMode2010(IdValueContainer& c) {
    // Other modes leave the accuracy as it is.
    switch (c.GetInt32(kSampleMode)) {
        case 6062: return c.SetFloat(kSampleAccuracy, 0.5);
        case 6063: return c.SetFloat(kSampleAccuracy, 0.75);
        case 6064: return c.SetFloat(kSampleAccuracy, 0.9);
    }
}

void ApplyMode1100(IdValueContainer& c) {
    const int32_t mode = c.GetInt32(kOldMode);
    // The ranges do not overlap, so at most one pair is set. A mode without a case here, such as
    // 6017, keeps its methods.
    if (mode == 6010 || mode == 6011) SetMethods(c, 6041, 6044);
    if (mode >= 6012 && mode <= 6015) SetMethods(c, 6041, 6040);
    if (mode == 6016) SetMethods(c, 6040, 6040);
    if (mode == 6018) SetMethods(c, 6043, 6040);
}

// One row for both density tables. `refine` belongs to the older one; ApplyMode5300 does not use
// it.
struct Density {
    int32_t mode, minRate, maxRate;
    double radius, minRadius, control;
    bool refine = false;
};

void ApplyMode3200(IdValueContainer& c) {
    constexpr Density kDensities[] = {{6071, -3, -1, 0.6, 0.25, 0.5, false},
                                      {6072, -3, 0, 0.4, 0.125, 0.6, true},
                                      {6073, -4, 0, 0.4, 0.075, 0.7, true},
                                      {6074, -4, 0, 0.3, 0.05, 0.7, true},
                                      {6078, -2, -1, 0.8, 0.4, 0.5, false}};
    for (const Density& d : kDensities) {
        // A mode without a row changes nothing, which keeps custom values. The settings written
        // below do not include the mode itself, so no second row can match.
        if (d.mode != c.GetInt32(kOldDensityMode)) continue;
        c.SetAll({{3204, d.minRate},
                  {3205, d.maxRate},
                  {3220, d.radius},
                  {3221, d.minRadius},
                  {3222, d.control},
                  {3206, d.refine}});
    }
}

void ApplyMode5300(IdValueContainer& c) {
    constexpr Density kDensities[] = {{6071, -3, -1, 0.3, 0.8, 0.5},
                                      {6072, -3, 0, 0.4, 0.5, 0.5},
                                      {6073, -4, 1, 0.5, 0.25, 0.25},
                                      {6078, -3, -1, 0.2, 1, 0.75}};
    for (const Density& d : kDensities) {
        // The same scheme as in ApplyMode3200 with other ids and numbers: mode 6073 gives rates -4
        // to 1 and a radius of 0.5.
        if (d.mode != c.GetInt32(kDensityMode)) continue;
        c.SetAll({{5301, d.minRate},
                  {5302, d.maxRate},
                  {5303, d.radius},
                  {5304, d.minRadius},
                  {5258, d.control}});
    }
}

void ApplyMode3300(IdValueContainer& c) {
    constexpr int32_t kFirstMode = 6081;
    constexpr double kScales[] = {1, 0.5, 0.25, 0.15, 0};
    for (int32_t step = 0; step < std::ssize(kScales); ++step) {
        // Mode 6083 is step 2, which gives 3301 = 2, 3302 = 0.25 and 3303 = 0.5. Modes outside
        // 6081 to 6085 change nothing.
        if (c.GetInt32(kSmoothingMode) != kFirstMode + step) continue;
        c.SetAll({{3301, step}, {3302, kScales[step]}, {3303, step * 0.25}});
    }
}

// clang-format off
void SetBaseSettings(IdValueContainer& c) {
    // The preset id and the format stamp are not among these, so both survive a change of preset.
    // Values that depend on a mode match its table row: 5300 is 6072, and 5301 to 5304 are -3, 0,
    // 0.4 and 0.5.
    c.SetAll({{1100, 6018}, {1101, 6021}, {1102, 32}, {1104, 6031}, {1200, 2}, {1202, 6043},
              {1205, 6047}, {1300, 6051}, {1400, 6130}, {4000, 64}, {2000, 64}, {2010, 6063},
              {2200, 6113}, {2201, 8}, {2330, 64}, {2430, 64}, {2610, 6150}, {2630, 1}, {2651, 64},
              {2661, 64}, {2710, 6160}, {2720, 5000}, {2722, 16}, {2726, 6180}, {2731, 8},
              {2740, 6170}, {2741, 8}, {2752, 1}, {5300, 6072}, {5301, -3}, {5302, 0}, {5255, 0},
              {3000, 6063}, {3002, 64}, {3200, 6072}, {3204, -3}, {3205, 0}, {3300, 6081},
              {3301, 0}, {3400, 6120}, {3401, 6103}, {3402, 32}, {3500, 6113}, {3501, 8},
              {3704, 6090}});
    c.SetAll({{1105, 0.75}, {1108, 4.0}, {1405, 0.8}, {2020, 0.75}, {2721, 0.01}, {2742, 2.0},
              {5303, 0.4}, {5304, 0.5}, {5258, 0.5}, {5305, 0.5}, {5250, 0.45}, {5257, 0.5},
              {3001, 0.75}, {3220, 0.4}, {3221, 0.125}, {3222, 0.6}, {3304, 0.9}, {3303, 0.0},
              {3403, 2.4}, {3701, 0.1}});
    c.SetEach({1203, 1206, 1301, 1310, 1311, 2620, 2727, 2751, 5251, 5252, 3302, 3702}, 1.0);
    c.SetEach({1406, 1404, 2030, 2300, 2400, 2723, 5308, 3206, 3705}, true);
    c.SetEach({1107, 1401, 1402, 1403, 2310, 2320, 2410, 2420, 2600, 2650, 2660, 2775, 2724, 2730,
               2750, 5256, 5253, 5254, 3404, 3502, 3600, 3610, 3700, 3703}, false);
}

/// What a preset changes in the base settings.
void SetPresetChanges(IdValueContainer& c, int32_t preset) {
    // Each preset names its two methods and its sample mode, and then what else differs from the
    // base.
    const auto set = [&](int32_t primary, int32_t secondary, int32_t samples,
                         std::initializer_list<Setting> others) {
        SetMethods(c, primary, secondary);
        c.SetInt32(kSampleMode, samples);
        c.SetAll(others);
    };
    switch (preset) {
        case 6210: return set(6043, 6045, 6062, {{5300, 6071}, {5305, 1.0}, {2620, 0.5},
                                                 {2650, true}, {2651, 32}, {2660, true}, {2661, 32}});
        // Falls through on purpose: 6212 is 6211 with three more settings, which the call below
        // does not touch. 6215 and 6222 build on 6214 and 6221 in the same way.
        case 6212: c.SetAll({{2310, true}, {2320, true}, {2330, 32}}); [[fallthrough]];
        case 6211: return set(6043, 6046, 6062, {{5300, 6071}, {5305, 1.0}, {2720, 2000},
                                                 {2721, 0.02}, {2730, true}});
        case 6213: return set(6043, 6044, 6063, {});
        case 6215: c.SetAll({{2310, true}, {2320, true}, {2330, 128}}); [[fallthrough]];
        case 6214: return set(6043, 6046, 6063, {{2720, 10000}, {2721, 0.01}, {2730, true}});
        case 6220: return set(6043, 6045, 6060, {{2000, 32}, {5300, 6071}, {2660, true}, {2661, 16}});
        case 6222: c.SetBool(2410, true); [[fallthrough]];
        case 6221: return set(6043, 6040, 6060, {{2000, 128}});
        case 6230: return set(6043, 6046, 6060, {{2000, 32}, {5300, 6078}, {2720, 1000}, {2722, 8},
                                                 {2721, 0.05}});
        case 6231: return set(6043, 6044, 6060, {{2000, 128}});
        case 6240: return set(6040, 6040, 6060, {{2000, 8}});
        case 6241: return set(6040, 6046, 6060, {{2000, 8}, {2720, 2000}, {2721, 0.025}, {2730, true}});
    }
}
// clang-format on

void ApplyPreset(IdValueContainer& c) {
    const int32_t preset = c.GetInt32(kPreset);
    if (preset == kCustomPreset) return;
    // The order matters: the base first, then the differences, then the values that follow from
    // the modes just set. Preset 6210 sets sample mode 6062 and density mode 6071, so the accuracy
    // becomes 0.5 and the rates -3 to -1. Preset 6220 uses sample mode 6060, which has no case,
    // and keeps the base accuracy of 0.75.
    SetBaseSettings(c);
    SetPresetChanges(c, preset);
    ApplyMode2010(c);
    ApplyMode5300(c);
}

void UpgradeTo13315(IdValueContainer& c) {
    const int32_t mode = c.GetInt32(kOldMode);
    if (mode == 6016 || mode == 6017) SetMethods(c, 6040, 6047);
    if (mode == 6017) {
        // For mode 6017 a single sample count, 4000, supplies both 2000 and 2430.
        const int32_t samples = c.GetInt32(4000);
        c.SetAll({{2000, samples}, {2030, false}, {2300, false}, {2400, true}, {2430, samples}});
    } else if (mode == 6016) {
        c.SetInt32(kSampleMode, 6060);
    } else {
        // Other modes carry their sampling over from the 3000 settings to the 2000 ones.
        c.SetAll({{2000, c.GetInt32(3002)},
                  {kSampleMode, c.GetInt32(3000)},
                  {kSampleAccuracy, c.GetFloat(3001)}});
    }
}

void UpgradeTo14618(IdValueContainer& c) {
    const int32_t mode = c.GetInt32(kOldMode);
    if (mode == 6011) SetMethods(c, 6043, 6044);
    if (mode == 6012 || mode == 6013 || mode == 6015) SetMethods(c, 6043, 6040);
    if (mode == 6012 || mode == 6013) c.SetEach({3817, 3904, 4104}, true);
    const int32_t density = c.GetInt32(kOldDensityMode);
    // ApplyMode3200 has no row for these three, so they must be replaced before Read calls it.
    if (density >= 6075 && density <= 6077) c.SetInt32(kOldDensityMode, 6072);
}

void UpgradeTo14921(IdValueContainer& c) {
    ApplyMode1100(c);
    if (c.GetInt32(kOldMode) == 6010 && c.GetInt32(kPrimaryMethod) == 6040)
        c.SetInt32(kSecondaryMethod, 6047);
    if (c.GetBool(2600)) c.SetInt32(kSecondaryMethod, 6045);
    // Comes last and so wins: with 2600 set and a depth of 1, the secondary method ends as 6047
    // and the depth as 2.
    if (c.GetInt32(kDiffuseDepth) == 1) c.SetAll({{kSecondaryMethod, 6047}, {kDiffuseDepth, 2}});
}

/// Keeps a minimum and the maximum after it in order, ahead of a new value for one of them.
void KeepRatesOrdered(IdValueContainer& c, int32_t minId, int32_t id, const TaggedValue& value) {
    // Relies on the maximum having the id right after the minimum, as 3204 and 3205 or 5301 and
    // 5302 do. With rates -3 to -1, a new minimum of 0 raises the maximum to 0.
    const int32_t maxId = minId + 1;
    if (id == minId && c.GetInt32(maxId) < value.GetInt32()) c.SetInt32(maxId, value.GetInt32());
    if (id == maxId && c.GetInt32(minId) > value.GetInt32()) c.SetInt32(minId, value.GetInt32());
}

}  // namespace

bool GIData::Init() {
    if (!OwnerNode()) return false;
    IdValueContainer& c = OwnerNode()->GetDataContainer();
    // ApplyPreset reads the preset from the container, so it has to be there first.
    c.SetInt32(kPreset, kDefaultPreset);
    c.SetEach({3816, 3802, 3803, 3902, 3903, 4102, 3809}, false);
    c.SetEach({3804, 3817, 3904, 4103, 4104}, true);
    c.SetInt32(kFormatStamp, kCurrentFormat);
    ApplyPreset(c);
    return true;
}

bool GIData::Read(HyperFile& file, int32_t /*id*/, int32_t /*level*/) {
    if (!OwnerNode()) return false;
    IdValueContainer& c = OwnerNode()->GetDataContainer();
    // Settings without the current stamp are thrown away and replaced by the defaults; Init writes
    // the stamp again.
    if (c.GetInt32(kFormatStamp) != kCurrentFormat) {
        c.Clear();
        Init();
    }
    // From oldest to newest, each working on what the one before left. A file older than 13315
    // goes through all three.
    if (file.GetFileVersion() < 13315) UpgradeTo13315(c);
    if (file.GetFileVersion() < 14618) UpgradeTo14618(c);
    if (file.GetFileVersion() < 14921) UpgradeTo14921(c);

    const int32_t secondary = c.GetInt32(kSecondaryMethod);
    // 6041 and 6043 are not kept as a secondary method; both become 6044.
    if (secondary == 6041 || secondary == 6043) c.SetInt32(kSecondaryMethod, 6044);
    // After the upgrades, because they can change the modes these values are worked out from.
    ApplyMode3200(c);
    ApplyMode5300(c);
    ApplyMode3300(c);
    return false;
}

bool GIData::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    if (!OwnerNode() || path.LevelAt(0).id != kDiffuseDepth) return false;
    const int32_t secondary = OwnerNode()->GetDataContainer().GetInt32(kSecondaryMethod);
    // With these two secondary methods the depth reads as 2 whatever the container holds; the
    // stored value stays and shows again once the method changes.
    if (secondary != 6045 && secondary != 6046) return false;
    value = TaggedValue::FromInt32(2);
    return true;
}

bool GIData::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    if (!OwnerNode()) return false;
    IdValueContainer& c = OwnerNode()->GetDataContainer();
    const int32_t id = path.LevelAt(0).id;
    if (id == kPreset) {
        c.SetInt32(kPreset, value.GetInt32());
        ApplyPreset(c);
        return true;
    }
    // Answers true with nothing written, and leaves the preset as it is.
    if (id == 3806 || id == 3901 || id == 4101) return true;  // these cannot be changed

    // Changing a value by hand turns the mode that governs it, and the preset, to "custom".
    const auto within = [id](int32_t first, int32_t last) { return id >= first && id <= last; };
    // Changing 5302, for example, turns density mode 5300 to 6070 and the preset to 6200.
    if (id == kSampleAccuracy) c.SetInt32(kSampleMode, kCustomSamples);
    if (within(3204, 3206) || within(3220, 3222)) c.SetInt32(kOldDensityMode, kCustomDensity);
    if (within(3301, 3304)) c.SetInt32(kSmoothingMode, kCustomSmoothing);
    if (within(3402, 3403)) c.SetInt32(3401, 6100);
    if (within(5301, 5304)) c.SetInt32(kDensityMode, kCustomDensity);
    // Runs while the container still has the old value, so the other end of the pair is moved
    // ahead of the change.
    KeepRatesOrdered(c, 3204, id, value);
    KeepRatesOrdered(c, 5301, id, value);
    c.SetInt32(kPreset, kCustomPreset);
    // The new value itself has not been written here, unlike the preset above, which returns true.
    return false;
}

}  // namespace c4d
