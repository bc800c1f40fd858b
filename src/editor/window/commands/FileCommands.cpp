/*
 * Runs two file commands from their dialogs to their reports. Both ask for their input first and
 * return quietly if the first dialog yields nothing. Neither changes the scene: the export reads
 * the model, and the material replacement works on preset files alone.
 */
#include "editor/window/commands/FileCommands.h"

#include <algorithm>

#include "editor/context/EditorContext.h"
#include "editor/editing/PresetMaterials.h"
#include "foundation/files/Paths.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXFileDialogs.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

constexpr char kPresetFilter[] = "VX3 Files (*.vx3)|*.vx3";

void Tell(KXWindow& owner, const std::string& title, std::string message) {
    KXPopupDialog(&owner, title, std::move(message)).DoModal();
}

}  // namespace

void ExportExtrusion(EditorContext& editor, const SceneModel& model) {
    const std::string folder = BrowseForFolder(&editor.GetWindow(), "Export OBJ", {});
    if (folder.empty()) return;

    // The name may come from somebody else's file, and must not lead out of the folder.
    std::string name = model.name;
    // Works on a copy, so the model keeps its name. "../a\b" becomes ".._a_b", which is a plain
    // file name. The null character is replaced too, because it would end the path early where a C
    // string is expected.
    std::ranges::replace_if(
        name, [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
    const std::string path = JoinPath(folder, name + ".obj");
    std::string reason;
    // The reason may stay empty, in which case the message gives the path alone.
    if (!editor.GetRenderer().ExportExtrusionObj(model, path, &reason)) {
        Tell(editor.GetWindow(), "Export OBJ",
             "Could not export\n" + path + (reason.empty() ? "" : "\n" + reason));
    }
}

void ReplaceVX3Materials(KXWindow& owner) {
    const std::vector<std::string> chosen =
        OpenFileDialog(&owner, "Material Template", {}, kPresetFilter);
    if (chosen.empty()) return;
    // The template is loaded and checked before the targets are asked for, so an unusable one ends
    // the command with no file touched.
    const std::optional<ModelPreset> source = LoadModelPreset(chosen.front());
    if (!source || source->materials.empty()) {
        return Tell(owner, "Invalid Material Template", "File is not an VX3 or has no materials.");
    }

    std::string failures;
    for (const std::string& path :
         OpenFileDialog(&owner, "VX3 Files", {}, kPresetFilter, /*multiple=*/true)) {
        // A file that fails is noted and the rest still get their turn; the report lists the
        // failures one to a line.
        if (!ReplacePresetMaterials(path, *source)) failures += path + "\n";
    }
    if (failures.empty()) return Tell(owner, "Finished", "Finished replacing VX3 materials.");
    Tell(owner, "Finished",
         "Finished replacing materials.\n\nCould not replace the following files:\n" + failures);
}

}  // namespace voxtrel
