/*
 * Holds a table whose rows are cells themselves, with a value of their own and a list of further
 * cells. The contents are kept apart from the settings, so that TableData::CopyTo can assign them
 * as a whole and pass the link translation to the settings alone.
 */
#pragma once

#include <utility>
#include <vector>

#include "c4d/customdata/lists/ListSettings.h"
#include "c4d/sets/SegmentBlockArray.h"

namespace c4d {

struct TableCell {
    int32_t id = 0;
    int32_t flags = 0;
    C4DVector vectors[2];
    int32_t numbers[2] = {-1, -1};
    TaggedValue value;

    bool operator==(const TableCell&) const = default;
};

struct TableRow : TableCell {
    std::vector<TableCell> cells;

    bool operator==(const TableRow&) const = default;
};

struct TableContents {
    using PairList = std::vector<std::pair<int32_t, int32_t>>;

    std::vector<TableRow> rows;
    PairList pairLists[2];
    // The defaulted comparison includes this, so tables with equal cells but different counters
    // are unequal.
    int32_t changeCounter = 0;  ///< not stored
    int32_t flags = 0;
    C4DVector vectors[3];
    int32_t numbers[7] = {-1, -1, -1, -1, -1, -1, -1};
    SegmentBlockArray selections[2];

    bool operator==(const TableContents&) const = default;
};

/// Rows of cells. What the numbers mean is up to the parameter that holds the table.
struct TableData {
    static constexpr int32_t kTypeId = 1019660;

    TableContents contents;
    ListSettings settings;

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(TableData& destination, TransArray* links) const;
    bool operator==(const TableData&) const = default;
};

}  // namespace c4d
