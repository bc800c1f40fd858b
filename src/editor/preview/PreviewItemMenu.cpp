/*
 * Builds a popup menu to suit the selection, waits for a choice and turns the chosen id into a
 * call on one of the editor's panes. RunPreviewItemMenu picks the filler for one item or for
 * several, and RunCommand decodes the id that comes back. The Command values tie the two halves
 * together: small ids stand for themselves, while the larger ones are a base with a value added.
 */
#include "editor/preview/PreviewItemMenu.h"

#include <algorithm>
#include <optional>

#include "editor/context/EditorContext.h"
#include "editor/context/FileManager.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

// Starts at 1 because a result of 0 from the menu means that nothing was chosen. The bases must
// stay in rising order with room between them: the channels take 1101 to 1111 and the alignments
// 1301 to 1308, and a reflect mode's value must stay below 1000.
enum Command {
    kHeader = 1,
    kReplaceModel,
    kResetTransform,
    kDuplicate,
    kDuplicateAll,
    kRename,
    kSaveBevelPreset,
    kSaveModelPreset,
    kRemove,
    kOpenInExplorer = 11,
    kResetAuxAnimation,
    // To each of these the chosen value is added.
    kFirstReflectMode = 101,
    kFirstAuxChannel = 1101,
    kFirstAlignment = 1301,
};

// Channel 0 stands for none. The ids leave room up to channel 199, since 1101 + 200 would already
// be the first alignment.
constexpr int kLastAuxChannel = 10;

// Holds the value as an int, so that the two reflect mode enums can share one table type and one
// submenu builder.
struct Choice {
    int value;
    const char* label;
};

constexpr Choice kModelReflectModes[] = {{int(ReflectMode::Default), "Default"},
                                         {int(ReflectMode::Environment), "Environment"},
                                         {int(ReflectMode::MirrorSurface), "Mirror Surface"},
                                         {int(ReflectMode::Spherical), "Spherical"}};
constexpr Choice kMeshReflectModes[] = {{int(MeshReflectMode::Default), "Default"},
                                        {int(MeshReflectMode::Environment), "Environment"}};
// An entry's index is cast to Alignment, both for the tick and for the command, so the order here
// must match that enum.
constexpr const char* kAlignments[] = {"Model Center", "From Model", "Top",  "Bottom",
                                       "Front",        "Back",       "Left", "Right"};

SceneModel* GetSingleModel(const SelectionSet& selection) {
    return selection.IsMaterialSlotMode() ? selection.GetSlotModel() : selection.GetSingleItem();
}

// Gives the first mesh of a single entry. An index past the end yields null, and so does a
// negative one, which becomes huge as size_t.
const SceneMesh* GetSingleMesh(const SelectionSet& selection) {
    const SceneEntry entry = selection.GetSingleEntry();
    if (!entry.item || entry.meshes.empty()) return nullptr;
    const auto index = size_t(*entry.meshes.begin());
    return index < entry.item->meshes.size() ? entry.item->meshes[index].get() : nullptr;
}

void AddHeaderAndResets(KXPopupMenu& menu, std::string header) {
    // Neither ticked nor enabled: the header is a title, and RunCommand has no case for it.
    menu.AddItem(kHeader, std::move(header), false, false);
    menu.AddSeparator();
    menu.AddItem(kResetTransform, "Reset Mesh Transform");
    menu.AddItem(kResetAuxAnimation, "Reset Aux Animation");
    menu.AddSeparator();
}

void AddReflectModes(KXPopupMenu& menu, std::span<const Choice> modes,
                     std::optional<int> current = {}) {
    KXPopupMenu& submenu = menu.AddSubmenu("Reflect Mode");
    for (const auto& [value, label] : modes) {
        // An empty current equals no value, so nothing is ticked for a multiple selection. A mode
        // of value 2 gets the id 103, and RunCommand takes the 101 off again.
        submenu.AddItem(kFirstReflectMode + value, label, value == current);
    }
}

void AddAuxChannels(KXPopupMenu& menu, const SceneModel* model) {
    KXPopupMenu& submenu = menu.AddSubmenu("Auxiliary Animation");
    for (int channel = 0; channel <= kLastAuxChannel; ++channel) {
        submenu.AddItem(kFirstAuxChannel + channel,
                        channel == 0 ? "None" : "Channel " + std::to_string(channel),
                        model && model->auxChannel == channel);
    }
}

void AddFileCommands(KXPopupMenu& menu, const SceneModel& model) {
    using enum SourceType;
    const SourceType type = model.sourceType;
    menu.AddSeparator();
    if (model.IsExtrusion()) {
        menu.AddItem(kSaveBevelPreset, "Save as Bevel Preset");
    } else {
        // The built-in default model and unit plane keep the entry, but greyed out.
        menu.AddItem(kSaveModelPreset, "Save as Model Preset", false,
                     type != DefaultModel && type != UnitPlane);
    }
    if (type == ImportedFile || type == Sequence || type == FileExtrusion) {
        menu.AddSeparator();
        // RunCommand reads the model's path for this without a null test. That holds because these
        // entries are added only when there is a model.
        menu.AddItem(kOpenInExplorer, "Open in Explorer");
        menu.AddItem(kReplaceModel, "Replace Model");
    }
}

