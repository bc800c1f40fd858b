#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/window/Geometry.h"

/// The system's own menus and dialogs. Each blocks until it is answered, while timers and messages
/// go on; where nothing can be shown, each counts as cancelled. `owner` may be null.
namespace voxtrel::platform {

class Window;

struct MenuItem {
    int id = 0;
    std::string text;  ///< shown as it is, "&" included
    bool checked = false;
    bool enabled = true;
    bool separator = false;
    std::vector<MenuItem> children;  ///< an item with children is a submenu
};

/// The titles of a menu bar, on the screen, for the menu of one of them. Pointing at another title,
/// or pressing it, closes the menu, so that the bar can open that title's menu: a menu bar passes
/// from one menu to the next.
struct MenuBarTitles {
    std::vector<Rect> titles;
    int shown = -1;     ///< the title whose menu shows
    int passedTo = -1;  ///< the title that closed the menu, if one did
};

/// The id of the chosen item, or 0.
int ShowMenu(Window* owner, Point screen, std::span<const MenuItem> items,
             MenuBarTitles* bar = nullptr);

struct FileFilter {
    std::string name;      ///< "Models (*.obj)"
    std::string patterns;  ///< "*.obj;*.c4d"; case does not matter
};

struct FileDialog {
    enum class Kind {
        OpenFile,
        OpenFiles,
        SaveFile,  ///< does not ask before naming an existing file: the caller knows the final name
        Folder,
    };

    Kind kind = Kind::OpenFile;
    std::string title;
    std::string folder;
    std::string fileName;
    std::vector<FileFilter> filters;
};

/// The chosen absolute paths; none when cancelled.
std::vector<std::string> ShowFileDialog(Window* owner, const FileDialog& dialog);

/// A text with an OK button.
void ShowMessageBox(Window* owner, const std::string& title, const std::string& text);

}  // namespace voxtrel::platform
