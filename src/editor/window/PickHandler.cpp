/*
 * Turns the outcome of a render into editor changes: a pick becomes a selection, an item menu or a
 * material assignment, and what the model files hold is carried over to the scene's items. The
 * pick is handled first; then failed imports are sorted out, the other items synchronised,
 * warnings shown and the failed imports withdrawn. What a pick is for is noted in members before
 * it arrives and used up by the next one handled. Further renders can arrive while a warning is
 * up, so messages are gathered before the first dialog, and items needed later are retained.
 */
#include "editor/window/PickHandler.h"

#include <algorithm>
#include <utility>

#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/context/panes/SceneTreePane.h"
#include "editor/editing/ImportCheck.h"
#include "editor/editing/ModelSync.h"
#include "editor/editing/SceneEdits.h"
#include "editor/window/commands/FileChecks.h"
#include "foundation/files/Files.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {

void PickHandler::OnPickResult(UIModel& model) {
    // The pick is taken out of the model before it is handled, so that a later call for the same
    // model does not act on one click twice.
    const PickResult pick = std::exchange(model.pick, {});
    if (pick.meshSerial != PickResult::kNotRequested) HandlePick(model.GetSelection(), pick);
    // An import that gives no model leaves the scene as it was, and is told of once.
    const std::vector<Refusal> refused = FindRefusedImports(model);
    // Comparing addresses is enough, since the refusals retain their items until this function
    // ends and no other item can come to lie at the same address.
    const auto isRefused = [&](const SceneModel* item) {
        return std::ranges::any_of(refused, [&](const Refusal& r) { return r.item.get() == item; });
    };
    SyncModels(model, isRefused);
    WarnOfEmptyModels(model, isRefused);
    // Last, because they may change the scene.
    TellOfUnreadableModels(model, isRefused);
    WithdrawImports(refused);
}

// The pointer is weak, so watching does not keep a removed item alive. Entries whose item has gone
// before its file loaded are dropped here, at the next import.
void PickHandler::WatchImport(const std::shared_ptr<SceneModel>& item, uint64_t addedAtStep) {
    std::erase_if(imports_, [](const WatchedImport& watched) { return watched.item.expired(); });
    imports_.push_back({item, addedAtStep});
}

// Picks

void PickHandler::HandlePick(const SelectionSet& selection, const PickResult& pick) {
    // Both requests are used up before any early return. Otherwise a pick that came too late would
    // leave its menu or material to a later, unrelated click.
    const bool wantsMenu = std::exchange(itemMenuRequested_, false);
    const std::shared_ptr<SceneMaterial> dropped = std::move(droppedMaterial_);
    // An undo or a removal may have overtaken the render.
    if (!IsInScene(editor_.GetScene(), selection.GetRoot())) return;

    // When the serial belongs to no mesh under the root, this is empty and no branch below
    // applies: the selection stays as it is.
    const std::optional<PickedMesh> picked = FindPickedMesh(selection.GetRoot(), pick);
    if (pick.materialDrop) {
        if (picked && dropped) DropMaterial(*picked, *dropped);
    } else if (pick.meshSerial == PickResult::kNothing) {
        // A click on nothing selects the root alone, while with Shift the selection is kept.
        if (!IsKeyDown(key::kShift)) SelectAlone(selection.GetRoot());
        if (wantsMenu) OpenItemMenu(selection, nullptr);
    } else if (picked && wantsMenu) {
        OpenItemMenu(selection, &*picked);
    } else if (picked) {
        Click(selection, *picked);
    }
}

void PickHandler::SelectAlone(SceneModel* item) {
    const SelectionSet selection = SelectionSet::InitWithItem(item);
    editor_.GetSceneTree().SetSelection(selection);
    editor_.GetPropertyEditor().ShowModel(item);
    editor_.SetSelection(selection);
}

// A menu opened on a part of the selection keeps the whole of it. With A and B selected, a click
// on B opens the menu for both, but a click on C first selects C alone. Without a picked mesh the
// selection is left alone.
void PickHandler::OpenItemMenu(const SelectionSet& selection, const PickedMesh* picked) {
    if (picked && !selection.IsSelected(picked->model) &&
        !selection.IsMeshSelected(picked->model, picked->mesh)) {
        SelectAlone(picked->model);
        editor_.GetSceneTree().RebuildRows();
    }
    PreviewPane& preview = editor_.GetPreview();
    // The selection is read back from the editor, because the parameter is out of date once an
    // item has been selected alone.
    preview.ShowItemMenu(editor_.GetSelection(), preview.GetPanel().GetCursorPosition());
}

void PickHandler::DropMaterial(const PickedMesh& picked, SceneMaterial& material) {
    editor_.GetSceneTree().AssignMaterial(
        SelectionSet::InitWithMaterialSlot(picked.model, picked.mesh, picked.slot), picked.slot,
        &material, IsKeyDown(key::kAlt));
}

