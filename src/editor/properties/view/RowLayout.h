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

/// `stacked`, where given, holds a flag for each row: its control lies on a line of its own under
/// its label, where the view is too narrow for the two side by side.
inline std::vector<RowBand> LayOutRows(ControlSpan rows, const std::vector<bool>& stacked = {}) {
    constexpr int kGapAboveHeader = 6, kGapBelowHeader = 3;
    std::vector<RowBand> bands;
    int y = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].IsHeader()) {
            if (y > 0) y += kGapAboveHeader;
            bands.push_back({y, kHeaderHeight, y + kHeaderHeight + kGapBelowHeader});
        } else {
            const int height = i < stacked.size() && stacked[i] ? 2 * kRowHeight : kRowHeight;
            bands.push_back({y, height, y + height});
        }
        y = bands.back().next;
    }
    return bands;
}

}  // namespace voxtrel
