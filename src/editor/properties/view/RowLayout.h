#pragma once

/// Where the rows of a page lie. Its controls, its painting and its hit tests all go by this.

#include <vector>

#include "editor/properties/pages/ControlDescriptor.h"

namespace voxtrel {

inline constexpr int kRowHeight = 23;
inline constexpr int kHeaderHeight = 28;

struct RowBand {
    int top = 0;
    int height = 0;
    int next = 0;  ///< Where the following row, or the gap above the following header, begins.
};

inline std::vector<RowBand> LayOutRows(ControlSpan rows) {
    constexpr int kGapAboveHeader = 6, kGapBelowHeader = 3;
    std::vector<RowBand> bands;
    int y = 0;
    for (const ControlDescriptor& row : rows) {
        if (row.IsHeader()) {
            if (y > 0) y += kGapAboveHeader;
            bands.push_back({y, kHeaderHeight, y + kHeaderHeight + kGapBelowHeader});
        } else {
            bands.push_back({y, kRowHeight, y + kRowHeight});
        }
        y = bands.back().next;
    }
    return bands;
}

}  // namespace voxtrel
