#pragma once

#include <string>
#include <string_view>

/// What the desktop offers besides windows.
namespace voxtrel::platform {

/// What came of handing a target to its program.
struct OpenOutcome {
    bool opened = false;
    /// Else why not, as the end of a sentence: "the system's opener, xdg-open, is not installed".
    std::string failure;

    explicit operator bool() const { return opened; }
};

/// Opens an http(s) address, or an existing file or folder, with its program. Anything else is
/// refused. An opener that is still at work after a second is taken to be showing the target.
OpenOutcome ShellOpen(const std::string& target);

/// Shows an existing file in the file manager.
bool ShowInExplorer(const std::string& path);

/// Asks nothing and shows nothing. Needs no display. Any thread.
bool MoveToTrash(const std::string& path);

std::string ClipboardText();
void SetClipboardText(std::string_view text);

/// The system's warning sound.
void Beep();

/// The language of the keyboard layout or input method in use, as a code: "en", "ja".
std::string InputLanguage();

}  // namespace voxtrel::platform
