#pragma once

#include <array>
#include <vector>

namespace voxtrel {

/// A point within a pixel, each coordinate from 0 to 1.
using SamplePosition = std::array<float, 2>;

/// For 1, 2, 4, 8 and 16 samples.
using SamplePositionTables = std::array<std::vector<SamplePosition>, 5>;

/// Asks the current OpenGL context where it samples, so that traced edges match drawn ones. A count
/// that it does not offer gets the table before it.
SamplePositionTables BuildSamplePositionTables();

}  // namespace voxtrel
