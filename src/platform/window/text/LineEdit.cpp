/*
 * Puts Qt's line editor behind a platform window: Deliver turns the window's events into Qt events
 * and feeds them to the editor, which holds the text, selection and undo history. Typed characters
 * take another path, through Type and Insert, once the sink has accepted them. Pasted text joins
 * them in Insert, so both meet the same length limit. Shortcuts and the context menu meet in Run.
 * The window may end during a focus change, a call of the sink or an open menu, so a WeakRef is
 * checked before members are used again.
 */
#include "platform/window/text/LineEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/window/Desktop.h"
#include "platform/window/Dialogs.h"
#include "platform/window/Input.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/Surface.h"
#include "platform/window/internal/TextBlock.h"

namespace voxtrel::platform {

// The values double as menu ids: ShowContextMenu casts them to int and casts the chosen id back,
// so 0 runs None and does nothing.
enum class LineEdit::Command { None, Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

/// Qt's editor never has Qt's focus and never sees a real event: the window feeds it.
class LineEdit::Editor : public QLineEdit {
public:
    Editor() {
        setFrame(false);
        // ShowContextMenu offers a menu in place of Qt's, whose Paste would go round the length
        // limit.
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        // Qt keeps two pixels free on each side, which the smallest boxes cannot spare.
        setTextMargins(-1, -1, -1, -1);
    }

    // The qualified call goes straight to Qt's handler, past the override of event() below. Each
    // event is a temporary that lives until the call returns.
    void Feed(QEvent&& fed) { QLineEdit::event(&fed); }

    // Set by the LineEdit constructor. Until then it is empty, and paintEvent draws nothing.
    WeakRef<Window> window;

private:
    bool event(QEvent* event) override {
        // Lacking Qt's focus, it would drop its selection whenever its window is activated.
        return event->type() == QEvent::WindowActivate || QLineEdit::event(event);
    }

