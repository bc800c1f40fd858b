#include "editor/scenetree/rows/SceneDragWindow.h"

#include <algorithm>
#include <ranges>

#include "editor/scenetree/rows/SceneSlot.h"

namespace voxtrel {
namespace {

constexpr int kOpacity = 127;
constexpr KXPoint kFirstSize(20, 20), kCellSize(32, 22);
constexpr int kGapToCursor = 15, kIconTop = 2;

/// Asks its row for the picture at each paint, since a thumbnail may be replaced meanwhile.
class BitmapPanel final : public KXPanel {
public:
    BitmapPanel(KXObject* parent, KXPoint position, SceneSlot& row)
        : KXPanel(parent, position, row.GetDragImage().size), row_(&row) {}

private:
    void OnPaint(KXPaintContext& context) override {
        if (row_) row_->GetDragImage().Draw(context, {});
    }

    KXRef<SceneSlot> row_;
};

int GetIndent(const SceneSlot* row) {
    return row->GetKey().GetIndent();
}

}  // namespace

SceneDragWindow::SceneDragWindow(KXObject* owner, int pressY)
    : KXWindow(owner, {}, kFirstSize, "", kPopup | kTopmost), pressY_(pressY) {
    MakePassive();
    SetOpacity(kOpacity);
}

void SceneDragWindow::SetRows(std::span<SceneSlot* const> rows) {
    if (rows.empty()) return Hide();
    if (!std::ranges::equal(rows, shown_, {}, &SceneSlot::GetKey)) Arrange(rows);
    // Taken afresh each time, since the tree scrolls under a drag that nears its edge: the picture
    // stays level with its rows.
    const auto screenTop = [](const SceneSlot* row) { return row->ClientToScreen({}).y; };
    const int top = std::ranges::min(rows | std::views::transform(screenTop)) + kIconTop;
    SetPosition(GetScreenCursor() + KXPoint(kGapToCursor, top - pressY_));
    if (!IsVisible()) Show(true);
}

void SceneDragWindow::Arrange(std::span<SceneSlot* const> rows) {
    DeleteChildren();
    shown_.clear();
    const auto [leftmost, rightmost] = std::ranges::minmax(rows, {}, GetIndent);
    const KXPoint corner(GetIndent(leftmost), rows.front()->GetPosition().y);
    SetSize(KXPoint(GetIndent(rightmost), rows.back()->GetPosition().y) - corner + kCellSize);
    for (SceneSlot* row : rows) {
        CreateChild<BitmapPanel>(this, KXPoint(GetIndent(row), row->GetPosition().y) - corner,
                                 *row);
        shown_.push_back(row->GetKey());
    }
    Redraw();
}

}  // namespace voxtrel
