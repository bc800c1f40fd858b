/*
 * Scans the alpha of a layer's pixels in three ways: by row with counts, by column within one row,
 * and at the centres of a grid's cells. All three first rule out a layer without pixels and then
 * share one test, which picks the channel type by its size in bytes.
 */
#include "host/replicator/particles/EmitterLayer.h"

#include <cstring>

namespace voxtrel {
namespace {

constexpr int kChannelCount = 4;

bool HasPixels(const OutputBufferDesc& layer) {
    return layer.pixels && layer.width > 0 && layer.height > 0;
}

template <typename Channel>
bool HasAlpha(const uint8_t* row, int32_t column) {
    Channel alpha;
    // Alpha is the first channel of a pixel. Copying the bytes avoids any demand on the row's
    // alignment.
    std::memcpy(&alpha, row + column * kChannelCount * sizeof(Channel), sizeof(Channel));
    return alpha != 0;
}

bool IsOpaque(const OutputBufferDesc& layer, int32_t column, int32_t row) {
    switch (layer.bytesPerChannel) {
        case sizeof(uint8_t): return HasAlpha<uint8_t>(layer.Row(row), column);
        case sizeof(uint16_t): return HasAlpha<uint16_t>(layer.Row(row), column);
        case sizeof(float): return HasAlpha<float>(layer.Row(row), column);
        // A layer of any other depth counts as opaque nowhere.
        default: return false;
    }
}

}  // namespace

std::vector<OpaqueRow> FindOpaqueRows(const OutputBufferDesc& layer) {
    std::vector<OpaqueRow> rows;
    if (!HasPixels(layer)) return rows;
    for (int32_t row = 0; row < layer.height; ++row) {
        int32_t count = 0;
        for (int32_t column = 0; column < layer.width; ++column) {
            count += IsOpaque(layer, column, row);
        }
        if (count > 0) rows.push_back({row, count});
    }
    return rows;
}

// The row must lie within the layer, as those from FindOpaqueRows do.
std::vector<int32_t> FindOpaqueColumns(const OutputBufferDesc& layer, int32_t row) {
    std::vector<int32_t> columns;
    if (!HasPixels(layer)) return columns;
    for (int32_t column = 0; column < layer.width; ++column) {
        if (IsOpaque(layer, column, row)) columns.push_back(column);
    }
    return columns;
}

std::vector<Float2> FindOpaqueCells(const OutputBufferDesc& layer, Int2 grid) {
    std::vector<Float2> cells;
    if (!HasPixels(layer)) return cells;
    for (int x = 0; x < grid.x; ++x) {
        for (int y = 0; y < grid.y; ++y) {
            const Float2 centre{(x + 0.5f) / grid.x, (y + 0.5f) / grid.y};
            // Of 4 cells across 10 pixels, the first has its centre at 0.125 and reads column 1.
            // The limit guards against rounding up to the width.
            const int32_t column = std::min(int32_t(centre.x * layer.width), layer.width - 1);
            const int32_t row = std::min(int32_t(centre.y * layer.height), layer.height - 1);
            if (IsOpaque(layer, column, row)) cells.push_back(centre);
        }
    }
    return cells;
}

}  // namespace voxtrel
