#pragma once

#include <array>
#include <cstdint>

#include "c4d/math/C4DVector.h"

namespace c4d {

class HyperFile;

/// The preset number of values that were set by hand.
inline constexpr int32_t kCustomLensPreset = 1;
inline constexpr int32_t kDefaultLensPreset = 2;

/// The glow around a light that is seen through a lens. It is kept, and never drawn.
struct LightEffectSettings {
    static constexpr int32_t kTypeId = 1000997;

    /// A kind of 0 is switched off, here and in a beam.
    struct Glow {
        double size = 0.15;
        double aspect = 1;
        C4DVector color = kOneVector;
        int32_t kind = 0;

        bool operator==(const Glow&) const = default;
    };

    struct Beam {
        std::array<bool, 3> flags = {false, true, false};
        int32_t rays = 50;
        int32_t gaps = 0;
        double size = 0.3;
        double aspect = 1;
        double gapWidth = 0.5;
        double thickness = 0.01;
        double angle = 0;
        C4DVector color{0.05, 0.05, 0.05};
        int32_t kind = 0;

        bool operator==(const Beam&) const = default;
    };

    std::array<Glow, 5> glows;
    std::array<Beam, 5> beams;
    Glow ring;

    LightEffectSettings() { ApplyPreset(kDefaultLensPreset); }

    /// 0 switches everything off, and 3 to 23 are built in. The custom preset changes nothing, and
    /// any other number is the default one.
    void ApplyPreset(int32_t preset);

    /// Always true: what goes wrong stays on the file.
    bool Read(HyperFile& file, int32_t level = 0);
    // The two halves of Read, between which old lights store their reflexes.
    void ReadRing(HyperFile& file);
    void ReadElements(HyperFile& file);

    bool operator==(const LightEffectSettings&) const = default;
};

}  // namespace c4d