    // Paints that Qt starts by itself are dropped; the editor draws only while its window is
    // painting.
    void paintEvent(QPaintEvent* event) override {
        if (window && window->IsPainting()) QLineEdit::paintEvent(event);
    }
};

namespace {

// Keys handed on to Qt together with the held modifiers, so that Shift extends the selection and
// Control moves by words. Backspace is not among them, since it arrives as a character (see Type).
constexpr std::pair<int, Qt::Key> kCaretKeys[] = {
    {key::kLeft, Qt::Key_Left}, {key::kRight, Qt::Key_Right},   {key::kHome, Qt::Key_Home},
    {key::kEnd, Qt::Key_End},   {key::kDelete, Qt::Key_Delete},
};

Qt::KeyboardModifiers HeldModifiers() {
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ShiftModifier, IsKeyDown(key::kShift));
    held.setFlag(Qt::ControlModifier, IsKeyDown(key::kControl));
    return held;
}

// Counts code points, not UTF-16 units: an emoji outside the basic plane is 1 here but 2 in
// QString::size().
int CountCharacters(const QString& text) {
    return int(text.toStdU32String().size());
}

}  // namespace

// The editor is created ahead of the base class so that the Surface and editor_ get the same
// object.
LineEdit::LineEdit(EventSink& sink, Window& parent, const Rect& bounds)
    : LineEdit(sink, parent, bounds, new Editor) {}

LineEdit::LineEdit(EventSink& sink, Window& parent, const Rect& bounds, Editor* editor)
    : Window(sink, parent, bounds, std::make_unique<Surface>(editor)), editor_(*editor) {
    editor_.window = this;
    EnableInputMethod(true);
}

std::string LineEdit::Text() const {
    return editor_.text().toStdString();
}

// Qt's setText clears the undo history and leaves the caret at the end. Without focus the caret
// goes back to the start, so that a text too long for the box shows its beginning. The length
// limit is not applied here.
void LineEdit::SetText(std::string_view text) {
    editor_.setText(ToQt(text));
    if (!HasFocus()) editor_.setCursorPosition(0);
}

void LineEdit::SelectAll() {
    editor_.selectAll();
}

void LineEdit::MoveCaretToEnd() {
    editor_.end(/*mark=*/false);
}

void LineEdit::SetFont(const Font& font) {
    editor_.setFont(ToQt(font));
}

void LineEdit::SetColors(Color text, Color background) {
    QPalette palette = editor_.palette();
    palette.setColor(QPalette::Text, ToQt(text));
    palette.setColor(QPalette::Base, ToQt(background));
    editor_.setPalette(palette);
}

void LineEdit::SetReadOnly(bool on) {
    editor_.setReadOnly(on);
}

void LineEdit::SetCentered(bool on) {
    editor_.setAlignment((on ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

void LineEdit::SetPassword(bool on) {
    editor_.setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

bool LineEdit::Deliver(const Event& event) {
    const WeakRef self = this;
    if (event.type != EventType::Character) Edit(event);
    // Edit may have ended the window; the sink is then not called and the event counts as not
    // accepted.
    const bool accepted = self && Window::Deliver(event);
    if (!self) return accepted;

    if (event.type == EventType::Character && accepted) Type(char32_t(event.value));
    // Set after the sink has run, so the I-beam replaces a cursor that the sink chose for this
    // move.
    if (event.type == EventType::MouseMove) SetCursor(Cursor::IBeam);
    return accepted;
}

void LineEdit::Edit(const Event& event) {
    switch (event.type) {
        case EventType::MouseDown:
        case EventType::DoubleClick:
        case EventType::MouseMove:
        case EventType::MouseUp: return HandleMouse(event);
        case EventType::KeyDown: return HandleKey(event.value);
        case EventType::FocusGained: return editor_.Feed(QFocusEvent(QEvent::FocusIn));
        case EventType::FocusLost: return editor_.Feed(QFocusEvent(QEvent::FocusOut));
        // The text is shown as preedit, not yet part of Text(). The value is the caret's place
        // within it, and a length of 0 would hide that caret.
        case EventType::Composition:
            return editor_.Feed(QInputMethodEvent(
                ToQt(event.text), {{QInputMethodEvent::Cursor, event.value, /*length=*/1}}));
        // An empty event removes the preedit text and commits nothing.
        case EventType::CompositionEnd: return editor_.Feed(QInputMethodEvent());
        default: return;
    }
}

void LineEdit::HandleMouse(const Event& event) {
    // The window may be gone when the menu closes. The next line reads only the event and returns,
    // so no member is touched.
    if (event.button == MouseButton::Right && event.type == EventType::MouseUp) ShowContextMenu();
    if (event.button != MouseButton::Left) return;

    // The position is read from the cursor at the time of feeding, once in client and once in
    // screen coordinates.
    const auto feed = [this](QEvent::Type type, Qt::MouseButton changed, Qt::MouseButtons held) {
        editor_.Feed(QMouseEvent(type, ToQt(ToClient(CursorPosition())), ToQt(CursorPosition()),
                                 changed, held, HeldModifiers()));
    };
    if (event.type == EventType::MouseDown || event.type == EventType::DoubleClick) {
        const WeakRef self = this;
        SetFocus();
        if (!self) return;
        feed(event.type == EventType::MouseDown ? QEvent::MouseButtonPress
                                                : QEvent::MouseButtonDblClick,
             Qt::LeftButton, Qt::LeftButton);
        // Capture brings the moves and the release here even outside the box. It also marks the
        // drag: without it, the branches below feed nothing, so plain hovering does not select.
        SetCapture();
    } else if (HasCapture() && event.type == EventType::MouseMove) {
        feed(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    } else if (HasCapture()) {
        feed(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        ReleaseCapture();
    }
}

// Shortcuts are tried before caret keys, so Shift+Delete cuts while Delete alone reaches Qt. A row
// asks only for its own modifier and the first match wins: Control+Shift+Insert copies, as that
// row stands before the one for Paste.
void LineEdit::HandleKey(int virtualKey) {
    static constexpr struct {
        int modifier, virtualKey;
        Command command;
    } kShortcuts[] = {
        {key::kControl, 'Z', Command::Undo},      {key::kControl, 'Y', Command::Redo},
        {key::kControl, 'X', Command::Cut},       {key::kShift, key::kDelete, Command::Cut},
        {key::kControl, 'C', Command::Copy},      {key::kControl, key::kInsert, Command::Copy},
        {key::kControl, 'V', Command::Paste},     {key::kShift, key::kInsert, Command::Paste},
        {key::kControl, 'A', Command::SelectAll},
    };
    for (const auto& shortcut : kShortcuts) {
        if (shortcut.virtualKey == virtualKey && IsKeyDown(shortcut.modifier)) {
            return Run(shortcut.command);
        }
    }
    for (const auto& [caretKey, code] : kCaretKeys) {
        if (caretKey == virtualKey)
            editor_.Feed(QKeyEvent(QEvent::KeyPress, code, HeldModifiers()));
    }
}

void LineEdit::Type(char32_t character) {
    if (character != key::kBackspace) return Insert({character});
    if (!editor_.isReadOnly()) editor_.backspace();
}

// Shared by typing and pasting. Control characters are dropped, so a pasted "a\nb" becomes "ab"
// and stays on one line.
void LineEdit::Insert(std::u32string text) {
    std::erase_if(text, [](char32_t character) { return character < U' '; });
    if (limit_ > 0) {
        // The selection is about to be replaced, so it does not count. With a limit of 10 and 8
        // characters of which 3 are selected, 5 are kept and 5 may be added. A text already over
        // the limit leaves room for none, not a negative number.
        const int kept = CountCharacters(editor_.text()) - CountCharacters(editor_.selectedText());
        text.resize(std::min(text.size(), size_t(std::max(limit_ - kept, 0))));
    }
    // Inserting an empty string would still delete the selection, so nothing is done when no
    // character is left.
    if (!text.empty() && !editor_.isReadOnly()) editor_.insert(QString::fromStdU32String(text));
}

// The one gate for read-only boxes: just the commands that leave the text alone pass it.
void LineEdit::Run(Command command) {
    if (editor_.isReadOnly() && command != Command::Copy && command != Command::SelectAll) return;
    switch (command) {
        case Command::None: return;
        case Command::Undo: return editor_.undo();
        case Command::Redo: return editor_.redo();
        case Command::Cut: return editor_.cut();
        case Command::Copy: return editor_.copy();
        // Goes through Insert, not Qt's paste(), to keep the length limit and the filter on
        // control characters.
        case Command::Paste: return Insert(ToQt(ClipboardText()).toStdU32String());
        case Command::Delete: return editor_.del();
        case Command::SelectAll: return editor_.selectAll();
    }
}

void LineEdit::ShowContextMenu() {
    const bool writable = !editor_.isReadOnly();
    const bool selected = editor_.hasSelectedText();
    const auto item = [](Command command, const char* text, bool enabled) {
        return MenuItem{.id = int(command), .text = text, .enabled = enabled};
    };
    const MenuItem items[] = {
        item(Command::Undo, "Undo", editor_.isUndoAvailable()),
        {.separator = true},
        item(Command::Cut, "Cut", selected && writable),
        item(Command::Copy, "Copy", selected),
        item(Command::Paste, "Paste", writable),
        item(Command::Delete, "Delete", selected && writable),
        {.separator = true},
        item(Command::SelectAll, "Select All", true),
    };
    // Events are handled while the menu is open, and one of them may end this window.
    const WeakRef self = this;
    const int chosen = ShowMenu(this, CursorPosition(), items);
    if (self) Run(Command(chosen));
}

}  // namespace voxtrel::platform