void FillForSeveral(KXPopupMenu& menu, const SelectionSet& selection) {
    const std::vector<SceneEntry>& entries = selection.GetEntries();
    // A whole model together with a loose mesh makes both tests false. Such a mix gets no reflect
    // modes, since models and meshes number theirs by different enums and SetReflectMode receives
    // a bare int.
    const bool onlyMeshes = std::ranges::none_of(entries, &SceneEntry::whole);
    const bool onlyModels =
        std::ranges::all_of(entries, [](const SceneEntry& entry) { return entry.meshes.empty(); });

    const char* kind = onlyMeshes ? " (Meshes)" : onlyModels ? " (Models)" : "";
    AddHeaderAndResets(menu, std::string("Multi Selection") + kind);
    if (onlyMeshes) AddReflectModes(menu, kMeshReflectModes);
    if (onlyModels) AddReflectModes(menu, kModelReflectModes);
    AddAuxChannels(menu, nullptr);
}

// At least one of model and mesh must be set; the caller sees to it. The model wins where both
// are, and for a mesh alone no alignment or channel is ticked and Rename is greyed out.
void FillForOne(KXPopupMenu& menu, const SceneModel* model, const SceneMesh* mesh) {
    AddHeaderAndResets(menu, model ? model->name : mesh->name);

    KXPopupMenu& alignments = menu.AddSubmenu("Alignment");
    for (int i = 0; i < std::ssize(kAlignments); ++i) {
        alignments.AddItem(kFirstAlignment + i, kAlignments[i],
                           model && model->alignment == Alignment(i));
    }
    menu.AddSeparator();
    menu.AddItem(kDuplicate, "Duplicate");
    menu.AddItem(kDuplicateAll, "Duplicate All");
    menu.AddItem(kRename, "Rename", false, model != nullptr);
    menu.AddSeparator();

    if (model) {
        AddReflectModes(menu, kModelReflectModes, int(model->reflectMode));
    } else {
        AddReflectModes(menu, kMeshReflectModes, int(mesh->reflectMode));
    }
    AddAuxChannels(menu, model);
    if (model) AddFileCommands(menu, *model);
    menu.AddSeparator();
    menu.AddItem(kRemove, "Remove");
}

void RunCommand(int id, KXObject& owner, EditorContext& editor, const SelectionSet& selection) {
    PropertyPane& properties = editor.GetPropertyEditor();
    // The bases are tried from the highest down. An id of 1303 becomes Alignment(2) here; were the
    // channels tried first, it would pass for channel 202.
    if (id >= kFirstAlignment) {
        return properties.SetAlignment(selection, Alignment(id - kFirstAlignment));
    }
    if (id >= kFirstAuxChannel) {
        return properties.SetAuxChannel(selection, id - kFirstAuxChannel, false, false);
    }
    if (id >= kFirstReflectMode)
        return properties.SetReflectMode(selection, id - kFirstReflectMode);

    // Null when a lone mesh was clicked. The commands that take this model are not offered, or are
    // greyed out, in that case.
    SceneModel* model = GetSingleModel(selection);
    switch (id) {
        case kReplaceModel: return properties.ReplaceModel(model);
        case kResetTransform: return properties.ResetTransforms(editor.GetSelection(), false);
        case kDuplicate: return properties.DuplicateModels(selection);
        case kDuplicateAll:
            return properties.DuplicateModels(selection, {.duplicateMaterials = true});
        case kRename: return properties.RenameModel(model);
        case kSaveBevelPreset: return editor.GetMaterialBrowser().SaveBevelPreset(model);
        case kSaveModelPreset: return editor.GetModelBrowser().SaveVX3(model);
        case kRemove: return editor.RemoveItems(editor.GetSelection());
        case kResetAuxAnimation: return properties.SetAuxChannel(selection, 0, true, false);
        case kOpenInExplorer:
            return ShowFileInManager(
                owner, editor.GetRenderer().GetLibrary().GetAbsolutePath(model->path));
    }
}

}  // namespace

void RunPreviewItemMenu(KXObject& owner, EditorContext& editor, SelectionSet selection,
                        KXPoint point) {
    // The selection hands out bare pointers, and the scene may change while the menu is open. This
    // holds the items until the command has run.
    const auto keptAlive = selection.RetainItems();
    const SceneModel* model = GetSingleModel(selection);
    const SceneMesh* mesh = GetSingleMesh(selection);

    KXPopupMenu menu(&owner);
    if (selection.CountSelected() > 1) {
        FillForSeveral(menu, selection);
    } else if (model || mesh) {
        FillForOne(menu, model, mesh);
    } else {
        // Neither a model nor a mesh was hit, so no menu appears.
        return;
    }
    if (const int id = menu.Show(point)) RunCommand(id, owner, editor, selection);
}

}  // namespace voxtrel
