/*
 * Shows the context menu of a model, mesh or material row and carries out what is chosen. An
 * object made for one showing takes the row's key and the selection, fills an action menu to suit
 * them, and runs it before it is destroyed. Model and mesh actions mostly apply to the copied
 * selection, while material actions apply to the slot of the row. Values are ticked, and items
 * that make sense for one thing are offered, according to how much is selected. Edits go through
 * the property pane, the browsers and the command classes.
 */
#include "editor/scenetree/menus/RowMenus.h"

#include <algorithm>

#include "editor/context/FileManager.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/context/panes/ModelBrowserPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/scenetree/SceneWindow.h"
#include "editor/scenetree/commands/SlotCommands.h"
#include "editor/scenetree/commands/TreeCommands.h"
#include "editor/scenetree/edits/MaterialEdits.h"
#include "editor/scenetree/menus/ActionMenu.h"
#include "editor/scenetree/rows/SceneSlot.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXFileDialogs.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

using Choice = ActionMenu::Choice;

// Channels run from 1 to this number; 0 is the choice "None".
constexpr int kChannelCount = 10;

// The numbers are the enumerators themselves, and the chosen one is cast back to the enumeration.
// Order here affects only the menu.
const Choice kAlignments[] = {
    {"Model Center", int(Alignment::ModelCenter)},
    {"From Model", int(Alignment::FromModel)},
    {"Top", int(Alignment::Top)},
    {"Bottom", int(Alignment::Bottom)},
    {"Front", int(Alignment::Front)},
    {"Back", int(Alignment::Back)},
    {"Left", int(Alignment::Left)},
    {"Right", int(Alignment::Right)},
};
const Choice kModelReflectModes[] = {
    {"Default", int(ReflectMode::Default)},
    {"Environment", int(ReflectMode::Environment)},
    {"Mirror Surface", int(ReflectMode::MirrorSurface)},
    {"Spherical", int(ReflectMode::Spherical)},
};
const Choice kMeshReflectModes[] = {
    {"Default", int(MeshReflectMode::Default)},
    {"Environment", int(MeshReflectMode::Environment)},
};
const Choice kShaderTypes[] = {
    {"Standard Shader", int(ShaderType::Standard)},
    {"Physical Shader", int(ShaderType::Physical)},
};

/// A row's menu, with the selection as it was when the menu opened.
class RowMenu {
public:
    // Needs a row with a model, because a member initializer dereferences the key's pointer.
    RowMenu(SceneWindow& tree, SceneSlot& row) : tree_(tree), row_(row), menu_(row) {}

    void RunForModel();
    void RunForMesh();
    void RunForMaterial(SceneMaterial& material);

private:
    /// A value is ticked only when the menu is for one thing.
    std::optional<int> Ticked(auto value) const {
        // With several things selected their values may differ, so no tick is shown instead of the
        // clicked row's value.
        return isForOne_ ? std::optional(int(value)) : std::nullopt;
    }

    void AddReflectModes(std::span<const Choice> modes, std::optional<int> current);
    void AddChannels(std::optional<int> current);
    void AddPresetItems();
    void AddFileItems();
    void ReplaceMaterialsFromFile();

    SceneWindow& tree_;
    SceneSlot& row_;
    ActionMenu menu_;
    // The initializers from here on use the members above them and run in the order of
    // declaration. Moving the selection above the editor, say, would read a reference that is not
    // yet bound.
    EditorContext& editor_ = tree_.GetEditor();
    PropertyPane& properties_ = editor_.GetPropertyEditor();
    const RowKey key_ = row_.GetKey();
    SceneModel& model_ = *key_.model;
    // A copy, so the actions apply to what was selected at opening even if the editor's selection
    // changes while the menu is up.
    const SelectionSet selection_ = editor_.GetSelection();
    const bool isForOne_ = selection_.IsMaterialSlotMode() || selection_.CountSelected() == 1;
};

void RowMenu::AddReflectModes(std::span<const Choice> modes, std::optional<int> current) {
    // The number is passed on as it is. Models and meshes have different enumerations, so the
    // caller has to give the list that fits the selection.
    menu_.AddChoices("Reflect Mode", modes, current,
                     [this](int mode) { properties_.SetReflectMode(selection_, mode); });
}

