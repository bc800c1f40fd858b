#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/window/Dialogs.h"
#include "platform/window/Event.h"

namespace voxtrel::platform {

/// Takes the place of the person at the screen. While one exists, the real mouse and keyboard are
/// ignored, and everything that would wait for a person asks it.
class ScriptedUser {
public:
    ScriptedUser();
    virtual ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    /// Stands for the whole of a modal run.
    virtual void RunModal(Window& window, const std::function<bool()>& running) = 0;
    virtual int AnswerMenu(std::span<const MenuItem> items) = 0;
    virtual std::vector<std::string> AnswerFileDialog(const FileDialog& dialog) = 0;
    virtual void SeeMessage(const std::string& title, const std::string& text) = 0;
    /// An address or a path was handed to another program.
    virtual void SeeOpened(const std::string& target) = 0;
    /// A text was painted, at this place on the screen.
    virtual void SeeText(std::string_view text, const Rect& screen) = 0;

protected:
    // The hands. Their input takes the same road as the devices'.
    void MovePointer(Point screen);
    /// `timeMs` tells a double click from two clicks.
    void PressButton(MouseButton button, int64_t timeMs);
    void ReleaseButton(MouseButton button);
    void TurnWheel(int delta);
    void PressKey(int virtualKey, std::u32string_view text);
    void ReleaseKey(int virtualKey);
    void Compose(std::string_view pending, std::string_view committed);
    bool DropFiles(std::span<const std::string> paths);
    void ClickCloseBox(Window& window);

    /// The shown top-level windows, the frontmost last.
    std::vector<Window*> ShownWindows() const;
};

ScriptedUser* CurrentScriptedUser();

}  // namespace voxtrel::platform
