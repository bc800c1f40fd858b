#include "ui/kxsdk/core/Dialogs.h"

#include "platform/window/Input.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {
namespace {

using platform::FileDialog;

std::string ChoosePath(window& owner, const FileDialog& dialog) {
    const std::vector<std::string> paths =
        platform::ShowFileDialog(&owner.GetNative().GetSurface(), dialog);
    return paths.empty() ? std::string() : paths.front();
}

}  // namespace

std::string ShowOpenFileDialog(window& owner, const std::string& title,
                               std::vector<FileFilter> filters) {
    return ChoosePath(
        owner, {.kind = FileDialog::Kind::OpenFile, .title = title, .filters = std::move(filters)});
}

std::string ShowFolderDialog(window& owner, const std::string& title,
                             const std::string& initialFolder) {
    return ChoosePath(owner,
                      {.kind = FileDialog::Kind::Folder, .title = title, .folder = initialFolder});
}

void popup_menu::AppendItem(int id, std::string label) {
    items_.push_back({.id = id, .text = std::move(label)});
}

void popup_menu::AppendSeparator() {
    items_.push_back({.separator = true});
}

void popup_menu::EnableItem(int id, bool enabled) {
    for (platform::MenuItem& item : items_) {
        if (item.id == id) item.enabled = enabled;
    }
}

int popup_menu::Show(window& owner) const {
    return platform::ShowMenu(&owner.GetNative().GetSurface(), platform::CursorPosition(), items_);
}

}  // namespace voxtrel::kxsdk::ui
