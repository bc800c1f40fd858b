#pragma once

#include <cstdint>

#include "dof/blur/TileSet2D.h"
#include "dof/host/VuzavovadiHost.h"
#include "dof/pixels/Pixel.h"

namespace voxtrel::dof {

/// Positions in a padded tile are kept in 16 bits.
inline constexpr int kLongestTileSide = UINT16_MAX;

/// Span lists are stacks, linked by the index of a pixel in the padded tile.
using ListLink = uint32_t;
inline constexpr ListLink kEndOfList = UINT32_MAX;

template <typename T>
struct WeightedColor {
    /// Computes in double precision.
    void AddScaled(const WeightedColor<double>& other, double factor) {
        color = (Widen(color) + other.color * factor).template As<T>();
        weight = T(weight + other.weight * factor);
    }

    Argb<T> color;
    T weight;
};

using PixelWeightSum = WeightedColor<float>;

/// A pixel on its way along its footprint. The sweep's speed depends on how many fit in the cache.
struct BlurPixel {
    Argb<float> color;        ///< Premultiplied.
    PixelWeightSum gathered;  ///< The background under the footprint.
    int32_t step;             ///< The next of its kernel's entries.
    ListLink next;
    uint16_t x;
    uint8_t level;
};

/// The end of a footprint's row that lies beyond the tile's right edge. It closes over all the
/// background that the row offers, which is known only once the row is swept.
struct ClosingGather {
    ListLink record;
    float factor;
};

/// One thread's working memory, large enough for any tile of a render.
struct ChunkBuffers {
    static bool CanHold(int paddedWidth, int paddedHeight);

    /// False when the tile is too large, or the host has too little memory. `wideFootprints` says
    /// that footprints reach beyond the tile's margin, as they do in a picture smaller than its
    /// blur.
    bool Allocate(const VuzavovadiHost& host, const PaddedTile& tile, bool highlights,
                  bool wideFootprints);

    /// The passes use `records` for one type after another.
    template <typename Record>
    Record* RecordsAs() const {
        static_assert(sizeof(Record) <= sizeof(BlurPixel));
        return reinterpret_cast<Record*>(records.get());
    }

    // For each pixel of the padded tile.
    HostArray<std::byte> records;
    HostArray<ListLink> listHeads;
    HostArray<uint8_t> levels;  ///< Its own level at first, then the lowest under its footprint.
    HostArray<float> highlightWeights;

    // For each interior pixel.
    HostArray<Argb<float>> composite;
    HostArray<float> coverage;  ///< Less 1, so below 0 where the scatter left a gap.
    HostArray<float> highlightMix;

    HostArray<uint8_t> rowMinima;  ///< For each column.

    /// Of one row, for as many records as the tile has pixels. Only with wide footprints.
    HostArray<ClosingGather> closings;
};

}  // namespace voxtrel::dof
