/*
 * Works out where dragged rows would land, and moves or groups items in the scene's tree.
 * FindDropPlace turns a pointer position into a DropPlace, or refuses it, and MoveItems carries
 * that out. Lists run opposite to the display: the last entry is the top row, so a higher index
 * means higher up. An item that changes folders keeps its place in the world, and one that stays
 * in its folder keeps its placement relative to it.
 */
#include "editor/scenetree/edits/Rearranging.h"

#include <algorithm>

#include "editor/editing/SceneEdits.h"

namespace voxtrel {
namespace {

// As an index, the end of a list, which is shown as its top row.
constexpr int kAppend = -1;

// The test starts at the parent, so a folder does not count as inside itself.
bool IsInsideAny(const SceneModel* item, std::span<SceneModel* const> folders) {
    return item && std::ranges::any_of(folders, [&](const SceneModel* folder) {
               return IsInSubtree(item->parent, folder);
           });
}

/// Just above an edge between rows of different folders, items join the upper row's folder.
DropPlace FindPlaceBetweenRows(const RowGeometry& rows, KXPoint point, const SceneModel& dragged) {
    const PlacedRow nearest = rows.FindNearestModelRow(point.y);
    const PlacedRow above = rows.FindModelRowAtOrAbove(point);
    const bool isOneList =
        dragged.parent == nearest.model->parent && dragged.parent == above.model->parent;
    const int nextTop = rows.FindNextModelRowBelow(point.y).top;
    // With the upper row's top at 40 and the next at 60, the middle is 50. At 52 (104 > 100) items
    // go below the upper row; at 48 the nearest row decides.
    if (!isOneList && 2 * point.y > above.top + nextTop && point.y < nextTop) {
        return {DropPlace::Below, above.model};
    }
    return {rows.IsNearerThanEnd(nearest, point.y) ? DropPlace::Above : DropPlace::Below,
            nearest.model};
}

/// To the end of the top-level list. One that leaves a folder stays in that folder's groups.
void MoveToTop(Scene& scene, SceneModel& item) {
    if (item.parent) {
        item.parent->DetachChild(item, scene, kAppend);
    } else {
        scene.AttachModel(nullptr, item.Retain());
    }
}

void Attach(Scene& scene, SceneModel* folder, SceneModel& item, int index) {
    const KeepPlace keep = folder == item.parent ? KeepPlace::InParent : KeepPlace::InWorld;
    scene.AttachModel(folder, item.Retain(), keep, index);
}

/// Lists are shown last first, so items that are put at one index in turn keep their order.
void MoveBeside(Scene& scene, std::span<SceneModel* const> items, SceneModel* neighbour,
                bool above) {
    // All items leave their lists before the index is taken, since removing one that precedes the
    // neighbour would shift it.
    for (SceneModel* item : items) MoveToTop(scene, *item);
    // With the neighbour at 2, "above" gives 3. A goes in at 3, then B at 3 pushes A to 4, and the
    // rows read A, B, neighbour. Without a neighbour, index 0 is the bottom of the tree.
    const int index = neighbour ? GetIndexInParent(scene, *neighbour) + above : 0;
    for (SceneModel* item : items) {
        Attach(scene, neighbour ? neighbour->parent : nullptr, *item, index);
    }
}

// The item keeps its scale, so its anchor is scaled for the folder and the position makes up the
// difference. On one axis, anchor 10, scale 2 and position 5 give the folder anchor 20 and
// position -5.
void HandOverPlacement(SceneModel& item, SceneModel& folder) {
    folder.orientation = item.orientation;
    folder.anchor = item.anchor * item.scale;
    folder.position = item.position - (folder.anchor - item.anchor);
    item.position = item.orientation = item.anchor = {};
}

}  // namespace

// Items inside a folder that is itself listed are left out, as they move along with it. Rows F, A
// in F, and B give F and B.
std::vector<SceneModel*> CollectOutermostItems(std::span<const RowKey> rows) {
    std::vector<SceneModel*> items;
    // A folder's row comes before those of its contents.
    for (const RowKey& row : rows) {
        if (row.IsModel() && !IsInsideAny(row.model, items)) items.push_back(row.model);
    }
    return items;
}

std::optional<DropPlace> FindDropPlace(const RowGeometry& rows, KXPoint point,
                                       std::span<SceneModel* const> items) {
    SceneModel* nearest = rows.FindNearestModelRow(point.y).model;
    if (!nearest || items.empty()) return std::nullopt;
    // Past either end the drop goes to the end of the top-level list, whatever row is nearest.
    if (point.y > rows.GetContentHeight()) return DropPlace{DropPlace::TreeBottom};
    if (point.y <= 0) return DropPlace{DropPlace::TreeTop};

    // A folder cannot be dropped among its own contents.
    if (IsInsideAny(nearest, items) || IsInsideAny(rows.FindModelRowAt(point).model, items)) {
        return std::nullopt;
    }
    if (const PlacedRow folder = rows.FindFolderRowAt(point)) {
        return DropPlace{DropPlace::Into, folder.model};
    }
    const DropPlace place = FindPlaceBetweenRows(rows, point, *items.front());
    if (std::ranges::count(items, nearest) > 0 || IsInsideAny(place.item, items)) {
        return std::nullopt;
    }
    return place;
}

void MoveItems(Scene& scene, std::span<SceneModel* const> items, const DropPlace& place) {
    std::vector moved(items.begin(), items.end());
    // The target may be one of the dragged folders; it then stays, and the others go into it.
    std::erase(moved, place.item);
    switch (place.kind) {
        case DropPlace::TreeTop:
            // The item moved last ends up on top, so going backwards keeps A above B.
            for (auto item = moved.rbegin(); item != moved.rend(); ++item) MoveToTop(scene, **item);
            break;
        case DropPlace::Into:
            for (SceneModel* item : moved) Attach(scene, place.item, *item, kAppend);
            place.item->expanded |= !moved.empty();
            break;
        // TreeBottom comes here too, without a neighbour.
        default: MoveBeside(scene, moved, place.item, place.kind == DropPlace::Above);
    }
}

// `items` must not be empty: only the loop attaches the folder, and the scene is what keeps the
// returned reference alive.
SceneModel& GroupIntoNewFolder(Scene& scene, std::span<SceneModel* const> items,
                               bool takePlacement) {
    const std::shared_ptr<SceneModel> folder = MakeGroupFolder();
    folder->expanded = true;
    // Several items have no single placement to hand over.
    takePlacement &= items.size() == 1;
    // A placement that is handed over has to stay relative to the same parent.
    const KeepPlace keep = takePlacement ? KeepPlace::InParent : KeepPlace::InWorld;

    for (SceneModel* item : items) {
        SceneModel* parent = item->parent;
        // Taken before the item leaves its list, so the folder can go where the item was. With
        // several items it follows each in turn and ends up at the last one's place.
        const int index = GetIndexInParent(scene, *item);
        if (!parent) {
            folder->renderGroups = item->renderGroups;
            folder->emitterRole = item->emitterRole;
        }
        scene.AttachModel(folder.get(), item->Retain(), keep);
        scene.AttachModel(parent, folder, keep, index);
    }
    if (takePlacement) HandOverPlacement(*items.front(), *folder);
    return *folder;
}

SceneModel& AddGroupFolder(Scene& scene, SceneModel* near) {
    while (near && !near->IsGroupFolder()) near = near->parent;
    const std::shared_ptr<SceneModel> folder = MakeGroupFolder();
    scene.AttachModel(near, folder);
    // Opens the folders above, so that the new row can be seen.
    ExpandWithAncestors(near);
    return *folder;
}

}  // namespace voxtrel