// The former selection is the one the render was made for. Without Control the click means the
// whole model; with Control it means the mesh when the tree shows meshes, else the material slot.
void PickHandler::Click(const SelectionSet& former, const PickedMesh& picked) {
    SceneTreePane& tree = editor_.GetSceneTree();
    const bool inside = IsKeyDown(key::kControl);
    const PickDepth innerDepth =
        tree.GetViewMode() == SceneViewMode::Meshes ? PickDepth::Mesh : PickDepth::MaterialSlot;
    const SelectionSet selection = SelectByClick(
        former, picked, inside ? innerDepth : PickDepth::Model, IsKeyDown(key::kShift));
    if (selection.IsEmpty()) return;

    // The row of a whole model shows once its ancestors are open. A mesh or slot lies below the
    // model's own row, so the model must be open too.
    ExpandWithAncestors(inside ? picked.model : picked.model->parent);
    if (inside) tree.RebuildRows();
    tree.SetSelection(selection);
    ShowProperties(selection, /*allowMesh=*/inside);
    editor_.SetSelection(selection);
}

void PickHandler::ShowProperties(const SelectionSet& selection, bool allowMesh) {
    PropertyPane& properties = editor_.GetPropertyEditor();
    if (SceneModel* model = selection.GetSlotModel()) {
        const int slot = selection.GetMaterialIndex();
        // The cast covers both ends of the range: an index of -1 becomes a huge number and is
        // turned away like one past the last slot. The pane then keeps what it shows.
        if (size_t(slot) >= model->materialSlots.size()) return;
        return properties.ShowMaterial(model, model->materialSlots[slot].material.get(), slot);
    }
    const SceneEntry entry = selection.GetSingleEntry();
    // The size is tested before the first mesh index is read, as an empty set has none. For an
    // item of three meshes, {2} shows that mesh, while {1, 2} or an outdated {3} shows the model.
    const bool isOneMesh = !entry.whole && entry.meshes.size() == 1 &&
                           size_t(*entry.meshes.begin()) < entry.item->meshes.size();
    if (allowMesh && isOneMesh) {
        properties.ShowMesh(entry.item->meshes[*entry.meshes.begin()].get(), entry.item);
    } else {
        properties.ShowModel(entry.item);
    }
}

// Loaded models

std::vector<SceneModel*> PickHandler::CollectItems(const UIModel& model) const {
    std::vector<SceneModel*> items;
    SceneModel* root = model.GetSelection().GetRoot();
    if (IsInScene(editor_.GetScene(), root)) root->CollectSubtree(items);
    return items;
}

// Each item returned has a loaded model without a build error, so callers dereference GetGpuModel
// without testing it.
std::vector<SceneModel*> PickHandler::CollectLoadedModels(const UIModel& model) const {
    std::vector<SceneModel*> items = CollectItems(model);
    // A model too large to be built has no meshes to give its item.
    std::erase_if(items, [&](const SceneModel* item) {
        const GpuModel* loaded = model.GetGpuModel(item);
        return item->IsGroupFolder() || !loaded || !loaded->buildError.empty();
    });
    return items;
}

void PickHandler::SyncModels(const UIModel& model, const ItemTest& isRefused) {
    bool changed = false;
    std::vector<std::shared_ptr<SceneModel>> withNewSlots;
    for (SceneModel* item : CollectLoadedModels(model)) {
        if (isRefused(item)) continue;
        const GpuModel& loaded = *model.GetGpuModel(item);
        // This must come before SyncModel, while the item still owns the surplus meshes that the
        // property pane may be editing.
        ForgetMeshesBeyond(*item, loaded.meshes.size());
        const SyncChanges changes = SyncModel(*item, loaded, loaded.outline, editor_.GetScene(),
                                              editor_.GetRenderer().GetLibrary());
        changed |= changes.meshes || changes.slots;
        // Retained, because the item may leave the scene while the warning for an earlier one is
        // up.
        if (changes.slots) withNewSlots.push_back(item->Retain());
    }
    if (!changed) return;
    editor_.GetMaterialBrowser().RefreshSceneMaterials();
    editor_.GetSceneTree().RebuildRows();

    // Last, because further renders are delivered while a warning is up.
    for (const auto& item : withNewSlots) {
        TextureSizeCheck(editor_, editor_.GetWindow()).CheckModelTextureSizes(*item);
    }
}

