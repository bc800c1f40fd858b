#pragma once

#include <string>
#include <string_view>

/// What the desktop offers besides windows.
namespace voxtrel::platform {

/// Opens an http(s) address, or an existing file or folder, with its program. Anything else is
/// refused.
bool ShellOpen(const std::string& target);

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
