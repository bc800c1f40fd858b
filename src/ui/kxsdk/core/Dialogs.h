#pragma once

#include <string>
#include <vector>

#include "platform/window/Dialogs.h"

/// The system's dialogs and menus over a toolkit window. Cancelling gives an empty result.
namespace voxtrel::kxsdk::ui {

class window;
using platform::FileFilter;

/// The path of one existing file.
std::string ShowOpenFileDialog(window& owner, const std::string& title,
                               std::vector<FileFilter> filters);
std::string ShowFolderDialog(window& owner, const std::string& title,
                             const std::string& initialFolder = {});

/// A flat context menu. Item ids are above 0.
class popup_menu {
public:
    void AppendItem(int id, std::string label);
    void AppendSeparator();
    void EnableItem(int id, bool enabled);

    /// Opens at the pointer, and returns the chosen item's id, or 0.
    int Show(window& owner) const;

private:
    std::vector<platform::MenuItem> items_;
};

}  // namespace voxtrel::kxsdk::ui
