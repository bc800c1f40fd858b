#pragma once

#include <cstddef>
#include <cstdint>

namespace voxtrel::dof {

struct Rectangle {
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const Rectangle&) const = default;

    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

/// A tile with the margin from which pixels can spread into it. Positions count from the margin's
/// corner.
struct PaddedTile {
    size_t Index(int x, int y) const { return size_t(y) * width + x; }
    size_t PixelCount() const { return Index(0, height); }

    bool IsInterior(int x, int y) const {
        return x >= marginX && x < width - marginX && y >= marginY && y < height - marginY;
    }
    size_t InteriorIndex(int x, int y) const {
        return size_t(y - marginY) * (width - 2 * marginX) + (x - marginX);
    }
    size_t InteriorCount() const { return InteriorIndex(marginX, height - marginY); }

    int32_t left = 0;  ///< Of the margin, in the picture.
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t marginX = 0;
    int32_t marginY = 0;
};

/// Cuts a picture into a grid of tiles, numbered row by row. The last row and column take the
/// remainder.
struct TileSet2D {
    /// Picks the grid of at most `cpuCount` tiles that are smallest with their margins.
    void Init(int pictureWidth, int pictureHeight, const Rectangle& margin, int cpuCount);

    /// Adds a row or a column. False when the tiles are as small as they get.
    bool Increase();

    int Count() const { return rows * cols; }
    Rectangle TileRect(int tile) const;
    Rectangle LargestTile() const;
    PaddedTile Pad(const Rectangle& tile) const;

    int32_t rows = 0;
    int32_t cols = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t cpus = 0;
    Rectangle overflow;  ///< Left and top are negative.
};

}  // namespace voxtrel::dof
