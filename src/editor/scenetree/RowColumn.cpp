/*
 * Keeps a row object for each entry of the scene tree, stacked in a content panel that scrolls
 * inside a viewport. A rebuild lists the keys for the scene and view mode, matches them with the
 * present rows, lays these out and then applies a selection that was left waiting. From then on a
 * place in the key list and the same place in rows_ mean the same row, which highlighting and hit
 * tests rely on.
 */
#include "editor/scenetree/RowColumn.h"

#include <algorithm>
#include <map>

#include "editor/context/panes/PropertyPane.h"
#include "editor/scenetree/SceneWindow.h"
#include "editor/scenetree/rows/MaterialSlotRow.h"
#include "editor/scenetree/rows/MeshSlot.h"
#include "editor/scenetree/rows/ModelSlot.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/panes/KXScrollBar.h"

namespace voxtrel {
namespace {

constexpr KXColor kBackground{10, 11, 11};

std::vector<RowKey> GetKeys(const std::vector<SceneSlot*>& rows) {
    std::vector<RowKey> keys(rows.size());
    std::ranges::transform(rows, keys.begin(), &SceneSlot::GetKey);
    return keys;
}

}  // namespace

// Asks the same of each parent until it reaches a KXWindow, so the panel must sit inside one. With
// the pointer on a row at y 250 in a viewport 200 high, the row passes and the viewport fails, so
// the answer is false.
bool IsCursorOver(const KXObject& panel) {
    if (!panel.IsVisible() || !panel.GetClientRect().Contains(panel.GetCursorPosition())) {
        return false;
    }
    return dynamic_cast<const KXWindow*>(&panel) || IsCursorOver(*panel.GetParent());
}

// content_ is made from viewport_ and scrollBar_ from content_, so the three fields must keep
// their order of declaration.
RowColumn::RowColumn(KXObject* parent, SceneWindow& tree)
    : KXPanel(parent),
      tree_(tree),
      viewport_(CreateChild<KXPanel>(this)),
      content_(CreateChild<KXPanel>(viewport_)),
      scrollBar_(CreateChild<KXScrollBar>(this, content_)) {
    viewport_->SetBackgroundColor(kBackground);
    content_->SetBackgroundColor(kBackground);
    SetLayout(KXLayout::Row().AddControl(viewport_, /*stretch=*/true).AddControl(scrollBar_));
}

void RowColumn::SetBackgroundCallback(const ClickCallback& callback) {
    // Both panels need it: content_ may be shorter than the viewport, and the area below it then
    // belongs to viewport_.
    viewport_->SetClickCallback(callback);
    content_->SetClickCallback(callback);
}

// Building

void RowColumn::RebuildRows(bool recreateAll) {
    const KXRedrawFreeze freeze(*this);
    const std::vector<RowKey> keys = ListRows(tree_.GetEditor().GetScene(), tree_.GetViewMode());
    MatchRows(keys, recreateAll);
    LayOutRows();
    // The waiting selection is taken out before it is applied, so one rebuild uses it and the next
    // does not.
    if (const auto selection = std::exchange(pendingSelection_, {})) Highlight(keys, *selection);
}

SceneSlot* RowColumn::CreateRow(const RowKey& key) {
    if (key.IsModel()) return CreateChild<ModelSlot>(content_, tree_, key);
    if (key.IsMesh()) return CreateChild<MeshSlot>(content_, tree_, key);
    return CreateChild<MaterialSlotRow>(content_, tree_, key);
}

/// A row that stays keeps its highlight, its focus and its hold on the mouse.
void RowColumn::MatchRows(const std::vector<RowKey>& keys, bool recreateAll) {
    std::map<RowKey, SceneSlot*> unused;
    for (SceneSlot* row : std::exchange(rows_, {})) unused[row->GetKey()] = row;

    content_->ClearLayout();
    content_->SetSize({viewport_->GetSize().x, content_->GetSize().y});
    for (const RowKey& key : keys) {
        // With recreateAll the node handle is empty and a new row is made. Otherwise extract takes
        // the old row out of the map: from rows A, B, C and keys A, C, D, it keeps A and C,
        // creates D and leaves B to be deleted below.
        const auto kept = recreateAll ? decltype(unused)::node_type() : unused.extract(key);
        rows_.push_back(kept ? kept.mapped() : CreateRow(key));
    }
    for (const auto& [key, row] : unused) row->Delete();
}

void RowColumn::LayOutRows() {
    KXLayout column = KXLayout::Column();
    for (SceneSlot* row : rows_) {
        // The gap goes between rows, not above the first: three rows get two gaps.
        if (row != rows_.front()) column.AddSpace(kTreeRowGap);
        column.AddControl(row);
        row->UpdateLayout();
    }
    content_->SetLayout(column);
    // The spare room is for drops below the last row.
    SetContentHeight(column.GetMinSize().y + kTreeRowHeight);
}

void RowColumn::OnSize() {
    // The constructor gives content_ no layout, so a resize before the first rebuild leaves its
    // height alone.
    if (const KXLayout* column = content_->GetLayout()) {
        SetContentHeight(std::max(column->GetMinSize().y - 1, 0));
    }
}

void RowColumn::SetContentHeight(int height) {
    // Read before the resize and handed back to the scroll bar after it, so that a new height does
    // not lose the place in the list.
    const int offset = content_->GetScrollOffset();
    content_->SetSize({viewport_->GetSize().x, height});
    scrollBar_->ScrollTo(offset);
}

// The highlight

void RowColumn::Highlight(const std::vector<RowKey>& keys, const SelectionSet& selection) {
    const std::vector<size_t> places = FindSelectedRows(keys, selection);
    // Runs even when the selection matches no row: the old highlight goes, and the property pane
    // stays as it is.
    SelectOnlyRow(nullptr);
    if (places.empty()) return;
    for (const size_t place : places) rows_[place]->SetSelected(true);
    ScrollSelectionIntoView();
    ShowProperties(keys[places.front()], selection);
}

void RowColumn::ShowProperties(const RowKey& row, const SelectionSet& selection) {
    PropertyPane& properties = tree_.GetEditor().GetPropertyEditor();
    if (row.IsMaterial()) {
        properties.ShowMaterial(row.model, row.FindMaterial(), row.slot);
    } else if (row.IsModel() || selection.CountSelected() > 1) {
        properties.ShowModel(selection.GetSingleItem());
    } else if (properties.GetEditedObject().mesh != row.FindMesh()) {
        // A mesh that is already being edited is not shown again, so a rebuild does not reload it.
        properties.ShowMesh(row.FindMesh(), row.model);
    }
}

std::vector<SceneSlot*> RowColumn::GetSelectedRows() const {
    std::vector<SceneSlot*> selected;
    std::ranges::copy_if(rows_, std::back_inserter(selected), &SceneSlot::IsSelected);
    return selected;
}

std::vector<RowKey> RowColumn::GetSelectedKeys() const {
    return GetKeys(GetSelectedRows());
}

// A click also overtakes a selection that is still waiting for its rebuild.

void RowColumn::SelectRow(SceneSlot& row) {
    pendingSelection_.reset();
    row.SetSelected(true);
    ScrollSelectionIntoView();
}

void RowColumn::DeselectRow(SceneSlot& row) {
    pendingSelection_.reset();
    row.SetSelected(false);
}

void RowColumn::SelectOnlyRow(SceneSlot* row) {
    for (SceneSlot* other : rows_) other->SetSelected(false);
    if (row) SelectRow(*row);
}

SceneSlot* RowColumn::FindNextRow(bool up, bool modelRowsOnly) const {
    // Both directions start from the topmost highlighted row: with rows 1 and 3 highlighted, down
    // tries 2 first. The index is signed, so up from row 0 gives -1 and ends the loop.
    const auto first = std::ranges::find_if(rows_, &SceneSlot::IsSelected);
    if (first == rows_.end()) return nullptr;
    const int step = up ? -1 : 1;
    for (auto i = first - rows_.begin() + step; i >= 0 && i < std::ssize(rows_); i += step) {
        if (!modelRowsOnly || rows_[i]->GetKey().IsModel()) return rows_[i];
    }
    return nullptr;
}

void RowColumn::ScrollSelectionIntoView() {
    // Negative above the viewport, positive below it, 0 in full view. With rows 20 high in a
    // viewport of 200, a top of -15 gives -15, a top of 190 gives 10.
    const auto distanceOutside = [this](const SceneSlot* row) {
        const int top = row->GetPosition().y;
        return top < 0 ? top : std::max(top + kTreeRowHeight - viewport_->GetSize().y, 0);
    };
    const std::vector<SceneSlot*> selected = GetSelectedRows();
    // One highlighted row in full view is enough to leave the list where it is.
    if (selected.empty() || !std::ranges::all_of(selected, distanceOutside)) return;
    scrollBar_->ScrollTo(content_->GetScrollOffset() - distanceOutside(selected.front()));
}

// Drags

RowGeometry RowColumn::GetGeometry() const {
    return {GetKeys(rows_), content_->GetSize()};
}

SceneSlot* RowColumn::FindRowAtCursor() const {
    // Rows reach beyond the viewport, so without this test the geometry would also find one that
    // is scrolled out of view.
    if (!IsCursorOver(*viewport_)) return nullptr;
    const std::optional<size_t> place = GetGeometry().FindRowAt(content_->GetContentCursor());
    return place ? rows_[*place] : nullptr;
}

void RowColumn::ClearDropHighlights() {
    for (SceneSlot* row : rows_) row->SetDropHighlight(false);
}

}  // namespace voxtrel
