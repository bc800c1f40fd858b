/*
 * Fills in the glows, beams and ring of a lens glow, either from a table of presets or from a
 * file. A preset first puts everything back to idle values and then lays one table row over them,
 * so nothing of the preset before it shows through. Reading replaces the values one by one in a
 * fixed order, and the sizes of the arrays decide how many are taken.
 */
#include "c4d/lights/LightEffectSettings.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

using Glow = LightEffectSettings::Glow;

/// What a preset changes. A size of 0 leaves a beam off, and black the ring.
struct GlowPreset {
    // Goes into the first glow, and the halo into the second. The other three glows stay switched
    // off in every preset.
    Glow core;
    Glow halo;
    // One size for each beam, in the order of kIdleBeams. Sizes left out of a row are 0.
    std::array<double, 5> beamSizes;
    C4DVector ringColor;
};

constexpr C4DVector kWhite = kOneVector;

/// From kDefaultLensPreset on.
constexpr GlowPreset kPresets[] = {
    {{0.15, 1, kWhite, 1}, {0.18, 1, {0.3, 0, 0}, 3}, {0.35}, {0.25, 0, 0}},
    {{0.2, 1, {0.15, 0.15, 0.15}, 2},
     {0.1, 1, {1, 0.6, 0.6}, 4},
     {0, 0, 0, 0.17, 0.14},
     {0.4, 0, 0}},
    // Camera lenses, from wide to long.
    {{0.1, 1, kWhite, 1}, {0.3, 1, {0.2, 0.1, 0.05}, 2}, {0.45}, {0.2, 0.05, 0}},
    {{0.12, 1, kWhite, 1}, {0.25, 1, {0.1, 0.1, 0.3}, 3}, {0.4, 0.2}, {0, 0.05, 0.2}},
    {{0.14, 1, kWhite, 2}, {0.22, 1, {0.3, 0.2, 0.1}, 3}, {0.3, 0, 0.25}, {0.15, 0.1, 0}},
    {{0.18, 1, kWhite, 2}, {0.35, 1, {0.1, 0.2, 0.1}, 2}, {0, 0.3}, {0, 0.15, 0.05}},
    {{0.25, 1, kWhite, 1}, {0.45, 1, {0.2, 0.15, 0.2}, 2}, {0.2}, {}},
    // Lamps and flames.
    {{0.08, 1, {1, 0.9, 0.7}, 1}, {0.2, 1, {0.4, 0.3, 0.1}, 3}, {0, 0, 0.3}, {}},
    {{0.2, 1, {0.9, 0.95, 1}, 4}, {0.5, 1, {0.1, 0.12, 0.2}, 2}, {0.6}, {0.1, 0.1, 0.2}},
    {{0.05, 0.6, {1, 0.8, 0.4}, 1}, {0.16, 0.8, {0.5, 0.2, 0}, 3}, {}, {}},
    {{0.1, 4, {0.7, 0.8, 1}, 2}, {0.3, 8, {0.1, 0.2, 0.5}, 3}, {0, 0.15}, {}},
    // Suns.
    {{0.22, 1, {1, 1, 0.9}, 1}, {0.6, 1, {0.3, 0.25, 0.1}, 2}, {0.7, 0.5}, {}},
    {{0.26, 1, {1, 0.7, 0.4}, 1}, {0.7, 1, {0.4, 0.15, 0.05}, 2}, {0, 0, 0.55}, {0.3, 0.1, 0}},
    {{0.3, 1, {0.8, 0.8, 0.8}, 3}, {0.8, 1, {0.15, 0.15, 0.15}, 2}, {}, {0.1, 0.1, 0.1}},
    // Stars.
    {{0.04, 1, kWhite, 4}, {0.08, 1, {0.2, 0.2, 0.3}, 3}, {0, 0, 0, 0.3}, {}},
    {{0.05, 1, kWhite, 4}, {0.1, 1, {0.3, 0.3, 0.2}, 3}, {0, 0, 0, 0, 0.25}, {}},
    {{0.06, 1, kWhite, 4}, {0.12, 1, {0.3, 0.2, 0.3}, 3}, {0, 0, 0, 0.4, 0.2}, {}},
    // Colours.
    {{0.12, 1, {1, 0.5, 0.5}, 1}, {0.28, 1, {0.6, 0, 0}, 3}, {0.25}, {0.3, 0, 0}},
    {{0.12, 1, {1, 1, 0.5}, 1}, {0.28, 1, {0.5, 0.5, 0}, 3}, {0.25}, {0.25, 0.25, 0}},
    {{0.12, 1, {0.5, 1, 0.5}, 1}, {0.28, 1, {0, 0.6, 0}, 3}, {0.25}, {0, 0.3, 0}},
    {{0.12, 1, {0.5, 0.6, 1}, 1}, {0.28, 1, {0, 0.1, 0.6}, 3}, {0.25}, {0, 0.05, 0.3}},
    {{0.12, 1, {0.9, 0.5, 1}, 1}, {0.28, 1, {0.4, 0, 0.6}, 3}, {0.25}, {0.2, 0, 0.3}},
};
// Rows are found by position: 22 rows starting at preset 2 end at 23. A row put in the middle
// would renumber all presets after it.
constexpr int32_t kLastPreset = kDefaultLensPreset + std::ssize(kPresets) - 1;
static_assert(kLastPreset == 23);

