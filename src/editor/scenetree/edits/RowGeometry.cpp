/*
 * Turns a flat list of rows into pixel positions and answers which row a point hits and where a
 * drop line goes. The place of a row in the list, times the row pitch, is its top, so nothing is
 * measured. Model rows are also kept apart with their tops, and the searches for a nearest,
 * previous or next model skip mesh and material rows that way. The insertion line builds on those
 * searches.
 */
#include "editor/scenetree/edits/RowGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace voxtrel {
namespace {

constexpr int kLineLiftAtTopLevel = 4, kLineLiftInFolder = 2;

}  // namespace

RowGeometry::RowGeometry(std::vector<RowKey> rows, KXPoint contentSize)
    : rows_(std::move(rows)), size_(contentSize) {
    // Tops rise along modelRows_ because the list is walked in order. Both binary searches below
    // depend on that.
    for (int i = 0; i < std::ssize(rows_); ++i) {
        if (rows_[i].IsModel()) modelRows_.push_back({rows_[i].model, i * kTreeRowPitch});
    }
}

std::optional<size_t> RowGeometry::FindRowAt(KXPoint point) const {
    // A negative y has to go before the division, since its result becomes an unsigned place. With
    // a pitch of 25, y 49 gives row 1 and y 50 gives row 2.
    if (point.x < 0 || point.x > size_.x || point.y < 0) return std::nullopt;
    const size_t place = point.y / kTreeRowPitch;
    return place < rows_.size() ? std::optional(place) : std::nullopt;
}

PlacedRow RowGeometry::FindModelRowAt(KXPoint point) const {
    const std::optional<size_t> place = FindRowAt(point);
    if (!place || !rows_[*place].IsModel()) return {};
    return {rows_[*place].model, int(*place) * kTreeRowPitch};
}

PlacedRow RowGeometry::FindFolderRowAt(KXPoint point) const {
    const PlacedRow row = FindModelRowAt(point);
    return row && row.model->IsGroupFolder() ? row : PlacedRow{};
}

PlacedRow RowGeometry::FindModelRowAtOrAbove(KXPoint point) const {
    const auto below = std::ranges::upper_bound(modelRows_, point.y, {}, &PlacedRow::top);
    return below == modelRows_.begin() ? PlacedRow{} : below[-1];
}

PlacedRow RowGeometry::FindNearestModelRow(int y) const {
    if (modelRows_.empty()) return {};
    // On a tie the upper row wins: with tops 0 and 50, y 25 gives the row at 0.
    return std::ranges::min(modelRows_, {},
                            [&](const PlacedRow& row) { return std::abs(row.top - y); });
}

PlacedRow RowGeometry::FindNextModelRowBelow(int y) const {
    const auto below = std::ranges::upper_bound(modelRows_, y, {}, &PlacedRow::top);
    return below == modelRows_.end() ? PlacedRow{.top = size_.y} : *below;
}

bool RowGeometry::IsNearerThanEnd(const PlacedRow& row, int y) const {
    return std::abs(row.top - y) < std::abs(size_.y - y);
}

std::optional<InsertionLine> RowGeometry::FindInsertionLine(KXPoint point,
                                                            const SceneModel& dragged) const {
    const PlacedRow nearest = FindNearestModelRow(point.y);
    if (!nearest) return std::nullopt;
    const int edge = IsNearerThanEnd(nearest, point.y) ? nearest.top : size_.y - kTreeRowHeight;
    return InsertionLine{
        .y = edge - (nearest.model->parent ? kLineLiftInFolder : kLineLiftAtTopLevel),
        .leavesFolder = point.y > size_.y || LeavesFolder(point, dragged),
    };
}

/// The edge below a folder's last row is also the one above the row after the folder. The side of
/// it that the pointer is on tells them apart.
bool RowGeometry::LeavesFolder(KXPoint point, const SceneModel& dragged) const {
    if (!dragged.parent) return false;
    // The tree shows children last first, so the front child has the lowest row among its
    // siblings.
    const SceneModel* lastShown = dragged.parent->children.front().get();
    const auto lastRow = std::ranges::find(modelRows_, lastShown, &PlacedRow::model);
    if (lastRow == modelRows_.end()) return false;

    const SceneModel* nearest = FindNearestModelRow(point.y).model;
    return nearest == FindNextModelRowBelow(lastRow->top).model &&
           FindModelRowAtOrAbove(point).model != lastShown && !IsInSubtree(nearest, &dragged);
}

}  // namespace voxtrel
