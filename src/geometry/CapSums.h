#pragma once

#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "foundation/math/Point.h"

namespace voxtrel {

/// Sums of values held by directions, over caps: all that lie within an angle of a direction.
///
/// The directions are binned into cells on rows of latitude, each row cut into as many cells as
/// keep them about square. A cap takes the cells whose centres it holds, and a row's running sums
/// give all of them that one row holds at once: a cap costs a step for each row of cells that hold
/// anything, whatever the number of directions. The price is that a direction counts by its cell's
/// centre: seen from a cell's centre, it may lie up to `kCellRadius` nearer or farther than it is.
///
/// Built once, then only read; any thread may ask.
class CapSums {
public:
    using Direction = KXMath::Point3<double>;

    struct Value {
        Direction vector;
        double count = 0;

        Value& operator+=(const Value& more) {
            vector += more.vector;
            count += more.count;
            return *this;
        }
        Value operator-(const Value& less) const {
            return {vector - less.vector, count - less.count};
        }
    };

    struct Cell {
        uint32_t row;
        uint32_t column;
        bool operator==(const Cell&) const = default;
    };

    static constexpr uint32_t kRows = 512;
    static constexpr double kRowHeight = std::numbers::pi / kRows;
    /// No point of a cell lies farther from its centre: half the diagonal of a square of the row's
    /// height, and a little for the curve of the sphere (the tests measure every row).
    static constexpr double kCellRadius = kRowHeight * 0.7072;

    /// The cell of a direction of unit length.
    static Cell CellOf(Direction direction);
    static Direction CentreOf(Cell cell);
    static uint32_t ColumnsOf(uint32_t row);

    /// Each of `cells` holds the value beside it; a cell may come more than once.
    CapSums(std::span<const Cell> cells, std::span<const Value> values);

    /// For each of `centres`, the sum held by the cells whose centres lie less than `radians` from
    /// its centre.
    std::vector<Value> Within(std::span<const Cell> centres, double radians) const;

private:
    /// The columns of one row that hold anything, from `firstColumn` to `lastColumn`, with the sums
    /// of those before each at `runningSums[begin + column - firstColumn]`.
    struct Row {
        uint32_t firstColumn = 0;
        uint32_t lastColumn = 0;
        uint32_t begin = 0;
    };

    /// A held row that a cap crosses, and the columns that it holds: those less than `halfWidth` of
    /// longitude either side of its centre's, all of them from a half turn on.
    struct Crossing {
        uint32_t row;
        int64_t columns;
        double columnsPerRadian;
        double halfWidth;
    };

    std::vector<Crossing> CrossingsOf(uint32_t row, double radians) const;
    Value RowSum(uint32_t row, int64_t first, int64_t last) const;
    Value ColumnsWithin(const Crossing& crossing, double longitude) const;

    std::vector<uint32_t> heldRows_;  ///< In order.
    std::vector<Row> rows_;           ///< One for each row.
    std::vector<Value> runningSums_;
};

}  // namespace voxtrel
