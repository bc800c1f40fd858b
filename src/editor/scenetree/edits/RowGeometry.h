#pragma once

#include <optional>
#include <vector>

#include "editor/scenetree/edits/RowList.h"

namespace voxtrel {

/// A model row and where it is. False for none.
struct PlacedRow {
    SceneModel* model = nullptr;
    int top = 0;

    explicit operator bool() const { return model != nullptr; }
};

/// The line that shows where dragged rows would land.
struct InsertionLine {
    int y = 0;
    bool leavesFolder = false;  ///< Or goes below all rows.
};

/// Where the rows are, in the coordinates of their container, which scrolling does not change.
class RowGeometry {
public:
    RowGeometry(std::vector<RowKey> rows, KXPoint contentSize);

    int GetContentHeight() const { return size_.y; }

    /// The place in the list of the row that holds the point. The gap below a row counts as its
    /// own.
    std::optional<size_t> FindRowAt(KXPoint point) const;
    PlacedRow FindModelRowAt(KXPoint point) const;
    PlacedRow FindFolderRowAt(KXPoint point) const;
    PlacedRow FindModelRowAtOrAbove(KXPoint point) const;
    /// The one whose top edge is nearest.
    PlacedRow FindNearestModelRow(int y) const;
    /// The first whose top is greater than `y`; else none, with the content's height as its top.
    PlacedRow FindNextModelRowBelow(int y) const;

    /// Whether the row's top edge is nearer to `y` than the end of the content is.
    bool IsNearerThanEnd(const PlacedRow& row, int y) const;

    /// Nothing when there are no rows.
    std::optional<InsertionLine> FindInsertionLine(KXPoint point, const SceneModel& dragged) const;

private:
    bool LeavesFolder(KXPoint point, const SceneModel& dragged) const;

    std::vector<RowKey> rows_;
    std::vector<PlacedRow> modelRows_;
    KXPoint size_;
};

}  // namespace voxtrel
