#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/ModelData.h"

namespace voxtrel {

/// Shapes are built at this many units to one unit of their settings.
constexpr float kWorkingScale = 100;

/// A chamfer takes at most this much of the room it has, so that a flat face remains.
constexpr float kLargestChamfer = 0.99f;

/// Texture coordinates keep this far from the border, where filtering would wrap around.
constexpr float kTextureMargin = 0.0009f;
constexpr float kTextureSpan = 0.9982f;

constexpr float Inset(float t) {
    return kTextureMargin + kTextureSpan * t;
}

/// No model with a count this large fits in memory, unless another count leaves it empty. The cut
/// keeps a generator's integer arithmetic from overflowing before the model is weighed.
constexpr int kLargestCount = 1 << 24;

/// A count from a setting: truncated, and at least `minimum`. NaN gives the minimum.
constexpr int Count(float setting, int minimum) {
    return setting >= kLargestCount ? kLargestCount
           : setting > minimum      ? static_cast<int>(setting)
                                    : minimum;
}

constexpr float Progress(int step, int steps) {
    return static_cast<float>(step) / steps;
}

/// Cosine and sine at `step` of `steps` around a circle. The last equals the first.
Float2 AroundCircle(int step, int steps);

/// The same along a quarter circle, ending exactly at (0, 1).
Float2 AlongQuarter(int step, int steps);

struct ShapeCorner {
    Float3 position;
    Float2 uv;
    Float3 normal;

    /// AverageNormals joins the corners of one family that coincide. 0 is no family.
    uint8_t family = 0;
};

/// The corners of a cell, in the order in which they are appended. The first digit counts columns,
/// the second rows.
enum CellCorner : int32_t { C00, C10, C01, C11 };

/// The two triangles of a cell.
using CellSplit = std::array<Triangle, 2>;

// A forward cell faces the way of (along a row) x (from row to row), a backward cell the other
// way. The rising diagonal runs from C00 to C11, the falling one from C10 to C01.
constexpr CellSplit kRisingForward{{{C10, C11, C00}, {C11, C01, C00}}};
constexpr CellSplit kRisingBackward{{{C00, C11, C10}, {C00, C01, C11}}};
constexpr CellSplit kFallingForward{{{C10, C01, C00}, {C10, C11, C01}}};
constexpr CellSplit kFallingBackward{{{C00, C01, C10}, {C01, C11, C10}}};

struct ShapeGrid {
    int columns;
    int rows;
    CellSplit split;
    bool faceted = false;    ///< Each cell takes its face's normal in place of its corners'.
    bool endsInTip = false;  ///< The last row closes in a point, so its cells are triangles.
};

/// Collects the cells of one shape in a model. Every cell has vertices of its own.
class ShapeBuilder {
public:
    explicit ShapeBuilder(ModelData& model) : model_(model) {}

    /// Appends corners, and triangles that count from the first of them.
    void AddCell(std::span<const ShapeCorner> corners, std::span<const Triangle> triangles,
                 bool faceted = false);

    /// Appends a grid column by column. `cornerAt(column, row)` gives a ShapeCorner.
    template <class CornerAt>
    void AddGrid(const ShapeGrid& grid, CornerAt cornerAt) {
        for (int column = 0; column < grid.columns; ++column) {
            std::array<ShapeCorner, 4> cell{cornerAt(column, 0), cornerAt(column + 1, 0)};
            for (int row = 1; row <= grid.rows; ++row) {
                cell[C01] = cornerAt(column, row);
                cell[C11] = cornerAt(column + 1, row);
                AddGridCell(grid, cell, row);
                cell[C00] = cell[C01];
                cell[C10] = cell[C11];
            }
        }
    }

    /// Gives the coinciding corners of each family the mean of their normals, not renormalised.
    void AverageNormals();

    /// Hands the triangles to FinishParametricModel.
    void Finish();

private:
    void AddGridCell(const ShapeGrid& grid, std::span<const ShapeCorner, 4> cell, int row);

    ModelData& model_;
    TriangleList triangles_;
    std::vector<uint8_t> families_;
};

}  // namespace voxtrel
