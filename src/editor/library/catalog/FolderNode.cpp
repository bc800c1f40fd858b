/*
 * Builds and searches a tree of library folders, in which parents own their children and children
 * point back. A scan goes depth first and fills in nodes from what the folder reader lists. Depth,
 * root and containment are found by climbing the parent pointers, while the search by path goes
 * down level by level.
 */
#include "editor/library/catalog/FolderNode.h"

#include <algorithm>
#include <deque>
#include <set>

namespace voxtrel {
namespace {

void ScanBelow(FolderNode& node, FolderReader& reader, bool withPacks,
               std::set<platform::FileIdentity>& ancestors) {
    const std::optional<platform::FileIdentity> identity = reader.Identify(node);
    // A folder already open above this one is a link that leads back; its node stays, without
    // children. The early return also leaves the ancestor's own mark in place.
    if (identity && !ancestors.insert(*identity).second) return;

    for (LibraryFolder& folder : reader.ListSubfolders(node)) {
        if (folder.IsPack() && !withPacks) continue;
        node.children.push_back(std::make_unique<FolderNode>(std::move(folder), &node));
        ScanBelow(*node.children.back(), reader, withPacks, ancestors);
    }
    // Unmarked on the way out, so that two siblings that link to the same folder are both scanned.
    if (identity) ancestors.erase(*identity);
}

}  // namespace

const FolderNode& FolderNode::GetRoot() const {
    return parent ? parent->GetRoot() : *this;
}

int FolderNode::GetDepth() const {
    return parent ? parent->GetDepth() + 1 : 0;
}

bool FolderNode::Contains(const FolderNode* node) const {
    return node && (node == this || Contains(node->parent));
}

FolderNode* FolderNode::FindChild(std::string_view childName) const {
    const auto found =
        std::ranges::find_if(children, [&](const auto& child) { return child->name == childName; });
    return found == children.end() ? nullptr : found->get();
}

FolderNode* FolderNode::FindPath(std::string_view folderPath) {
    for (std::deque<FolderNode*> queue{this}; !queue.empty(); queue.pop_front()) {
        FolderNode* node = queue.front();
        if (node->path == folderPath) return node;
        for (const auto& child : node->children) queue.push_back(child.get());
    }
    return nullptr;
}

void ScanSubfolders(FolderNode& node, FolderReader& reader, bool withPacks) {
    std::set<platform::FileIdentity> ancestors;
    ScanBelow(node, reader, withPacks, ancestors);
}

// The reference dangles once this returns.
void RemoveFolderNode(const FolderNode& node) {
    auto& siblings = node.parent->children;
    siblings.erase(std::ranges::find(siblings, &node, &std::unique_ptr<FolderNode>::get));
}

}  // namespace voxtrel
