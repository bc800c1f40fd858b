#pragma once

#include <array>
#include <vector>

namespace voxtrel {

/// A prefiltered map holds its picture in level 0, and in these many further levels the picture
/// blurred for ever rougher surfaces.
inline constexpr int kRoughnessLevels = 6;

/// The rows of the sample table that one prefilter uses, one for each roughness level.
struct SampleSet {
    int firstRow;
    int sampleCount;
    float roughnessExponent;
    bool planar;  ///< z is a weight from 0 to 1, not the cosine.
};

inline constexpr SampleSet kCubeSamples{0, 512, 2.8f, false};
inline constexpr SampleSet kReducedCubeSamples{6, 128, 2.8f, false};
inline constexpr SampleSet kReducedPlaneSamples{12, 196, 3.0f, true};
inline constexpr SampleSet kPlaneSamples{18, 512, 3.0f, true};

inline constexpr int kSampleTableWidth = 512;
inline constexpr int kSampleTableHeight = 4 * kRoughnessLevels;

/// Row by row: half vectors around +z that follow the GGX distribution, from the Hammersley set.
/// Columns past a row's sample count are zero.
std::vector<std::array<float, 4>> FillSampleTable();

}  // namespace voxtrel
