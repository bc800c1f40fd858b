#pragma once

#include <span>

#include "c4d/lights/LightEffectSettings.h"

namespace c4d {

struct LensReflexEntry {
    double position = 0;
    double size = 0.2;
    C4DVector color = kOneVector;
    int32_t kind = 0;

    bool operator==(const LensReflexEntry&) const = default;
};

/// The lens effects of a light: its glow, and a chain of reflexes. They are kept, and never drawn.
struct LightLensSettings {
    static constexpr int32_t kMaxReflexes = 40;

    std::array<double, 7> values = {1, 1, 1, 1, 1, 0, 1000};
    std::array<bool, 6> switches = {true, true};
    int32_t reflexCount = 0;
    int32_t glowPreset = 0;
    int32_t reflexPreset = 0;
    std::array<LensReflexEntry, kMaxReflexes> reflexes;
    LightEffectSettings glow;

    LightLensSettings() { ApplyReflexPreset(kDefaultLensPreset); }

    /// 2 to 16 are built in. The custom preset changes nothing, and any other number leaves no
    /// reflex in use.
    void ApplyReflexPreset(int32_t preset);
};

/// Fills up to 150 entries with a scattered chain of reflexes, the same on every call, and returns
/// how many. Styles 0 to 2 set the kind, position and size; any style sets the colour.
int32_t LightSampleTableDefaults(std::span<LensReflexEntry> entries, int32_t style);

}  // namespace c4d
