#pragma once

#include <cstdint>

namespace c4d {

class HyperFile;

/// How long one unit of a document is.
struct UnitScaleData {
    static constexpr int32_t kTypeId = 200000275;

    /// Any other stored code counts as a metre.
    enum Unit : int32_t {
        kKilometre = 1,
        kMetre,
        kCentimetre,
        kMillimetre,
        kMicrometre,
        kNanometre,
        kMile,
        kYard,
        kFoot,
        kInch,
    };

    double scale = 1;
    int32_t unit = kCentimetre;

    bool Read(HyperFile& file, int32_t level);
    bool operator==(const UnitScaleData&) const = default;
};

/// 1 for null.
double UnitScaleToMetres(const UnitScaleData* scale);

/// How many units of `b` make one of `a`; 1 when `b` has no length.
double UnitScaleRatio(const UnitScaleData* a, const UnitScaleData* b);

}  // namespace c4d