constexpr C4DVector kStarColor{0.35, 0.35, 0.35};
// What a beam looks like apart from its size and kind, which are all that a preset sets. Preset 3
// has sizes only for the last two, so it shows stars of 4 and 12 rays.
constexpr std::array<LightEffectSettings::Beam, 5> kIdleBeams = {{
    {.flags = {true, true, false}},
    {},
    {.flags = {false, false, false}, .gaps = 10},
    {.flags = {false, false, true}, .rays = 4, .thickness = 0.016, .color = kStarColor},
    {.flags = {false, false, true}, .rays = 12, .color = kStarColor},
}};

void ReadGlow(HyperFile& file, Glow& glow) {
    file.ReadValues(glow.size, glow.aspect, glow.color, glow.kind);
}

}  // namespace

void LightEffectSettings::ApplyPreset(int32_t preset) {
    // This must come before the reset, or choosing the custom preset would wipe the values set by
    // hand.
    if (preset == kCustomLensPreset) return;
    glows = {};
    beams = kIdleBeams;
    ring = {.size = 0.1};
    if (preset == 0) return;

    // Preset 3 takes row 1. Numbers below 0 or above 23 take row 0, the default, so the index
    // stays inside the table; 0 and 1 have returned before this.
    const bool builtIn = preset > 0 && preset <= kLastPreset;
    const GlowPreset& row = kPresets[builtIn ? preset - kDefaultLensPreset : 0];
    glows[0] = row.core;
    glows[1] = row.halo;
    for (size_t i = 0; i < beams.size(); ++i) {
        // The beam keeps its idle size and its kind of 0.
        if (row.beamSizes[i] == 0) continue;
        beams[i].size = row.beamSizes[i];
        beams[i].kind = 1;
    }
    // The ring has the same size, 0.1, in every preset. Only its colour and kind vary.
    if (row.ringColor != kZeroVector) {
        ring.color = row.ringColor;
        ring.kind = 1;
    }
}

bool LightEffectSettings::Read(HyperFile& file, int32_t /*level*/) {
    ReadRing(file);
    ReadElements(file);
    return true;
}

void LightEffectSettings::ReadRing(HyperFile& file) {
    ReadGlow(file, ring);
}

// The beams come before the glows in the file. Each of the 5 beams takes 12 values and each of the
// 5 glows 4, so resizing either array would put the reading out of step with existing files.
void LightEffectSettings::ReadElements(HyperFile& file) {
    for (Beam& beam : beams) {
        file.ReadValues(beam.flags[0], beam.flags[1], beam.flags[2], beam.rays, beam.gaps);
        file.ReadValues(beam.size, beam.aspect, beam.gapWidth, beam.thickness, beam.angle);
        file.ReadValues(beam.color, beam.kind);
    }
    for (Glow& glow : glows) ReadGlow(file, glow);
}

}  // namespace c4d
