#pragma once

#include <string>
#include <string_view>

#include "platform/window/Window.h"
#include "platform/window/text/Font.h"

namespace voxtrel::platform {

/// A child window that edits one line of text, with a selection, the clipboard, undo and the input
/// method. Its sink hears of every event after the editor has acted on it, except characters: those
/// it hears first, and may refuse.
class LineEdit : public Window {
public:
    LineEdit(EventSink& sink, Window& parent, const Rect& bounds);

    std::string Text() const;
    void SetText(std::string_view text);
    /// Restricts what the user adds; never cuts the text that is there. 0 lifts the limit.
    void SetLengthLimit(int characters) { limit_ = characters; }
    void SelectAll();
    void MoveCaretToEnd();

    void SetFont(const Font& font);
    void SetColors(Color text, Color background);
    void SetReadOnly(bool on);
    void SetCentered(bool on);
    void SetPassword(bool on);

private:
    class Editor;
    enum class Command;

    LineEdit(EventSink& sink, Window& parent, const Rect& bounds, Editor* editor);

    bool Deliver(const Event& event) override;
    bool TypesCompositions() const override { return true; }

    void Edit(const Event& event);
    void HandleMouse(const Event& event);
    void HandleKey(int virtualKey);
    void Type(char32_t character);
    void Insert(std::u32string text);
    void Run(Command command);
    void ShowContextMenu();

    Editor& editor_;
    int limit_ = 0;
};

}  // namespace voxtrel::platform
