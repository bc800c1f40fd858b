#pragma once

/// Reads where a group's "Custom Layer" is opaque, which is wherever its alpha is not zero. A layer
/// without pixels is opaque nowhere.

#include <cstdint>
#include <vector>

#include "foundation/math/Point.h"
#include "foundation/records/OutputBufferDesc.h"

namespace voxtrel {

struct OpaqueRow {
    int32_t row = 0;
    int32_t pixelCount = 0;  ///< Above 0.
};

std::vector<OpaqueRow> FindOpaqueRows(const OutputBufferDesc& layer);
std::vector<int32_t> FindOpaqueColumns(const OutputBufferDesc& layer, int32_t row);

/// The opaque ones among the centres of a grid's cells, column by column, from 0 to 1.
std::vector<Float2> FindOpaqueCells(const OutputBufferDesc& layer, Int2 grid);

}  // namespace voxtrel