void RowMenu::AddChannels(std::optional<int> current) {
    // Gives eleven choices, with values 0 to 10.
    std::vector<Choice> channels{{"None", 0}};
    for (int i = 1; i <= kChannelCount; ++i)
        channels.push_back({"Channel " + std::to_string(i), i});
    menu_.AddChoices("Auxiliary Animation", channels, current, [this](int channel) {
        properties_.SetAuxChannel(selection_, channel, /*alsoAllMeshes=*/false,
                                  /*recurseGroups=*/false);
    });
}

// Models

void RowMenu::RunForModel() {
    // True when no entry has single meshes selected. Alignment and the model's reflect modes are
    // left out otherwise.
    const bool hasNoMeshes = std::ranges::all_of(
        selection_.GetEntries(), [](const SceneEntry& entry) { return entry.meshes.empty(); });

    menu_.Add("Reset Mesh Transform",
              [this] { properties_.ResetTransforms(selection_, /*recurseGroups=*/false); });
    menu_.Add("Reset Aux Animation", [this] {
        // Resetting reaches all meshes of the models too, whereas choosing a channel from the
        // submenu does not.
        properties_.SetAuxChannel(selection_, 0, /*alsoAllMeshes=*/true, /*recurseGroups=*/false);
    });
    menu_.AddSeparator();
    if (hasNoMeshes) {
        menu_.AddChoices("Alignment", kAlignments, Ticked(model_.alignment), [this](int alignment) {
            properties_.SetAlignment(selection_, Alignment{alignment});
        });
    }
    menu_.Add("Duplicate Model", [this] { properties_.DuplicateModels(selection_); });
    menu_.Add("Duplicate All",
              [this] { properties_.DuplicateModels(selection_, {.duplicateMaterials = true}); });
    menu_.Add(
        "Rename", [this] { row_.Rename(); }, isForOne_);
    menu_.AddSeparator();
    if (hasNoMeshes) AddReflectModes(kModelReflectModes, Ticked(model_.reflectMode));
    AddChannels(Ticked(model_.auxChannel));
    if (isForOne_) {
        AddPresetItems();
        AddFileItems();
    }
    menu_.AddSeparator();
    // Works on the clicked row's model alone, even when more is selected.
    menu_.Add("Replace Materials From VX3", [this] { ReplaceMaterialsFromFile(); });
    menu_.AddSeparator();
    menu_.Add("Remove", [this] { editor_.RemoveItems(selection_); });
    // Kept last, as the chosen action may remove the model that this object refers to.
    menu_.RunAtCursor();
}

void RowMenu::AddPresetItems() {
    menu_.AddSeparator();
    // An extrusion gets the bevel items and no model preset; everything else gets the model preset
    // and returns here.
    if (!model_.IsExtrusion()) {
        const bool canSave = model_.IsModelFile() || model_.IsGroupFolder() ||
                             model_.sourceType == SourceType::Parametric;
        return menu_.Add(
            "Save as Model Preset", [this] { editor_.GetModelBrowser().SaveVX3(&model_); },
            canSave);
    }
    menu_.Add("Copy Bevel", [this] { tree_.GetClipboard().bevel = CopyBevel(model_); });
    // The paste item appears only once a bevel has been copied. The action takes its own copy,
    // since this variable is gone by the time the menu runs.
    if (const auto bevel = tree_.GetClipboard().bevel) {
        menu_.Add("Paste Bevel",
                  [this, bevel] { SlotCommands(editor_).PasteBevel(selection_, *bevel); });
    }
    menu_.AddSeparator();
    menu_.Add("Save as Bevel Preset",
              [this] { editor_.GetMaterialBrowser().SaveBevelPreset(&model_); });
}

void RowMenu::AddFileItems() {
    // Both items need a file behind the model, either a model file or one that was extruded.
    if (!model_.IsModelFile() && model_.sourceType != SourceType::FileExtrusion) return;
    menu_.AddSeparator();
    menu_.Add("Open in Explorer", [this] {
        ShowFileInManager(row_, editor_.GetRenderer().GetLibrary().GetAbsolutePath(model_.path));
    });
    menu_.Add("Replace Model", [this] { properties_.ReplaceModel(&model_); });
}

