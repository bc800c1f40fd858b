#include "geometry/CapSums.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace voxtrel {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr uint32_t kNoColumn = std::numeric_limits<uint32_t>::max();

/// Enough columns that a cell is no wider than high where the row is widest.
std::array<uint32_t, CapSums::kRows> CountColumns() {
    std::array<uint32_t, CapSums::kRows> columns;
    for (uint32_t row = 0; row < CapSums::kRows; ++row) {
        const uint32_t edgeNearerTheEquator = row < CapSums::kRows / 2 ? row + 1 : row;
        const double widest = std::sin(edgeNearerTheEquator * CapSums::kRowHeight);
        columns[row] = std::max(1u, uint32_t(std::ceil(kTurn * widest / CapSums::kRowHeight)));
    }
    return columns;
}

double ColumnWidth(uint32_t row) {
    return kTurn / CapSums::ColumnsOf(row);
}

double Latitude(uint32_t row) {
    return (row + 0.5) * CapSums::kRowHeight;
}

}  // namespace

uint32_t CapSums::ColumnsOf(uint32_t row) {
    static const std::array<uint32_t, kRows> columns = CountColumns();
    return columns[row];
}

CapSums::Cell CapSums::CellOf(Direction direction) {
    const double polar = std::acos(std::clamp(direction.z, -1.0, 1.0));
    const uint32_t row = std::min(kRows - 1, uint32_t(polar / kRowHeight));
    double longitude = std::atan2(direction.y, direction.x);
    if (longitude < 0) longitude += kTurn;
    return {row, std::min(ColumnsOf(row) - 1, uint32_t(longitude / ColumnWidth(row)))};
}

CapSums::Direction CapSums::CentreOf(Cell cell) {
    const double polar = Latitude(cell.row);
    const double longitude = (cell.column + 0.5) * ColumnWidth(cell.row);
    return {std::sin(polar) * std::cos(longitude), std::sin(polar) * std::sin(longitude),
            std::cos(polar)};
}

CapSums::CapSums(std::span<const Cell> cells, std::span<const Value> values)
    : rows_(kRows, Row{.firstColumn = kNoColumn}) {
    for (const Cell cell : cells) {
        Row& row = rows_[cell.row];
        row.firstColumn = std::min(row.firstColumn, cell.column);
        row.lastColumn = std::max(row.lastColumn, cell.column);
    }

    // Each held row takes one more sum than its span of columns: that of none of them.
    uint32_t end = 0;
    for (uint32_t index = 0; index < kRows; ++index) {
        Row& row = rows_[index];
        if (row.firstColumn == kNoColumn) continue;
        heldRows_.push_back(index);
        row.begin = end;
        end += row.lastColumn - row.firstColumn + 2;
    }
    runningSums_.resize(end);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Row& row = rows_[cells[i].row];
        runningSums_[row.begin + cells[i].column - row.firstColumn + 1] += values[i];
    }
    for (const uint32_t index : heldRows_) {
        const Row& row = rows_[index];
        for (uint32_t i = row.begin + 1; i <= row.begin + row.lastColumn - row.firstColumn + 1;
             ++i) {
            runningSums_[i] += runningSums_[i - 1];
        }
    }
}

CapSums::Value CapSums::RowSum(uint32_t index, int64_t first, int64_t last) const {
    const Row& row = rows_[index];
    first = std::max<int64_t>(first, row.firstColumn);
    last = std::min<int64_t>(last, row.lastColumn);
    if (first > last) return {};
    return runningSums_[row.begin + last - row.firstColumn + 1] -
           runningSums_[row.begin + first - row.firstColumn];
}

/// The cells of the row whose centres lie less than the crossing's half width of longitude either
/// side of `longitude`, round the turn if need be.
CapSums::Value CapSums::ColumnsWithin(const Crossing& crossing, double longitude) const {
    const int64_t columns = crossing.columns;
    if (crossing.halfWidth >= std::numbers::pi) return RowSum(crossing.row, 0, columns - 1);
    const double low = (longitude - crossing.halfWidth) * crossing.columnsPerRadian - 0.5;
    const double high = (longitude + crossing.halfWidth) * crossing.columnsPerRadian - 0.5;
    const auto first = int64_t(std::floor(low)) + 1;
    const auto last = int64_t(std::ceil(high)) - 1;
    if (last - first + 1 >= columns) return RowSum(crossing.row, 0, columns - 1);
    if (last < first) return {};
    // Less than a half turn either side of a longitude within the turn.
    const int64_t from = first < 0 ? first + columns : first >= columns ? first - columns : first;
    const int64_t to = from + (last - first);
    if (to < columns) return RowSum(crossing.row, from, to);
    Value sum = RowSum(crossing.row, from, columns - 1);
    return sum += RowSum(crossing.row, 0, to - columns);
}

/// Which held rows a cap of `radians` about a cell's centre in `row` crosses, and how widely: the
/// same for every cell of the row.
std::vector<CapSums::Crossing> CapSums::CrossingsOf(uint32_t row, double radians) const {
    const double polar = Latitude(row);
    const double cosine = std::cos(radians);
    // Only rows less than the cap's radius away along the meridian can hold any of it.
    const auto firstRow = uint32_t(std::max(0.0, (polar - radians) / kRowHeight));
    const auto lastRow = uint32_t(std::min<double>(kRows - 1, (polar + radians) / kRowHeight));
    std::vector<Crossing> crossings;
    for (auto held = std::ranges::lower_bound(heldRows_, firstRow);
         held != heldRows_.end() && *held <= lastRow; ++held) {
        // Where the cap's edge crosses the row, by the spherical law of cosines.
        const double heldPolar = Latitude(*held);
        const double crossing = (cosine - std::cos(polar) * std::cos(heldPolar)) /
                                (std::sin(polar) * std::sin(heldPolar));
        if (crossing >= 1) continue;
        const int64_t columns = ColumnsOf(*held);
        crossings.push_back({.row = *held,
                             .columns = columns,
                             .columnsPerRadian = columns / kTurn,
                             .halfWidth = crossing < -1 ? kTurn : std::acos(crossing)});
    }
    return crossings;
}

std::vector<CapSums::Value> CapSums::Within(std::span<const Cell> centres, double radians) const {
    // Cells of one row share their crossings, so the rows are taken in turn. Within one, the caps
    // of its cells in order cross each held row in order, and read its sums from left to right.
    std::vector<uint32_t> order(centres.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::sort(order, {},
                      [&](uint32_t i) { return std::pair(centres[i].row, centres[i].column); });

    std::vector<Value> sums(centres.size());
    for (auto first = order.begin(); first != order.end();) {
        const uint32_t row = centres[*first].row;
        const auto end =
            std::find_if(first, order.end(), [&](uint32_t i) { return centres[i].row != row; });
        const double width = ColumnWidth(row);
        for (const Crossing& crossing : CrossingsOf(row, radians)) {
            for (auto i = first; i != end; ++i) {
                sums[*i] += ColumnsWithin(crossing, (centres[*i].column + 0.5) * width);
            }
        }
        first = end;
    }
    return sums;
}

}  // namespace voxtrel
