#pragma once

#include <array>
#include <numbers>
#include <vector>

#include "c4d/base/Utf16String.h"
#include "c4d/math/C4DVector.h"

namespace c4d {

class FileLocation;
class HyperFile;

/// A photometric profile: how bright a luminaire is in each direction.
struct IESLight {
    enum Format : int32_t { kUnknownFormat, kEdition1991, kEdition1995, kEdition2002 };
    enum Tilt : int32_t { kTiltNotSet, kTiltNone, kTiltIncluded };
    enum Text { kManufacturer, kLuminaireCatalogue, kLuminaire, kLampCatalogue, kLamp, kTextCount };
    /// Of the luminous opening.
    enum Shape : int32_t {
        kPoint = -1,
        kDisc = 0,
        kRectangle = 1,
        kSphere = 2,
        kCylinder = 3,
        kBox = 4,
        kLyingCylinder = 8,
    };
    enum class LoadResult { Loaded = 1, CannotOpen = -1, NotAProfile = -2, Unreadable = -5 };

    int32_t format = kUnknownFormat;
    int32_t tilt = kTiltNotSet;
    std::array<Utf16String, kTextCount> texts;
    int32_t shape = kSphere;
    C4DVector dimensions;  ///< in metres

    /// Degrees, ascending.
    std::vector<double> verticalAngles;
    std::vector<double> horizontalAngles;
    /// For each horizontal angle, one value per vertical angle.
    std::vector<double> candela;
    double maximumCandela = 0;
    double flux = 4 * std::numbers::pi;  ///< relative to the maximum

    LoadResult LoadProfile(const FileLocation& location);
    /// The form inside the data chunk of a light.
    bool ReadStored(HyperFile& file);

    /// The intensity toward a unit direction, relative to the maximum. The luminaire faces -z.
    double Evaluate(const C4DVector& direction) const;
    /// Sets the maximum and estimates the flux, with the same result on every run.
    void ComputeFlux();
};

/// The angle of (x, y) in radians, from +y toward +x.
double IesAzimuth(double x, double y);

}  // namespace c4d
