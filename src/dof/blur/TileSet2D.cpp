#include "dof/blur/TileSet2D.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "dof/host/DofLog.h"

namespace voxtrel::dof {
namespace {

constexpr int kShortestSide = 4;

std::string WriteRectangle(const Rectangle& r) {
    return fmt::format("(Rectangle - left: {}, right: {}, top: {}, bottom: {})", r.left, r.right,
                       r.top, r.bottom);
}

double AverageGrownArea(const TileSet2D& grid) {
    // The tiles of a row add up to the picture's width, and those of a column to its height.
    return (grid.width + double(grid.cols) * grid.overflow.Width()) *
           (grid.height + double(grid.rows) * grid.overflow.Height()) / grid.Count();
}

}  // namespace

void TileSet2D::Init(int pictureWidth, int pictureHeight, const Rectangle& margin, int cpuCount) {
    const TraceScope trace(
        fmt::format("TileSet2D::init (width={}, height={}, overflow ={}, cpus={})", pictureWidth,
                    pictureHeight, WriteRectangle(margin), cpuCount));
    // Beyond the picture lie only its edges again, and a blur that reaches further than the
    // picture is wide would pad a thumbnail to the size of its blur.
    const int marginX = std::min(std::max(-margin.left, margin.right), pictureWidth);
    const int marginY = std::min(std::max(-margin.top, margin.bottom), pictureHeight);
    *this = {1, 1, pictureWidth, pictureHeight, cpuCount, {-marginX, marginX, -marginY, marginY}};

    // Where the blur spans the whole picture, a cut saves little time and adds a margin's work and
    // memory for every tile: such a picture stays whole along that side.
    const int mostCols = marginX < width ? cpus : 1;
    const int mostRows = marginY < height ? cpus : 1;
    double best = std::numeric_limits<double>::max();
    for (TileSet2D candidate = *this; candidate.rows <= std::min(cpus, mostRows);
         ++candidate.rows) {
        candidate.cols = std::min(cpus / candidate.rows, mostCols);
        if (const double area = AverageGrownArea(candidate); area < best) {
            best = area;
            *this = candidate;
        }
    }
    while (cols > 1 && width / cols < kShortestSide) --cols;
    while (rows > 1 && height / rows < kShortestSide) --rows;
    Trace(fmt::format("rows = {}cols = {}", rows, cols));
}

bool TileSet2D::Increase() {
    const TraceScope trace("TileSet2D::increase ()");
    const int tileWidth = width / cols;
    const int tileHeight = height / rows;
    if (std::max(tileWidth, tileHeight) <= kShortestSide) return false;

    ++(tileHeight < tileWidth ? cols : rows);
    Trace(fmt::format("cols: {} rows: {}", cols, rows));
    return true;
}

Rectangle TileSet2D::TileRect(int tile) const {
    const auto boundary = [](int index, int count, int size) {
        return index == count ? size : index * (size / count);
    };
    const int row = tile / cols;
    const int col = tile % cols;
    return {boundary(col, cols, width), boundary(col + 1, cols, width), boundary(row, rows, height),
            boundary(row + 1, rows, height)};
}

Rectangle TileSet2D::LargestTile() const {
    const int row = height % rows != 0 ? rows - 1 : 0;
    const int col = width % cols != 0 ? cols - 1 : 0;
    return TileRect(row * cols + col);
}

PaddedTile TileSet2D::Pad(const Rectangle& tile) const {
    const int marginX = std::max(std::abs(overflow.left), std::abs(overflow.right));
    const int marginY = std::max(std::abs(overflow.top), std::abs(overflow.bottom));
    return {.left = tile.left - marginX,
            .top = tile.top - marginY,
            .width = tile.Width() + 2 * marginX,
            .height = tile.Height() + 2 * marginY,
            .marginX = marginX,
            .marginY = marginY};
}

}  // namespace voxtrel::dof
