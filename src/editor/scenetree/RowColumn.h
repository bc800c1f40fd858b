#pragma once

#include <optional>
#include <vector>

#include "editor/scenetree/edits/RowGeometry.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class KXScrollBar;
class SceneSlot;
class SceneWindow;

/// The scrolling part of the scene tree: its rows, and which of them are highlighted.
class RowColumn final : public KXPanel {
public:
    RowColumn(KXObject* parent, SceneWindow& tree);

    /// Hears the clicks that no row takes.
    void SetBackgroundCallback(const ClickCallback& callback);

    /// What the next rebuild highlights, in place of the rows that are highlighted now.
    void SetSelection(const SelectionSet& selection) { pendingSelection_ = selection; }
    void RebuildRows(bool recreateAll);

    /// From the top down. A rebuild may delete them.
    const std::vector<SceneSlot*>& GetRowsByPosition() const { return rows_; }
    std::vector<SceneSlot*> GetSelectedRows() const;
    std::vector<RowKey> GetSelectedKeys() const;

    // These change the highlight alone, not the editor's selection.
    void SelectRow(SceneSlot& row);
    void DeselectRow(SceneSlot& row);
    /// Null highlights none.
    void SelectOnlyRow(SceneSlot* row);

    /// The row after or before the first highlighted one; null when there is none.
    SceneSlot* FindNextRow(bool up, bool modelRowsOnly) const;
    void ScrollSelectionIntoView();

    RowGeometry GetGeometry() const;
    /// Null also when that part of the row is scrolled out of view.
    SceneSlot* FindRowAtCursor() const;
    void ClearDropHighlights();

    /// The parent of the rows. Its scroll offset is the tree's.
    KXPanel& GetContent() const { return *content_; }
    KXScrollBar& GetScrollBar() const { return *scrollBar_; }

private:
    void OnSize() override;

    SceneSlot* CreateRow(const RowKey& key);
    void MatchRows(const std::vector<RowKey>& keys, bool recreateAll);
    void LayOutRows();
    void SetContentHeight(int height);
    void Highlight(const std::vector<RowKey>& keys, const SelectionSet& selection);
    void ShowProperties(const RowKey& row, const SelectionSet& selection);

    SceneWindow& tree_;
    KXPanel* const viewport_;
    KXPanel* const content_;
    KXScrollBar* const scrollBar_;
    std::vector<SceneSlot*> rows_;
    std::optional<SelectionSet> pendingSelection_;
};

/// Whether the pointer is on a part of the panel that its parents neither hide nor cut off.
bool IsCursorOver(const KXObject& panel);

}  // namespace voxtrel
