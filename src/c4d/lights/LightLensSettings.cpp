/*
 * Fills the reflex table of a light from a preset number. The reflexes come from one of three
 * sources: a chain blended between two end entries, a written list, or a scatter drawn from a
 * random generator with a fixed seed. ApplyReflexPreset clears the table, picks the source and
 * records how many entries are in use. The scatter can also be asked for directly, with a span of
 * any length.
 */
#include "c4d/lights/LightLensSettings.h"

#include <string_view>

#include "c4d/math/RandomGenerator.h"

namespace c4d {

namespace {

// kChains is searched before this number is compared, so a chain with the same number would hide
// the list.
constexpr int32_t kListedPreset = 3;
constexpr LensReflexEntry kListedReflexes[] = {
    {-0.2, 0.03, {0.24, 0.24, 0.24}, 1}, {0.13, 0.018, {0, 0, 0.12}, 2},
    {0.15, 0.05, {0, 0, 0.0693}, 3},     {0.18, 0.027, {0, 0, 0.09}, 3},
    {0.25, 0.022, {0.18, 0.12, 0}, 3},   {0.32, 0.005, {0.6, 0.6, 0.6}, 4},
    {0.44, 0.007, {0.6, 0.6, 0.6}, 4},   {0.46, 0.052, {0.12, 0.06, 0}, 2},
    {0.54, 0.025, {0.18, 0.12, 0}, 2},   {0.6, 0.033, {0, 0.27, 0.48}, 4},
    {0.8, 0.1, {0.12, 0.18, 0}, 1},      {1.0, 0.2, {0.108, 0.108, 0.15}, 1},
};

/// Evenly spaced reflexes that fade from one entry into another.
struct ReflexChain {
    int32_t preset;
    // Gives position, size and colour only. The kind in an end entry is ignored in favour of the
    // digits in `kinds`.
    LensReflexEntry first;
    LensReflexEntry last;
    std::string_view kinds;  ///< a digit for each reflex
};

// Presets 10 and 12 share both ends and have 12 reflexes each, so they differ only in their kinds.
constexpr LensReflexEntry kFirstPearl{-0.25, 0.015, {0.2, 0.14, 0.05}};
constexpr LensReflexEntry kLastPearl{1.1, 0.08, {0.04, 0.1, 0.2}};

// The length of the digits is the number of reflexes. It must be at least 2 for the blend and at
// most kMaxReflexes; the longest here has 19.
constexpr ReflexChain kChains[] = {
    {2, {-0.3, 0.02, {0.2, 0.2, 0.2}}, {1.2, 0.14, {0.05, 0.1, 0.15}}, "12233442234112"},
    {4, {-0.4, 0.06, {0.05, 0.15, 0.05}}, {1.0, 0.02, {0.2, 0.15, 0}}, "02020303040411"},
    {5, {-0.5, 0.01, {0.1, 0.05, 0.2}}, {1.5, 0.12, {0.2, 0.1, 0.05}}, "1122334411223344"},
    {6, {0.1, 0.03, {0.15, 0.15, 0.25}}, {0.9, 0.09, {0.05, 0.05, 0.1}}, "333444333"},
    {7, {-0.2, 0.1, {0.2, 0.08, 0.02}}, {1.3, 0.03, {0.25, 0.2, 0.1}}, "121212121"},
    {8, {-0.6, 0.008, {0.3, 0.3, 0.3}}, {1.6, 0.07, {0.02, 0.12, 0.12}}, "4321043210432104321"},
    {9, {0.2, 0.05, {0.1, 0.12, 0.04}}, {1.0, 0.22, {0.06, 0.04, 0.1}}, "001122"},
    {10, kFirstPearl, kLastPearl, "777734477477"},
    {11, {-0.35, 0.04, {0.04, 0.08, 0.2}}, {1.4, 0.05, {0.18, 0.04, 0.1}}, "7373737373737"},
    {12, kFirstPearl, kLastPearl, "444444444444"},
    {13, {0.3, 0.12, {0.08, 0.08, 0.08}}, {1.1, 0.3, {0.03, 0.04, 0.06}}, "11211"},
};

struct ScatterStyle {
    int32_t kind;
    double sizeSpread;
    double smallestSize;
};

// Presets 14, 15 and 16 are the styles 0, 1 and 2.
constexpr int32_t kFirstScatteredPreset = 14;
constexpr ScatterStyle kScatterStyles[] = {{3, 0.03, 0.006}, {7, 0.03, 0.006}, {4, 0.06, 0.012}};

// The first reflex has t = 0 and the last t = 1. Preset 13 has five digits, so t grows by 0.25 and
// the positions are 0.3, 0.5, 0.7, 0.9 and 1.1. The entries must have room for all the digits,
// which is not checked here.
int32_t LayOut(const ReflexChain& chain, std::span<LensReflexEntry> entries) {
    const auto count = static_cast<int32_t>(chain.kinds.size());
    for (int32_t i = 0; i < count; ++i) {
        const double t = i / (count - 1.0);
        entries[i] = {std::lerp(chain.first.position, chain.last.position, t),
                      std::lerp(chain.first.size, chain.last.size, t),
                      chain.first.color * (1 - t) + chain.last.color * t, chain.kinds[i] - '0'};
    }
    return count;
}

/// Mostly blue, now and then green.
C4DVector DrawReflexColor(RandomGenerator& random) {
    // The first draw picks the hue and the last one dims it. An added or removed draw would change
    // every later reflex too, since they share one generator.
    if (random.NextUnit() >= 0.8) return C4DVector{0.08, 0.12, 0.03} * random.NextUnit();
    // With draws from 0 to 1 this lies between 0.06 and 0.18, before the dimming.
    const double blue = (random.NextUnit() + 0.5) * 0.08 * 1.5;
    return C4DVector{0.03, 0.045, blue} * random.NextUnit();
}

}  // namespace

void LightLensSettings::ApplyReflexPreset(int32_t preset) {
    if (preset == kCustomLensPreset) return;
    // Entries beyond the new count go back to their defaults instead of keeping the old preset's
    // reflexes.
    reflexes.fill({});
    const auto* chain = std::ranges::find(kChains, preset, &ReflexChain::preset);
    if (chain != std::end(kChains)) {
        reflexCount = LayOut(*chain, reflexes);
    } else if (preset == kListedPreset) {
        std::ranges::copy(kListedReflexes, reflexes.begin());
        reflexCount = std::ssize(kListedReflexes);
    } else if (preset >= kFirstScatteredPreset &&
               preset < kFirstScatteredPreset + std::ssize(kScatterStyles)) {
        // The table has 40 entries, so this lays out the first 40 steps of a chain of 150, whose
        // base positions run from -1 to -0.22.
        reflexCount = LightSampleTableDefaults(reflexes, preset - kFirstScatteredPreset);
    } else {
        // The entries of the default preset are filled in, but a count of 0 keeps them out of use.
        // The call goes one level deep, because the default preset is in kChains.
        ApplyReflexPreset(kDefaultLensPreset);
        reflexCount = 0;
    }
}

int32_t LightSampleTableDefaults(std::span<LensReflexEntry> entries, int32_t style) {
    constexpr int32_t kFullChain = 150;
    constexpr int32_t kEntryAtTheLight = 50;
    constexpr double kClearZone = 0.1;
    constexpr int32_t kSeed = 104640;

    RandomGenerator random;
    random.SetSeed(kSeed);
    const auto count = static_cast<int32_t>(std::min<size_t>(entries.size(), kFullChain));
    for (int32_t i = 0; i < count; ++i) {
        LensReflexEntry& entry = entries[i];
        // With another style the kind, position and size stay as the caller passed them. Fewer
        // draws are then made for each entry, so the colours differ from those of the known
        // styles.
        if (style >= 0 && style < std::ssize(kScatterStyles)) {
            const ScatterStyle& scatter = kScatterStyles[style];
            // Reflexes grow with their distance from entry 50, whose base position is 0: growth is
            // 0.4 there, 0.9 at entry 0 and 1.39 at entry 149.
            const double growth = std::abs(i - kEntryAtTheLight) * 1.5 / kFullChain + 0.4;
            entry.kind = scatter.kind;
            entry.position = random.NextUnit() * 0.12 + (double(i) / kFullChain * 3 - 1);
            entry.size =
                random.NextUnit() * scatter.sizeSpread * (growth * 0.7) + scatter.smallestSize;
        }
        // A reflex too close to position 0 is given no size, but still counts and still draws its
        // colour, so the entries after it do not change. This also applies to positions that the
        // caller passed in.
        if (std::abs(entry.position) < kClearZone) entry.size = 0;
        entry.color = DrawReflexColor(random);
    }
    return count;
}

}  // namespace c4d
