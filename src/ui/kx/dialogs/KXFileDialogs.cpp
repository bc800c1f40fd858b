/*
 * Prepares the system's file dialogs and tidies what they return. Each function fills in a
 * FileDialog and passes it to Ask, which shows it over the owner's window and normalizes the
 * chosen paths. An empty answer from Ask means that the user cancelled, and it is passed on as an
 * empty result.
 */
#include "ui/kx/dialogs/KXFileDialogs.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "platform/window/Dialogs.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

using platform::FileDialog;

std::vector<platform::FileFilter> ParseFilter(std::string_view text) {
    // Cuts the next field off the front of `text`, along with its "|". The last field has no
    // separator, so the length removed is limited to what is left.
    const auto take = [&text] {
        const std::string field(text.substr(0, text.find('|')));
        text.remove_prefix(std::min(field.size() + 1, text.size()));
        return field;
    };
    // "Models|*.obj|All|*.*" gives two filters; a last description without a pattern gets an empty
    // one. The braces below matter: they guarantee that the description is taken before the
    // pattern, which function arguments would not.
    std::vector<platform::FileFilter> filters;
    while (!text.empty()) filters.push_back({take(), take()});
    return filters;
}

void SetStart(FileDialog& dialog, std::string_view startPath) {
    const std::string path = NormalizePath(startPath);
    // A path that does not exist is treated as a file's, so its last part can be offered as the
    // name. For a folder, the name comes out empty.
    const bool isFolder = FileExists(path) && !IsRegularFile(path);
    dialog.folder = isFolder ? path : GetFolderOfPath(path);
    // Relies on the folder being the unchanged beginning of `path`.
    dialog.fileName = path.substr(dialog.folder.size());
}

std::vector<std::string> Ask(KXObject* owner, const FileDialog& dialog) {
    std::vector<std::string> paths =
        platform::ShowFileDialog(owner ? owner->GetNativeWindow() : nullptr, dialog);
    for (std::string& path : paths) path = NormalizePath(path);
    return paths;
}

}  // namespace

std::string BrowseForFolder(KXObject* owner, const std::string& title,
                            std::string_view startFolder) {
    const std::vector<std::string> chosen = Ask(
        owner,
        {.kind = FileDialog::Kind::Folder, .title = title, .folder = NormalizePath(startFolder)});
    if (chosen.empty()) return {};
    std::string folder = chosen.front();
    // A lone "/" is kept, since stripping it would leave the empty text that stands for
    // cancelling.
    if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    return folder;
}

std::vector<std::string> OpenFileDialog(KXObject* owner, const std::string& title,
                                        std::string_view startPath, std::string_view filter,
                                        bool multiple) {
    FileDialog dialog{.kind = multiple ? FileDialog::Kind::OpenFiles : FileDialog::Kind::OpenFile,
                      .title = title,
                      .filters = ParseFilter(filter)};
    SetStart(dialog, startPath);
    std::vector<std::string> paths = Ask(owner, dialog);
    // Missing files are dropped one by one, so the result may be shorter than the choice, or empty
    // without a cancel.
    std::erase_if(paths, [](const std::string& path) { return !FileExists(path); });
    return paths;
}

std::string ChooseObjExportPath(KXObject* owner) {
    FileDialog dialog{.kind = FileDialog::Kind::SaveFile,
                      .title = "Save Obj Export",
                      .filters = ParseFilter("Obj File (*.obj)|*.obj")};
    for (;;) {
        const std::vector<std::string> chosen = Ask(owner, dialog);
        if (chosen.empty()) return {};
        // The ending is added before the existence check, so that the question concerns the file
        // to be written: "a" is checked as "a.obj".
        const std::string path = chosen.front() + (chosen.front().ends_with(".obj") ? "" : ".obj");
        if (!FileExists(path)) return path;

        KXPopupDialog question(owner, dialog.title,
                               GetPathLeaf(path) + " already exists.\nDo you want to replace it?",
                               KXPopupDialog::Buttons::YesNo);
        if (question.DoModal() == KXWindow::kAccepted) return path;
        // After a refusal the loop asks again, starting from the refused path so that the user can
        // alter the name.
        SetStart(dialog, path);
    }
}

}  // namespace voxtrel
