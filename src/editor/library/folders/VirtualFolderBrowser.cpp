/*
 * Picks a row's menu by its place in the tree, then changes the tree and rebuilds the rows. A
 * virtual root offers to add a folder from disk, a folder directly below one offers its removal,
 * and a folder under an ordinary root offers to join a virtual root. Ordinary roots and deeper
 * folders of a virtual root have no menu.
 */
#include "editor/library/folders/VirtualFolderBrowser.h"

#include "editor/library/folders/FolderObject.h"
#include "foundation/files/Folders.h"
#include "foundation/files/Paths.h"
#include "ui/kx/dialogs/KXFileDialogs.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {

void VirtualFolderBrowser::ShowRowMenu(FolderNode& node) {
    if (node.IsVirtualRoot()) return OfferExternalFolder(node);
    if (!node.parent) return;
    if (node.parent->IsVirtualRoot()) return OfferRemoval(node);
    if (!node.GetRoot().IsVirtualRoot()) OfferAdding(node);
}

void VirtualFolderBrowser::OfferAdding(const FolderNode& node) {
    const std::vector<FolderNode*> roots = GetTree().GetVirtualRoots();
    if (roots.empty()) return;
    KXPopupMenu menu(this);
    int id = 0;
    for (const FolderNode* root : roots) menu.AddItem(++id, "Add to " + root->name);
    // Ids start at 1 because 0 means that nothing was chosen; choice 2 is thus `roots[1]`.
    if (const int choice = menu.ShowAtCursor()) AddExternalFolder(*roots[choice - 1], node);
}

void VirtualFolderBrowser::OfferExternalFolder(FolderNode& root) {
    if (!OfferOne("Add external folder")) return;
    const std::string folder = BrowseForFolder(this, "Select Folder", GetProductUserFolder());
    if (!folder.empty()) AddExternalFolder(root, MakeDiskFolder(NormalizePath(folder + '/')));
}

void VirtualFolderBrowser::OfferRemoval(const FolderNode& node) {
    if (!OfferOne("Remove from " + node.parent->name)) return;
    // The selection leaves the folder while its nodes still exist, and the owner is told of the
    // new one.
    if (node.Contains(GetTree().GetSelected())) SelectByUser(GetRowAbove(node));
    GetTree().RemoveExternalFolder(node);
    RebuildRows();
}

bool VirtualFolderBrowser::OfferOne(const std::string& text) {
    KXPopupMenu menu(this);
    menu.AddItem(1, text);
    return menu.ShowAtCursor() != 0;
}

void VirtualFolderBrowser::AddExternalFolder(FolderNode& root, const LibraryFolder& folder) {
    if (GetTree().AddExternalFolder(root, folder)) RebuildRows();
}

// Walks the rows down to the first that belongs to `node` and returns the one before it. With rows
// Root, A, B, removing B gives A and removing A gives Root.
FolderNode& VirtualFolderBrowser::GetRowAbove(const FolderNode& node) const {
    FolderNode* above = node.parent;
    for (const FolderObject* row : GetItems<FolderObject>()) {
        if (node.Contains(&row->GetNode())) break;
        above = &row->GetNode();
    }
    return *above;
}

}  // namespace voxtrel
