/*
 * Turns a selection into positions that can be kept after the scene's records are gone, and back
 * again. Both directions count from the top-level list down through the children, so a path has
 * one index per level. Saving climbs the parent links, while restoring descends and checks the
 * indexes against the scene as it is then.
 */
#include "editor/editing/SelectionGroups.h"

#include <algorithm>

namespace voxtrel {

// Climbing gives the indexes deepest first, hence the reversal. The second child of the first
// top-level item collects 1, then 0, and yields {0, 1}.
std::vector<int32_t> GetItemPath(const Scene& scene, const SceneModel& item) {
    std::vector<int32_t> path;
    for (const SceneModel* step = &item; step; step = step->parent) {
        const auto& list = step->parent ? step->parent->children : scene.models;
        const auto place = std::ranges::find(list, step, &std::shared_ptr<SceneModel>::get);
        path.push_back(int32_t(place - list.begin()));
    }
    std::ranges::reverse(path);
    return path;
}

SceneModel* FindItemByPath(const Scene& scene, std::span<const int32_t> path) {
    SceneModel* item = nullptr;
    for (int32_t index : path) {
        const auto& list = item ? item->children : scene.models;
        // Stopping here keeps the last item reached: {0, 5} gives top-level item 0 when that has
        // two children.
        if (index < 0 || index >= std::ssize(list)) break;
        item = list[index].get();
    }
    return item;
}

std::vector<SelectionGroup> GetSelectionGroups(const Scene& scene, const SelectionSet& selection) {
    std::vector<SelectionGroup> groups;
    for (const SceneEntry& entry : selection.GetModelSelection()) {
        groups.push_back({GetItemPath(scene, *entry.item), entry.whole, entry.meshes});
    }
    return groups;
}

SelectionSet RestoreSelection(const Scene& scene, std::span<const SelectionGroup> groups,
                              int materialIndex) {
    SelectionSet selection;
    for (const SelectionGroup& group : groups) {
        SceneModel* item = FindItemByPath(scene, group.indexPath);
        if (!item) continue;

        // The scene may have been replaced since, so the stored indexes are checked too.
        std::set<int32_t> meshes = group.meshIndices;
        // The cast turns a negative index into a huge one, so a single comparison drops it too.
        std::erase_if(meshes, [&](int32_t i) { return size_t(i) >= item->meshes.size(); });
        if (!group.whole && size_t(materialIndex) < item->materialSlots.size()) {
            const int mesh = meshes.empty() ? SelectionSet::kNone : *meshes.begin();
            selection.SelectMaterialSlot(item, mesh, materialIndex);
        }
        // A selected slot stands alone, so neither its model nor its meshes may be selected after
        // it.
        if (selection.IsMaterialSlotMode()) continue;
        if (group.whole) selection.Select(item);
        for (int32_t mesh : meshes) selection.SelectMesh(item, mesh);
    }
    if (selection.IsEmpty() && !scene.models.empty()) selection.Select(scene.models.back().get());
    return selection;
}

}  // namespace voxtrel