void RowMenu::ReplaceMaterialsFromFile() {
    const std::vector<std::string> paths =
        OpenFileDialog(&row_, "Material Template", "", "VX3 Files (*.vx3)|*.vx3");
    // No path means that the dialog was cancelled, which is not reported as an error.
    if (paths.empty()) return;

    const MaterialReplacement result = SlotCommands(editor_).ReplaceMaterials(model_, paths[0]);
    if (result == MaterialReplacement::Done) return;
    KXPopupDialog(&editor_.GetWindow(), "Invalid Material Template",
                  result == MaterialReplacement::NoMaterials
                      ? "File is not an VX3 or has no materials."
                      : "VX3 does not have same number of materials.")
        .DoModal();
}

// Meshes and materials

void RowMenu::RunForMesh() {
    // ShowMeshMenu has checked that the mesh exists, so the pointer is not tested again.
    const SceneMesh& mesh = *key_.FindMesh();
    // With a whole item in the selection the mesh modes are left out, as models have a list of
    // their own.
    if (std::ranges::none_of(selection_.GetEntries(), &SceneEntry::whole)) {
        AddReflectModes(kMeshReflectModes, Ticked(mesh.reflectMode));
    }
    AddChannels(Ticked(mesh.auxChannel));
    menu_.AddSeparator();
    menu_.Add("Reset Mesh Transform", [this] { properties_.ResetMeshTransforms(selection_); });
    menu_.RunAtCursor();
}

void RowMenu::RunForMaterial(SceneMaterial& material) {
    SlotCommands commands(editor_);
    // The clipboard does not keep the material alive. This lock does so until the menu closes, so
    // a paste cannot find it gone.
    const std::shared_ptr<SceneMaterial> copied = tree_.GetClipboard().material.lock();
    // This and the other actions may capture locals by reference, because the menu runs before the
    // function returns.
    const auto paste = [&] {
        commands.SetMaterial(key_, copied);
        TreeCommands(editor_).Select(key_.ToSelection());
    };

    menu_.Add("Reset", [&] { commands.ResetMaterial(key_); });
    menu_.Add("Rename", [&] { row_.Rename(); });
    menu_.AddSeparator();
    // Ticked without the check for a single selection, since this menu is for the one material of
    // its row.
    menu_.AddChoices("Material Type", kShaderTypes, int(material.shaderType),
                     [&](int type) { commands.SetShaderType(key_, ShaderType{type}); });
    menu_.AddSeparator();
    menu_.Add("Duplicate and Replace", [&] { commands.DuplicateAndReplace(key_); });
    menu_.Add("Save as Material Preset",
              [&] { editor_.GetMaterialBrowser().SaveMaterialPreset(&material); });
    menu_.AddSeparator();
    menu_.Add("Copy Material", [&] { tree_.GetClipboard().material = material.Retain(); });
    // Greyed out when the copied material is no longer among those of the scene, even if something
    // else still holds it.
    menu_.Add("Paste Material", paste, editor_.GetScene().IndexOfMaterial(copied.get()) >= 0);
    menu_.RunAtCursor();
}

}  // namespace

void ShowModelMenu(SceneWindow& tree, SceneSlot& row) {
    // The temporary lives to the end of the statement, and the menu has closed by then. The
    // actions can therefore use its members.
    RowMenu(tree, row).RunForModel();
}

void ShowMeshMenu(SceneWindow& tree, SceneSlot& row) {
    // No menu opens for a row whose mesh has gone from the model since the rows were listed.
    if (row.GetKey().FindMesh()) RowMenu(tree, row).RunForMesh();
}

void ShowMaterialMenu(SceneWindow& tree, SceneSlot& row) {
    // Held, because a file that finishes loading under the menu may change the slot.
    if (SceneMaterial* material = row.GetKey().FindMaterial()) {
        // The retained pointer is a temporary that lasts until the whole call is over, and so
        // covers the time the menu is open.
        RowMenu(tree, row).RunForMaterial(*material->Retain());
    }
}

}  // namespace voxtrel
