/*
 * Builds a tree of folder nodes from registered roots and turns it into rows around a single
 * selection. Roots, file filters and stored external paths are only noted down, so they have to be
 * in place before `RebuildRoots` makes nodes of them. `ListRows` and `Select` each leave a
 * snapshot, in `shownRows_` and `selectedItems_`, and `RefreshFromDisk` compares new readings with
 * both. A rebuild or a refresh can destroy nodes, so pointers to them must not be kept across it.
 */
#include "editor/library/catalog/FolderTree.h"

#include <algorithm>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/text/Text.h"
#include "models/LibraryPaths.h"

namespace voxtrel {
namespace {

constexpr char kPathSeparator = '|';

/// A folder that merely has a root's name hides that root from what lies below it.
bool IsUnderRoot(const FolderNode& folder, const std::string& label) {
    // With the label "Models", Models/cars climbs to the parentless Models and passes.
    // Models/Models/x stops at the inner Models, which has a parent, and fails.
    const FolderNode* node = &folder;
    while (node && node->name != label) node = node->parent;
    return node && !node->parent;
}

bool IsExternalTop(const FolderNode& node) {
    return !IsRelativePath(node.path) && node.GetDepth() <= 1;
}

}  // namespace

LibraryFolder MakeDiskFolder(const std::string& path) {
    return {.name = GetPathLeaf(path), .path = path};
}

// The roots

void FolderTree::AddRoot(std::string label, const std::string& folder) {
    rootFolders_.push_back({.name = std::move(label), .path = folder + '/'});
}

bool FolderTree::AddVirtualRoot(const std::string& name) {
    return externalPaths_.try_emplace(name).second;
}

// `IsItem` compares with a lower-case extension and its dot. The first filter also makes scans
// take in packs, so nodes built before it lack them.
void FolderTree::AddFileFilter(std::string extension, std::string rootLabel) {
    fileFilters_.push_back({std::move(extension), std::move(rootLabel)});
}

void FolderTree::RebuildRoots() {
    Select(nullptr);
    roots_.clear();
    FolderReader reader(library_);
    for (const LibraryFolder& folder : rootFolders_) {
        MakeFolders(library_.GetAbsolutePath(folder.path));
        // Each root takes the selection in turn, so the last one keeps it. `Select` would list the
        // files of every root, so it is called once, at the end.
        selected_ = roots_.emplace_back(std::make_unique<FolderNode>(folder, nullptr)).get();
        ScanSubfolders(*selected_, reader, /*withPacks=*/HasFileFilters());
    }
    // Virtual roots come second because `AddExternalFolderNodes` looks up relative paths in the
    // roots already there. Each joins `roots_` only once it is filled, so it cannot find its own
    // nodes.
    for (const auto& [name, paths] : externalPaths_) {
        auto root = std::make_unique<FolderNode>(LibraryFolder{.name = name}, nullptr);
        AddExternalFolderNodes(*root, reader);
        roots_.push_back(std::move(root));
    }
    Select(selected_);
}

bool FolderTree::RefreshOpenFolders() {
    std::vector<FolderNode*> open;
    for (FolderNode* node = selected_; node; node = node->parent) open.insert(open.begin(), node);

    FolderReader reader(library_);
    const bool withPacks = HasFileFilters();
    for (FolderNode* node : open) {
        if (node->IsVirtualRoot() || node->IsPacked()) continue;
        std::vector<std::string> onDisk;
        for (const LibraryFolder& folder : reader.ListSubfolders(*node)) {
            if (withPacks || !folder.IsPack()) onDisk.push_back(folder.path);
        }
        std::vector<std::string> known;
        for (const auto& child : node->children) known.push_back(child->path);
        if (onDisk == known) continue;

        // What lies below is read anew with it.
        const std::string selectedPath = selected_->path;
        const bool collapsed = selectionCollapsed_;
        // This destroys the nodes further down `open`, perhaps the selected one too, so its path
        // and collapsed state are copied first, and the loop ends with this folder.
        node->children.clear();
        ScanSubfolders(*node, reader, withPacks);
        FolderNode* found = node->FindPath(selectedPath);
        Select(found ? found : node);
        selectionCollapsed_ = found && collapsed;
        return true;
    }
    return false;
}

FolderTree::DiskChanges FolderTree::RefreshFromDisk() {
    const std::string listed = selected_ ? selected_->path : std::string();
    // Both snapshots are copied before they are overwritten: `Select` may replace this one during
    // the refresh, and `ListRows` replaces the rows.
    const std::vector<std::string> itemsBefore = selectedItems_;
    const bool foldersChanged = RefreshOpenFolders();
    const std::vector<ShownRow> rowsBefore = shownRows_;
    ListRows();
    DiskChanges changes{.rows = foldersChanged || shownRows_ != rowsBefore};
    // A folder that took the place of the selected one has just been listed, as it was selected.
    if (selected_ && selected_->path == listed) {
        selectedItems_ = ListItemNames(*selected_);
        changes.items = selectedItems_ != itemsBefore;
    }
    return changes;
}

// The rows

std::vector<FolderNode*> FolderTree::ListRows() {
    FolderReader reader(library_);
    std::vector<FolderNode*> rows;
    for (const auto& root : roots_) AddRows(*root, reader, rows);
    // A folder can empty and fill again while it keeps its place among its siblings.
    shownRows_.clear();
    for (const FolderNode* row : rows) {
        shownRows_.push_back(
            {row->name, row->path, row->itemCount, row->hasVisibleChildren, IsOpen(*row)});
    }
    return rows;
}

void FolderTree::AddRows(FolderNode& node, FolderReader& reader, std::vector<FolderNode*>& rows) {
    // The folder that is listed keeps its row when it has become empty, so the user stays there.
    const bool listed = &node == selected_;
    // `UpdateVisibility` stands first so that it runs for each node visited. Behind another
    // condition it would be skipped for a root or a pack, which would keep an old count.
    if (UpdateVisibility(node, reader) || !node.parent || node.IsPack() || listed)
        rows.push_back(&node);
    if (!IsOpen(node)) return;
    for (const auto& child : node.children) AddRows(*child, reader, rows);
}

// Leaves the count and the arrow in the node. The search stops at the first visible child, so the
// siblings after it may hold older counts until `AddRows` reaches them and calls this again.
bool FolderTree::UpdateVisibility(FolderNode& node, FolderReader& reader) {
    node.itemCount = 0;
    node.hasVisibleChildren = true;
    // Such a folder gets an arrow and a count of zero without a look at its files. Once filter
    // text is set, it is searched like the others.
    if (filterText_.empty() && IsExternalTop(node)) return true;

    if (ToLower(node.name).find(filterText_) != std::string::npos) {
        if (!HasFileFilters()) return true;
        node.itemCount = int(std::ranges::count_if(
            reader.ListFiles(node), [&](const std::string& name) { return IsItem(node, name); }));
    }
    // One is enough, so a click does not list a deep library to its ends.
    // The listed folder has a row of its own even when it is empty, and its parent an arrow.
    node.hasVisibleChildren = std::ranges::any_of(node.children, [&](const auto& child) {
        // A pack in a plain folder counts as visible unread, in step with `AddRows`, which gives
        // packs a row even when they are empty.
        return (child->IsPacked() && !node.IsPacked()) || child->Contains(selected_) ||
               UpdateVisibility(*child, reader);
    });
    return node.hasVisibleChildren || node.itemCount > 0;
}

bool FolderTree::IsItem(const FolderNode& folder, const std::string& fileName) const {
    const std::string extension = GetExtensionLower(fileName);
    return std::ranges::any_of(fileFilters_, [&](const FileFilter& filter) {
        return filter.extension == extension && (filter.rootLabel.empty() || folder.IsPacked() ||
                                                 IsUnderRoot(folder, filter.rootLabel));
    });
}

std::vector<std::string> FolderTree::ListItemNames(const FolderNode& folder) const {
    if (folder.IsVirtualRoot() || folder.IsPacked()) return {};
    std::vector<std::string> names = FolderReader(library_).ListFiles(folder);
    std::erase_if(names, [&](const std::string& name) { return !IsItem(folder, name); });
    return names;
}

// The selection

void FolderTree::Select(FolderNode* node) {
    selected_ = node;
    selectionCollapsed_ = false;
    selectedItems_ = node ? ListItemNames(*node) : std::vector<std::string>();
}

bool FolderTree::IsOpen(const FolderNode& node) const {
    return &node == selected_ ? !selectionCollapsed_ : node.Contains(selected_);
}

void FolderTree::SelectPath(std::string_view path, std::string_view rootName) {
    const std::string folder = GetFolderOfPath(NormalizePath(path));
    // Names alone do not lead to a favourite, nor to a root that is not named after its folder.
    FolderNode* node = folder.empty() ? nullptr : FindPath(folder, rootName);
    // An empty folder path skips the first search and is settled here: `FollowNames` then returns
    // the first root that `rootName` allows.
    if (!node) node = FollowNames(folder, rootName);
    if (!node && !roots_.empty()) node = roots_.back().get();
    Select(node);
}

FolderNode* FolderTree::FindPath(std::string_view path, std::string_view rootName) const {
    for (const auto& root : roots_) {
        if (!rootName.empty() && root->name != rootName) continue;
        if (FolderNode* node = root->FindPath(path)) return node;
    }
    return nullptr;
}

/// The components that one root has taken are not offered to the next.
FolderNode* FolderTree::FollowNames(std::string_view path, std::string_view rootName) const {
    // Says whether a component may still stand for a root itself. Take "Models/cars/" with the
    // roots Models, which lacks cars, and Extra, which has it: Models takes the first component
    // and fails on the second, so Extra starts at "cars/" and returns its own child.
    bool rootPending = true;
    for (const auto& root : roots_) {
        if (!rootName.empty() && root->name != rootName) continue;
        FolderNode* node = root.get();
        while (node && !path.empty()) {
            const std::string_view name = path.substr(0, path.find('/'));
            if (rootPending && (name == root->name || !rootName.empty())) {
                rootPending = false;
            } else {
                node = node->FindChild(name);
            }
            // The "/" goes along with the name, so each component needs one after it. A name that
            // was not found stays in place for the next root.
            if (node) path.remove_prefix(name.size() + 1);
        }
        if (node) return node;
    }
    return nullptr;
}

// The folders of virtual roots

std::vector<FolderNode*> FolderTree::GetVirtualRoots() const {
    std::vector<FolderNode*> found;
    for (const auto& root : roots_) {
        if (root->IsVirtualRoot()) found.push_back(root.get());
    }
    return found;
}

bool FolderTree::AddExternalFolder(FolderNode& root, LibraryFolder folder) {
    folder.path = library_.GetRelativePath(folder.path);
    if (!ListExternalPath(root.name, folder.path)) return false;
    FolderReader reader(library_);
    AddExternalFolderNode(root, std::move(folder), reader);
    return true;
}

void FolderTree::RemoveExternalFolder(const FolderNode& node) {
    std::erase(externalPaths_.at(node.parent->name), node.path);
    RemoveFolderNode(node);
}

std::string FolderTree::GetExternalFolders(const std::string& rootName) const {
    const auto found = externalPaths_.find(rootName);
    if (found == externalPaths_.end()) return {};
    std::string text;
    for (const std::string& path : found->second) text += path + kPathSeparator;
    return text;
}

void FolderTree::SetExternalFolders(const std::string& rootName, std::string_view text) {
    while (!text.empty()) {
        const std::string_view path = text.substr(0, text.find(kPathSeparator));
        ListExternalPath(rootName, library_.GetRelativePath(path));
        // The last path may lack its separator. Of "a/|b/" the first turn removes 3 characters;
        // the second asks for 3 of the remaining 2, which `std::min` limits.
        text.remove_prefix(std::min(path.size() + 1, text.size()));
    }
}

bool FolderTree::ListExternalPath(const std::string& rootName, const std::string& path) {
    const auto found = externalPaths_.find(rootName);
    const bool isStorable = path.ends_with('/') && path.find(kPathSeparator) == std::string::npos;
    if (found == externalPaths_.end() || !isStorable) return false;
    if (std::ranges::count(found->second, path) != 0) return false;
    found->second.push_back(path);
    return true;
}

void FolderTree::AddExternalFolderNodes(FolderNode& root, FolderReader& reader) {
    for (const std::string& path : externalPaths_.at(root.name)) {
        if (!IsRelativePath(path)) {
            AddExternalFolderNode(root, MakeDiskFolder(path), reader);
        } else if (const FolderNode* source = FindPath(path, {})) {
            // A relative path that no root holds gets no node but stays listed, so a later rebuild
            // can show it. A found node is copied without its children, which are scanned afresh.
            AddExternalFolderNode(root, *source, reader);
        }
    }
}

void FolderTree::AddExternalFolderNode(FolderNode& root, LibraryFolder folder,
                                       FolderReader& reader) {
    auto node = std::make_unique<FolderNode>(std::move(folder), &root);
    ScanSubfolders(*node, reader, /*withPacks=*/HasFileFilters());

    const auto packsFirstByName = [](const std::unique_ptr<FolderNode>& child) {
        // `false` sorts before `true`, so packs lead, and each group runs by name: beside pack z
        // and folders a and c, a new folder b goes between a and c. `upper_bound` relies on
        // children already in this order.
        return std::pair(!child->IsPack(), std::string_view(child->name));
    };
    const auto place =
        std::ranges::upper_bound(root.children, packsFirstByName(node), {}, packsFirstByName);
    root.children.insert(place, std::move(node));
}

}  // namespace voxtrel