void PickHandler::WarnOfEmptyModels(const UIModel& model, const ItemTest& isRefused) {
    std::vector<EmptyModelNotice> notices;
    for (const SceneModel* item : CollectItems(model)) {
        const GpuModel* loaded = item->IsGroupFolder() ? nullptr : model.GetGpuModel(item);
        if (loaded && !isRefused(item)) notices.push_back(DescribeEmptyModel(*item, *loaded));
    }
    for (const std::string& line : model.GetGpuModels().leftOut) {
        notices.push_back({std::string(kTooLargeTitle), line});
    }

    // Every render of the same models brings the same lines.
    for (const auto& [title, message] : notices) {
        // The text is recorded before its dialog opens, so a render delivered meanwhile does not
        // show it again. Texts are compared, not items: two items with the same message warn once.
        // An empty message means there is nothing to tell.
        if (message.empty() || !warnings_.insert(message).second) continue;
        KXPopupDialog warning(&editor_.GetWindow(), title, message);
        warning.DoModal();
    }
}

// The reader's own words take precedence, even if a model was loaded. A loaded model without such
// words is described as empty.
std::string PickHandler::DescribeRefusal(const SceneModel& item, const GpuModel* loaded,
                                         const std::string& readerSaid) const {
    if (loaded && readerSaid.empty()) return DescribeEmptyModel(item, *loaded).message;
    const std::string path = editor_.GetRenderer().GetLibrary().GetAbsolutePath(item.path);
    return DescribeUnreadableModel(item, readerSaid, path);
}

std::vector<PickHandler::Refusal> PickHandler::FindRefusedImports(const UIModel& model) {
    std::vector<Refusal> refused;
    const auto& unreadable = model.GetGpuModels().unreadable;
    for (SceneModel* item : CollectItems(model)) {
        const auto watched = std::ranges::find_if(imports_, [&](const WatchedImport& import) {
            return import.item.lock().get() == item;
        });
        // A watched item has three outcomes. Listed as unreadable, it is refused; loaded and not
        // listed, it is kept; in both cases watching ends, so a refusal is reported once. Neither
        // loaded nor listed, it stays watched for a later render.
        if (watched == imports_.end()) continue;
        const GpuModel* loaded = model.GetGpuModel(item);
        const auto reason = unreadable.find(item);
        if (reason != unreadable.end()) {
            refused.push_back({item->Retain(), watched->addedAtStep,
                               DescribeRefusal(*item, loaded, reason->second)});
        }
        // A file that gave a model is the artist's to keep.
        if (loaded || reason != unreadable.end()) imports_.erase(watched);
    }
    return refused;
}

void PickHandler::TellOfUnreadableModels(const UIModel& model, const ItemTest& isRefused) {
    std::vector<std::string> notices;
    const auto& unreadable = model.GetGpuModels().unreadable;
    const LibraryPaths& library = editor_.GetRenderer().GetLibrary();
    for (SceneModel* item : CollectItems(model)) {
        const auto reason = unreadable.find(item);
        // One without polygons is told of as empty.
        if (model.GetGpuModel(item) || reason == unreadable.end() || isRefused(item)) continue;
        const std::string path = library.GetAbsolutePath(item->path);
        // A missing file is the relink window's to tell.
        if (!FileExists(path)) continue;
        notices.push_back(DescribeUnreadableModel(*item, reason->second, path));
    }
    for (const std::string& message : notices) {
        if (!warnings_.insert(message).second) continue;
        KXPopupDialog(&editor_.GetWindow(), std::string(kUnreadableTitle), message).DoModal();
    }
}

// The item is taken out before its message is shown, so whatever runs during the dialog already
// finds the scene without it.
void PickHandler::WithdrawImports(const std::vector<Refusal>& refused) {
    for (const Refusal& refusal : refused) {
        // An undo may have taken it out already.
        if (IsInScene(editor_.GetScene(), refusal.item.get())) {
            editor_.WithdrawModel(*refusal.item, refusal.addedAtStep);
        }
        KXPopupDialog(&editor_.GetWindow(), std::string(kUnimportableTitle),
                      refusal.message + "\nNothing was added to the scene.")
            .DoModal();
    }
}

void PickHandler::ForgetMeshesBeyond(const SceneModel& model, size_t count) {
    PropertyPane& properties = editor_.GetPropertyEditor();
    // If an item has five meshes and the file now gives three, the meshes at 3 and 4 are compared
    // with the edited one, and the pane is cleared on a match.
    for (size_t i = count; i < model.meshes.size(); ++i) {
        if (properties.GetEditedObject().mesh == model.meshes[i].get()) {
            properties.ShowMesh(nullptr, nullptr);
        }
    }
}

void PickHandler::SyncAnimations(const UIModel& model) {
    PropertyPane& properties = editor_.GetPropertyEditor();
    for (SceneModel* item : CollectLoadedModels(model)) {
        const bool changed = SyncAnimation(*item, *model.GetGpuModel(item));
        // The pane is refreshed only if it shows this very item; force is passed because the item
        // is the same as before and only its animation has changed.
        if (changed && properties.GetEditedObject().model == item) {
            properties.ShowModel(item, /*force=*/true);
        }
    }
}

}  // namespace voxtrel
