#include <algorithm>
#include <cmath>

#include "geometry/MeshMath.h"
#include "geometry/primitives/Generators.h"
#include "geometry/primitives/ShapeBuilder.h"

namespace voxtrel {
namespace {

constexpr int kSideCount = 4;
constexpr float kBottom = -1;
constexpr float kTop = 1;

/// Front, right, back and left. Each side runs towards the next one's normal.
Float3 SideNormal(int side) {
    static constexpr Float3 kNormals[kSideCount] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    return kNormals[side % kSideCount];
}

/// From -1 to 1. Exactly symmetric, so patches that run in opposite directions meet without gaps.
float Across(int step, int steps) {
    return Progress(2 * step - steps, steps);
}

/// The surface at a fixed distance around an inner box. Without rounding the two are the same.
class BoxBuilder {
public:
    BoxBuilder(ShapeBuilder& shape, const BoxSettings& settings)
        : shape_(shape),
          cellsX_(Count(settings.segments.x, 1)),
          cellsY_(Count(settings.segments.y, 1)),
          cellsZ_(Count(settings.segments.z, 1)),
          roundingCells_(Count(settings.chamferSegments, 1)),
          faceted_(settings.noSmoothing) {
        const auto [shortest, longest] =
            std::minmax({settings.size.x, settings.size.y, settings.size.z});
        const float chamfer =
            std::max(0.0f, std::min(settings.chamfer, kLargestChamfer / 2 * shortest));
        radius_ = chamfer * kWorkingScale;
        half_ = settings.size * (kWorkingScale / 2);
        inner_ = half_ - Float3(radius_);

        const float relativeRadius = Fraction(chamfer, longest);
        const float arc = relativeRadius * kPi / 2;
        edgeShare_ = arc / 2 / (1 - 2 * relativeRadius + arc);
    }

    void Build() {
        for (float end : {kBottom, kTop}) {
            for (int side = 0; Rounded() && side < kSideCount; ++side) {
                AddHorizontalEdge(side, end);
                AddCorner(side, end);
            }
            AddCap(end);
        }
        for (int side = 0; side < kSideCount; ++side) {
            AddFace(side);
            if (Rounded()) AddVerticalEdge(side);
        }
    }

private:
    bool Rounded() const { return radius_ != 0; }
    int CellsAlong(int side) const { return side % 2 == 0 ? cellsX_ : cellsZ_; }

    /// The point over a point of the inner box, which is given from -1 to 1 on each axis.
    Float3 Surface(Float3 unit, Float3 normal) const { return unit * inner_ + normal * radius_; }

    /// A corner of the band around the box, at `run` along a side and `height`, both from -1 to 1.
    ShapeCorner BandCorner(int side, float run, float height, Float3 normal, float u) const {
        const Float3 position =
            Surface(SideNormal(side) + SideNormal(side + 1) * run + Float3(0, height, 0), normal);
        return {position, {u, Inset(Fraction(position.y + half_.y, 2 * half_.y))}, normal};
    }

    /// The texture repeats on each side, and on a rounded box runs on around the edges.
    float FlatU(int side, int column) const {
        const float t = Progress(column, CellsAlong(side));
        return Rounded() ? std::lerp(side + edgeShare_, side + 1 - edgeShare_, t) : Inset(t);
    }

    float RoundU(int side, int column) const {
        return side + 1 + edgeShare_ * Across(column, roundingCells_);
    }

    Float3 TurnToNextSide(int side, int step) const {
        const Float2 turn = AlongQuarter(step, roundingCells_);
        return SideNormal(side) * turn.x + SideNormal(side + 1) * turn.y;
    }

    Float3 TiltToEnd(Float3 level, float end, int step) const {
        const Float2 tilt = AlongQuarter(step, roundingCells_);
        return level * tilt.x + Float3(0, end * tilt.y, 0);
    }

    static CellSplit RingSplit(float end) {
        return end == kBottom ? kRisingForward : kRisingBackward;
    }

    void AddHorizontalEdge(int side, float end) {
        const int cells = CellsAlong(side);
        shape_.AddGrid({cells, roundingCells_, RingSplit(end), faceted_}, [&](int column, int row) {
            return BandCorner(side, Across(column, cells), end,
                              TiltToEnd(SideNormal(side), end, row), FlatU(side, column));
        });
    }

    void AddCorner(int side, float end) {
        const ShapeGrid grid{roundingCells_, roundingCells_, RingSplit(end), faceted_, true};
        shape_.AddGrid(grid, [&](int column, int row) {
            // The pole takes the u of its cell's far column.
            const float u = RoundU(side, row == grid.rows ? column + 1 : column);
            return BandCorner(side, 1, end, TiltToEnd(TurnToNextSide(side, column), end, row), u);
        });
    }

    void AddCap(float end) {
        const Float3 normal(0, end, 0);
        shape_.AddGrid({cellsX_, cellsZ_, RingSplit(-end)}, [&](int column, int row) {
            const Float3 unit(-Across(column, cellsX_), end, Across(row, cellsZ_));
            const float u = Progress(end == kTop ? column : cellsX_ - column, cellsX_);
            return ShapeCorner{
                Surface(unit, normal), {Inset(u), Inset(-Progress(row, cellsZ_))}, normal};
        });
    }

    void AddFace(int side) {
        const int cells = CellsAlong(side);
        shape_.AddGrid({cells, cellsY_, kRisingBackward}, [&](int column, int row) {
            return BandCorner(side, Across(column, cells), Across(row, cellsY_), SideNormal(side),
                              FlatU(side, column));
        });
    }

    void AddVerticalEdge(int side) {
        const ShapeGrid grid{roundingCells_, cellsY_, kRisingBackward, faceted_};
        shape_.AddGrid(grid, [&](int column, int row) {
            return BandCorner(side, 1, Across(row, cellsY_), TurnToNextSide(side, column),
                              RoundU(side, column));
        });
    }

    ShapeBuilder& shape_;
    int cellsX_, cellsY_, cellsZ_;
    int roundingCells_;
    bool faceted_;
    float radius_;
    Float3 half_;
    Float3 inner_;
    float edgeShare_;  ///< Of a side's texture, the part on half a rounded edge.
};

}  // namespace

void BuildParametricBox(ModelData& model, const BoxSettings& settings) {
    ShapeBuilder shape(model);
    BoxBuilder(shape, settings).Build();
    shape.Finish();
}

}  // namespace voxtrel
