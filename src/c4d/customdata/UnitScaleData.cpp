/*
 * Turns a stored scale and unit code into metres, and two of them into a conversion factor.
 */
#include "c4d/customdata/UnitScaleData.h"

#include "c4d/base/KitAssert.h"
#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

/// By unit code.
constexpr double kMetres[] = {1,    1000,     1,      0.01,   0.001, 1e-6,
                              1e-9, 1609.344, 0.9144, 0.3048, 0.0254};

}  // namespace

bool UnitScaleData::Read(HyperFile& file, int32_t /*level*/) {
    return file.ReadValues(scale, unit);
}

double UnitScaleToMetres(const UnitScaleData* scale) {
    if (!scale) {
        KitAssert();
        return 1;
    }
    // The code indexes the table directly, so it needs both bounds. Entry 0 is no named unit and
    // gives a metre too.
    const bool known = scale->unit >= 0 && scale->unit < std::ssize(kMetres);
    return scale->scale * (known ? kMetres[scale->unit] : 1);
}

double UnitScaleRatio(const UnitScaleData* a, const UnitScaleData* b) {
    // Also covers two nulls, which thus skip the assertion.
    if (a == b) return 1;
    const double metresA = UnitScaleToMetres(a), metresB = UnitScaleToMetres(b);
    // One inch against one centimetre gives 0.0254 / 0.01 = 2.54.
    return metresA != metresB && metresB != 0 ? metresA / metresB : 1;
}

}  // namespace c4d
