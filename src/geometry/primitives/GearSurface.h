#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "geometry/primitives/ShapeBuilder.h"

namespace voxtrel {

/// Normals are averaged within a family; where two meet, the edge stays hard. The flat faces need
/// no averaging, so they have the value that ShapeBuilder leaves alone.
enum class GearFamily : uint8_t {
    FlatFaces,
    ProfileWall,
    CapChamfers,
    BottomHoleChamfer,
    TopHoleChamfer,
    HoleWall,
};

/// How a patch is shaded, and on which side it is open to the air.
struct GearPatch {
    GearFamily family;
    bool forward;      ///< It faces the way of (along a row) x (from row to row).
    float radial = 0;  ///< 1 or -1 for normals away from or towards the axis; 0 for the cells'.
};

/// Turns patches of points into the gear's cells. The points are doubles because a chamfer can be a
/// millionth of the gear's size and still needs its normals.
class GearSurface {
public:
    /// The texture is projected along the axis onto a circle of `outerRadius`.
    GearSurface(ShapeBuilder& shape, double outerRadius);

    /// `pointAt(column, row)` gives a Double3.
    template <class PointAt>
    void AddGrid(const GearPatch& patch, int columns, int rows, PointAt pointAt) {
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row) AddQuad(patch, column, row, pointAt);
        }
    }

    /// A triangle cut into rows, of which row r has the columns 0 to r.
    template <class PointAt>
    void AddWedge(const GearPatch& patch, int rows, PointAt pointAt) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < row; ++column) AddQuad(patch, column, row, pointAt);
            AddCell(patch, std::array{pointAt(row, row), pointAt(row + 1, row + 1),
                                      pointAt(row, row + 1)});
        }
    }

private:
    template <class PointAt>
    void AddQuad(const GearPatch& patch, int column, int row, PointAt pointAt) {
        AddCell(patch, std::array{pointAt(column, row), pointAt(column + 1, row),
                                  pointAt(column, row + 1), pointAt(column + 1, row + 1)});
    }

    /// Four points in the order of CellCorner, or the first three.
    void AddCell(const GearPatch& patch, std::span<const Double3> points);

    ShapeBuilder& shape_;
    double uvScale_;
};

}  // namespace voxtrel
