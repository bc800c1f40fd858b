/*
 * Builds a flat grid in the XZ plane, centred on the origin, with one or two sides that share
 * their grid lines but not their vertices.
 */
#include "geometry/primitives/Generators.h"
#include "geometry/primitives/ShapeBuilder.h"

namespace voxtrel {
namespace {

std::vector<float> GridLines(float size, int cells) {
    const float length = size * kWorkingScale;
    std::vector<float> lines{-length / 2};
    // A size of 2 in 4 cells gives -100, -50, 0, 50, 100. With no cells the division is not
    // reached.
    for (int cell = 0; cell < cells; ++cell) lines.push_back(lines.back() + length / cells);
    return lines;
}

}  // namespace

void BuildParametricPlane(ModelData& model, const PlaneSettings& settings) {
    const int columns = Count(settings.segments.x, 0);
    const int rows = Count(settings.segments.y, 0);
    const std::vector<float> xs = GridLines(settings.size.x, columns);
    const std::vector<float> zs = GridLines(settings.size.y, rows);

    ShapeBuilder shape(model);
    const auto addSide = [&](float up, const CellSplit& split) {
        shape.AddGrid({columns, rows, split}, [&](int column, int row) {
            return ShapeCorner{{xs[column], 0, zs[row]},
                               {Inset(Progress(column, columns)), Inset(1 - Progress(row, rows))},
                               {0, up, 0}};
        });
    };
    // Rows run along +X and follow each other along +Z. X x Z is -Y, so the forward split faces
    // down, as its normal does.
    addSide(-1, kRisingForward);
    if (settings.twoSided) addSide(1, kRisingBackward);
    shape.Finish();
}

}  // namespace voxtrel
