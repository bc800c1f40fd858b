#include "editor/library/folders/FolderBrowser.h"

#include "editor/library/common/BrowserStyle.h"
#include "editor/library/folders/FolderObject.h"
#include "ui/kx/controls/KXBrowserSearch.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

constexpr int kDiskWatchMs = 1000;

}  // namespace

FolderBrowser::FolderBrowser(KXObject* parent, const LibraryPaths& library)
    : ScrollArea(parent, kTreeBackground), tree_(library) {
    CreateCanvas();
    AddGlobalInputHook();
    diskWatch_.Start(kDiskWatchMs);
}

std::string FolderBrowser::GetCurrentPath() const {
    return tree_.GetSelected() ? tree_.GetSelected()->path : std::string();
}

void FolderBrowser::RebuildRoots() {
    tree_.RebuildRoots();
    RebuildRows();
}

void FolderBrowser::RebuildRows() {
    const KXRedrawFreeze freeze(*this);
    GetCanvas()->DeleteChildren();
    for (FolderNode* node : tree_.ListRows()) {
        CreateChild<FolderObject>(GetCanvas(), tree_, *node)
            ->SetClickCallback([this, node](KXMouse code) { OnRowClick(*node, code); });
    }
    LayoutRows();
}

void FolderBrowser::LayoutRows() {
    int y = 0;
    for (FolderObject* row : GetItems<FolderObject>()) {
        row->SetPosition({0, y});
        row->SetSize({GetViewportSize().x, FolderObject::kHeight});
        y += FolderObject::kHeight;
    }
    SetContentHeight(y);
}

void FolderBrowser::SelectPath(std::string_view path, std::string_view rootName) {
    tree_.SelectPath(path, rootName);
    RebuildRows();
    for (const FolderObject* row : GetItems<FolderObject>()) {
        if (&row->GetNode() != tree_.GetSelected()) continue;
        ScrollTo(GetSize().y / 2 - FolderObject::kHeight / 2 - row->GetPosition().y);
    }
    Notify(KXPhase::Change);
}

void FolderBrowser::SelectByUser(FolderNode& node) {
    Notify(KXPhase::Begin);
    tree_.Select(&node);
    Notify(KXPhase::End);
}

void FolderBrowser::OnRowClick(FolderNode& node, KXMouse code) {
    if (code == KXMouse::RightUp) return ShowRowMenu(node);
    if (code != KXMouse::LeftUp) return;
    if (&node == tree_.GetSelected()) {
        tree_.ToggleSelectionCollapsed();
    } else {
        SelectByUser(node);
    }
    RebuildRows();
    // The row that had the focus is gone.
    GetCanvas()->SetFocus();
}

void FolderBrowser::OnTimer(int) {
    // An item's menu, or a dialog that it opened, may still use the item that a new listing would
    // delete; the next tick looks again.
    if (!IsVisible() || !IsEnabled() || KXPopupMenu::IsOpen()) return;
    const std::string listed = GetCurrentPath();
    const FolderTree::DiskChanges changes = tree_.RefreshFromDisk();
    if (changes.rows) RebuildRows();
    // The owner lists the folder that took the place of one that has gone, or the listed one
    // anew when its items have changed; but not in the midst of a search, whose finds it shows.
    const bool isRelisted = changes.items && tree_.GetFilter().empty();
    if (GetCurrentPath() != listed || isRelisted) Notify(KXPhase::Change);
}

void FolderBrowser::OnSize() {
    LayoutRows();
}

void FolderBrowser::OnGlobalInput(KXInputEvent& event) {
    const bool isEscape = event.code == KXInput::KeyUp && event.value == key::kEscape;
    if (isEscape && searchBar_ && GetCanvas()->HasFocus()) searchBar_->GetBox().Clear();
}

}  // namespace voxtrel
