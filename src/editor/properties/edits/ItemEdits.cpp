/*
 * Applies resets and mode changes to one selection entry, which stands for a whole model or for
 * some of its meshes. `entry.whole` decides whether the model's own settings change, and
 * `ListMeshes` which meshes do. For a whole group folder, `recurseGroups` repeats the edit on each
 * child as a whole entry, down through nested folders.
 */
#include "editor/properties/edits/ItemEdits.h"

namespace voxtrel {
namespace {

/// The indexes of all the model's meshes, or of the selected ones that it still has.
std::vector<size_t> ListMeshes(const SceneEntry& entry, bool all) {
    std::vector<size_t> indexes;
    for (size_t i = 0; i < entry.item->meshes.size(); ++i) {
        if (all || entry.meshes.contains(int(i))) indexes.push_back(i);
    }
    return indexes;
}

void ResetPlacement(Placement& placement) {
    // Members not named here return to their defaults. For a model this assigns only its
    // `Placement` part, so its other settings stay.
    placement = {.auxChannel = placement.auxChannel, .animationRatio = placement.animationRatio};
}

}  // namespace

void ResetEntryTransforms(const SceneEntry& entry, bool recurseGroups) {
    SceneModel& model = *entry.item;
    model.changed = true;
    if (entry.whole) {
        ResetPlacement(model);
        model.normalizeSize = false;
        model.flip = {};
        model.enabled = true;
        for (MaterialSlot& slot : model.materialSlots) slot.enabled = true;
    }
    if (entry.whole && model.IsGroupFolder() && recurseGroups) {
        for (const auto& child : model.children) {
            ResetEntryTransforms({.item = child.get(), .whole = true}, recurseGroups);
        }
        // The children have been handled by now; without `recurseGroups` a folder goes on like any
        // other model.
        return;
    }
    ResetEntryMeshTransforms(entry);
    // The list can be shorter than the mesh list, and indexing it below would then run past its
    // end. It only grows: 2 flags for 5 meshes become 5, the 3 new ones on.
    model.meshEnabled.resize(std::max(model.meshEnabled.size(), model.meshes.size()), true);
    for (const size_t mesh : ListMeshes(entry, entry.whole)) model.meshEnabled[mesh] = true;
}

void ResetEntryMeshTransforms(const SceneEntry& entry) {
    for (const size_t mesh : ListMeshes(entry, entry.whole))
        ResetPlacement(*entry.item->meshes[mesh]);
}

void SetEntryReflectMode(const SceneEntry& entry, int mode) {
    if (entry.whole) entry.item->reflectMode = ReflectMode{mode};
    // Even for a whole entry, only meshes listed in it change.
    for (const size_t mesh : ListMeshes(entry, /*all=*/false)) {
        entry.item->meshes[mesh]->reflectMode = MeshReflectMode{mode};
    }
    entry.item->changed = true;
}

void SetEntryAuxChannel(const SceneEntry& entry, int channel, bool alsoAllMeshes,
                        bool recurseGroups) {
    SceneModel& model = *entry.item;
    if (entry.whole) model.auxChannel = channel;
    if (entry.whole && model.IsGroupFolder() && recurseGroups) {
        for (const auto& child : model.children) {
            SetEntryAuxChannel({.item = child.get(), .whole = true}, channel, alsoAllMeshes,
                               recurseGroups);
        }
        return;
    }
    // A reset reaches every mesh of the model, even from a selection of some of them.
    for (const size_t mesh : ListMeshes(entry, alsoAllMeshes)) {
        model.meshes[mesh]->auxChannel = channel;
    }
}

void ResetModelSettings(SceneModel& model) {
    ModelSettings reset(model.sourceType);
    reset.path = model.path;
    reset.name = model.name;
    reset.parametric.kind = model.parametric.kind;
    reset.outline = model.outline;
    reset.frameCount = model.frameCount;
    // The end follows the kept frame count, so the whole animation plays again. Whatever is not
    // carried over into `reset` falls back to the default for the source type.
    reset.endFrame = float(model.frameCount);
    model.CopySettingsFrom(reset);
    model.meshEnabled.clear();
}

}  // namespace voxtrel
