/*
 * Carries a row drag from the press to the drop. Arm records the pressed row, and from then on the
 * tracking calls show a picture of the highlighted rows and mark a target. Model rows are followed
 * by a timer, so the list goes on scrolling while the pointer rests; material rows are followed at
 * the tracking call itself. Both ends note the state they need, let Cancel clear it, and then run
 * the command.
 */
#include "editor/scenetree/RowDrag.h"

#include "editor/scenetree/RowColumn.h"
#include "editor/scenetree/commands/SlotCommands.h"
#include "editor/scenetree/commands/TreeCommands.h"
#include "editor/scenetree/rows/SceneDragWindow.h"
#include "editor/scenetree/rows/SceneSlot.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/panes/KXScrollBar.h"

namespace voxtrel {
namespace {

constexpr int kStartDistance = 5;
constexpr int kTickMs = 50;
// One step of 16 per 50 ms tick makes about 320 pixels a second.
constexpr int kScrollZone = 10, kScrollPerTick = 16;
// The upper three quarters of a folder row mean a drop into the folder, 15 pixels of a row 20
// high. The rest is left for the line between rows.
constexpr int kFolderZone = kTreeRowHeight * 3 / 4;
constexpr int kLineHeight = 4;
constexpr KXColor kLeavingColor{180, 50, 35};

}  // namespace

RowDrag::RowDrag(KXObject& pane, EditorContext& editor, RowColumn& rows, KXButton& folderButton)
    : pane_(pane), editor_(editor), rows_(rows), folderButton_(folderButton), timer_(&pane, 0) {}

void RowDrag::Arm(SceneSlot& row) {
    row.CaptureMouse();
    pressedRow_ = &row;
    pressPoint_ = GetScreenCursor();
}

bool RowDrag::IsUnderWay(const SceneSlot& row) const {
    const KXPoint travel = GetScreenCursor() - pressPoint_;
    // The longer axis counts: a travel of (4, 4) is still a click, (5, 0) is a drag. Once the
    // picture is there, going back to the press point does not undo the drag.
    const bool isFar = std::max(std::abs(travel.x), std::abs(travel.y)) >= kStartDistance;
    return pressedRow_ == &row && (picture_ || isFar);
}

void RowDrag::Cancel(const SceneSlot& row) {
    if (pressedRow_ != &row) return;
    // pressedRow_ is null before the capture goes, so if the release leads to another Cancel, that
    // one returns at the check above.
    std::exchange(pressedRow_, nullptr)->ReleaseMouseCapture();
    timer_.Stop();
    SetTarget(nullptr);
    folderButton_.SetHovered(false);
    if (picture_) picture_->Delete();
    if (line_) line_->Delete();
}

void RowDrag::ShowPicture() {
    if (!picture_) picture_ = CreateChild<SceneDragWindow>(&editor_.GetWindow(), pressPoint_.y);
    picture_->SetRows(rows_.GetSelectedRows());
}

void RowDrag::SetTarget(SceneSlot* row) {
    // The old target loses its highlight only when the target changes, so repeated calls for one
    // row leave it lit.
    if (target_ && target_.Get() != row) target_->SetDropHighlight(false);
    target_ = row;
    if (row) row->SetDropHighlight(true);
}

// Model rows

void RowDrag::TrackModelRowDrag() {
    ShowPicture();
    timer_.Start(kTickMs);
}

bool RowDrag::EndModelRowDrag(const SceneSlot& row) {
    // Noted before Cancel, which clears pressedRow_ and deletes the picture.
    const bool wasDragged = pressedRow_ == &row && picture_;
    Cancel(row);
    if (!wasDragged) return false;

    const std::vector<SceneModel*> items = CollectOutermostItems(rows_.GetSelectedKeys());
    TreeCommands commands(editor_);
    if (IsCursorOver(folderButton_)) {
        commands.GroupIntoNewFolder(items, /*takePlacement=*/IsKeyDown(key::kAlt));
    } else {
        commands.MoveModelRows(items, rows_.GetGeometry(), rows_.GetContent().GetContentCursor());
    }
    return true;
}

void RowDrag::Tick() {
    // A tick that comes after Cancel has nothing to follow.
    if (!pressedRow_) return;
    const bool groups = IsCursorOver(folderButton_);
    folderButton_.SetHovered(groups);
    if (groups) {
        SetTarget(nullptr);
        return HideLine();
    }
    // Scrolls before the geometry and the pointer are read, so both fit the new offset.
    ScrollNearEdges();

    const RowGeometry geometry = rows_.GetGeometry();
    const KXPoint cursor = rows_.GetContent().GetContentCursor();
    const PlacedRow folder = geometry.FindFolderRowAt(cursor);
    if (folder && cursor.y - folder.top < kFolderZone) {
        SetTarget(rows_.GetRowsByPosition()[*geometry.FindRowAt(cursor)]);
        return HideLine();
    }
    SetTarget(nullptr);
    if (const auto line = geometry.FindInsertionLine(cursor, *pressedRow_->GetKey().model)) {
        ShowLine(*line);
    }
}

void RowDrag::ScrollNearEdges() {
    const int y = pane_.GetCursorPosition().y;
    // Measured in the whole pane, and a pointer outside it counts too: in a pane 300 high, y -40
    // scrolls like y 5, and y 340 like y 295.
    if (y < kScrollZone) {
        rows_.GetScrollBar().ScrollBy(kScrollPerTick);
    } else if (y > pane_.GetSize().y - kScrollZone) {
        rows_.GetScrollBar().ScrollBy(-kScrollPerTick);
    }
}

void RowDrag::ShowLine(const InsertionLine& line) {
    const KXPanel& content = rows_.GetContent();
    // From content to view: a line at 120 with the offset at -100 comes to 20, one at 60 would
    // come to -40 and is held at 0.
    const int y = std::max(line.y + content.GetScrollOffset(), 0);
    if (y > rows_.GetSize().y) return HideLine();

    if (!line_) {
        line_ = CreateChild<KXWindow>(&editor_.GetWindow(), KXPoint(),
                                      KXPoint(content.GetSize().x, kLineHeight), "",
                                      KXWindow::kPopup | KXWindow::kTopmost);
        line_->MakePassive();
    }
    line_->SetBackgroundColor(line.leavesFolder ? kLeavingColor : kDropColor);
    line_->SetPosition(content.ClientToScreen({0, y}));
    if (!line_->IsVisible()) line_->Show(true);
    line_->Redraw();
}

void RowDrag::HideLine() {
    if (line_) line_->Hide();
}

// Material rows

void RowDrag::TrackMaterialRowDrag() {
    ShowPicture();
    SceneSlot* row = rows_.FindRowAtCursor();
    SetTarget(row && row->GetKey().IsMaterial() ? row : nullptr);
}

void RowDrag::EndMaterialRowDrag(const SceneSlot& row) {
    // Read before Cancel, which resets target_. After a plain click it is null, and no material is
    // set.
    const SceneSlot* target = pressedRow_ == &row ? target_.Get() : nullptr;
    Cancel(row);
    const MaterialSlot* source = row.GetKey().FindSlot();
    if (target && source) SlotCommands(editor_).SetMaterial(target->GetKey(), source->material);
}

}  // namespace voxtrel
