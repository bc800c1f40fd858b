#pragma once

#include <string>

#include "editor/library/catalog/FolderTree.h"
#include "editor/library/common/ScrollArea.h"
#include "ui/kx/controls/KXControl.h"
#include "ui/kx/core/KXTimer.h"

namespace voxtrel {

class KXBrowserSearch;

/// Shows a `FolderTree` as rows. It notifies Begin and End around a click on another folder, and
/// Change after `SelectPath`.
class FolderBrowser : public ScrollArea, public KXControl {
public:
    FolderBrowser(KXObject* parent, const LibraryPaths& library);

    /// For setting it up, and for reading. Whoever changes it later calls `RebuildRows`.
    FolderTree& GetTree() { return tree_; }
    const FolderTree& GetTree() const { return tree_; }
    /// Of the selected folder; empty when there is none.
    std::string GetCurrentPath() const;

    /// Escape in the tree then clears that bar.
    void SetSearchBar(KXBrowserSearch* searchBar) { searchBar_ = searchBar; }

    /// Reads the library's folders anew.
    void RebuildRoots();
    /// Counts the items anew.
    void RebuildRows();
    /// Also scrolls the folder's row to the middle.
    void SelectPath(std::string_view path, std::string_view rootName);

protected:
    virtual void ShowRowMenu(FolderNode& /*node*/) {}
    /// Tells the owner, and leaves the rows as they are.
    void SelectByUser(FolderNode& node);

    void OnSize() override;
    void OnGlobalInput(KXInputEvent& event) override;
    void OnTimer(int id) override;

private:
    void OnRowClick(FolderNode& node, KXMouse code);
    void LayoutRows();

    FolderTree tree_;
    KXBrowserSearch* searchBar_ = nullptr;
    /// Brings the rows in line with folders and files that are made or removed on disk meanwhile.
    KXTimer diskWatch_{this, 0};
};

}  // namespace voxtrel
