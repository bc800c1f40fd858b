/*
 * Shows a file dialog, then asks for import options file by file and adds a model to the scene for
 * each file that gets them.
 */
#include "editor/library/models/ModelImport.h"

#include <algorithm>

#include "ui/kx/core/KXWindow.h"
#include "ui/kx/dialogs/KXFileDialogs.h"

namespace voxtrel {
namespace {

/// By `ImportedFiles`.
constexpr const char* kFilters[] = {
    "3D Objects (*.c4d;*.obj)|*.c4d;*.obj",
    "3D Objects (*.c4d;*.obj;*.vx3)|*.c4d;*.obj;*.vx3",
    "3D Sequence (*.c4d;*.obj)|*.c4d;*.obj",
};

}  // namespace

std::vector<std::string> ShowImportModelDialog(KXObject& owner, ImportedFiles files) {
    return OpenFileDialog(&owner, "Import 3D Object", {}, kFilters[int(files)],
                          /*multiple=*/files == ImportedFiles::ModelsAndPresets);
}

void ImportModelFiles(EditorContext& editor, bool sequence) {
    std::vector<std::string> paths = ShowImportModelDialog(
        editor.GetWindow(), sequence ? ImportedFiles::Sequence : ImportedFiles::ModelsAndPresets);
    // A sequence is given by one of its frames, so a second path would add a second sequence.
    if (sequence && paths.size() > 1) paths.resize(1);
    // Models are added from the last path to the first: a, b, c go in as c, b, a.
    std::ranges::reverse(paths);

    for (const std::string& path : paths) {
        const std::optional<ImportOptions> options = editor.ChooseImportOptions(path, sequence);
        // Models added in earlier rounds stay in the scene.
        if (!options) return;
        editor.AddModel({.path = editor.MakeLibraryRelative(path),
                         .sourceType = sequence ? SourceType::Sequence : SourceType::ImportedFile,
                         .options = *options});
    }
}

}  // namespace voxtrel
