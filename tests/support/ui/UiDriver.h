#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/ScriptedUser.h"
#include "platform/window/Window.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel::test {

/// A place in a window of either toolkit: its middle, or a point in its client coordinates.
struct Spot {
    Spot(const platform::Window& window);
    Spot(const platform::Window& window, KXPoint point);
    Spot(const KXObject& object) : Spot(*object.GetNativeWindow()) {}
    Spot(const KXObject& object, KXPoint point) : Spot(*object.GetNativeWindow(), point) {}
    Spot(const KXObject* object) : Spot(*object) {}
    Spot(const KXObject* object, KXPoint point) : Spot(*object, point) {}

    Spot Moved(int dx, int dy) const;

    platform::Point screen;
};

/// Works the windows as a person would, off screen. Make one before the first window of a test.
///
///     UiDriver ui;
///     MyWindow window;
///     window.Show(true);
///     ui.ChooseInNextMenu("Import/3D Object");
///     ui.ChooseInNextFileDialog({path});
///     ui.InNextDialog([&](KXWindow& dialog) { ui.ClickText("OK"); });
///     ui.ClickText("File");
///
/// Whatever blocks is scripted ahead of the action that opens it, in order. A menu or a dialog
/// without a script is cancelled and fails the test, as does a script that is never used. Every
/// action handles the waiting events before it returns.
class UiDriver : public platform::ScriptedUser {
public:
    using Button = platform::MouseButton;
    using Keys = std::initializer_list<int>;

    UiDriver() = default;
    ~UiDriver() override;

    // The mouse

    void MoveTo(Spot spot);
    void Press(Button button = Button::Left);
    void Release(Button button = Button::Left);
    void Click(Spot spot, Button button = Button::Left);
    void RightClick(Spot spot) { Click(spot, Button::Right); }
    void DoubleClick(Spot spot);
    /// Presses, moves there in `steps` even moves, and releases.
    void Drag(Spot from, Spot to, int steps = 4, Button button = Button::Left);
    /// Positive notches turn away from the user.
    void Wheel(Spot spot, int notches);
    /// Returns whether the files were taken.
    bool Drop(Spot spot, const std::vector<std::string>& paths);
    void CloseWindow(const KXObject& window) { CloseWindow(*window.GetNativeWindow()); }
    void CloseWindow(platform::Window& window);

    // The keyboard

    void Type(std::string_view text);
    /// One stroke of a virtual key, and the character that it types: `Key('Z', {key::kControl})`.
    void Key(int virtualKey, Keys modifiers = {});
    /// Runs `actions` with the keys held.
    void Holding(Keys keys, const std::function<void()>& actions);
    /// What an input method has so far, and what it hands over.
    void ComposeText(std::string_view pending, std::string_view committed = {});

    // Time

    void Settle();
    /// Handles events until the condition holds. Returns false if it does not in time.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                                 int timeoutMs = kPatienceMs);
    void Wait(int milliseconds);

    // Things that block

    /// The script runs once the next modal window is up. The run then goes on until it ends.
    void InNextDialog(std::function<void(KXWindow& dialog)> script);
    void InNextModal(std::function<void(platform::Window& window)> script);
    /// Clicks the button with this label in the next modal window.
    void AnswerNextDialog(std::string label);
    /// "Item" or "Submenu/Item"; empty dismisses the menu. `whileOpen` runs once the menu is up,
    /// before the choice: what it changes cannot be seen by the window until the menu is gone.
    void ChooseInNextMenu(std::string path, std::function<void()> whileOpen = {});
    /// No paths cancel the dialog.
    void ChooseInNextFileDialog(std::vector<std::string> paths);

    const std::vector<platform::MenuItem>& LastMenu() const { return lastMenu_; }
    /// In the last menu; null if it is not there.
    const platform::MenuItem* FindMenuItem(std::string_view path) const;
    const platform::FileDialog& LastFileDialog() const { return lastFileDialog_; }
    /// The texts of the system's message boxes, and what was handed to other programs.
    const std::vector<std::string>& Messages() const { return messages_; }
    const std::vector<std::string>& Opened() const { return opened_; }

    // Looking

    /// The texts painted in all shown windows that no dialog blocks, in painting order. Text that
    /// is being edited and rich text are not among them.
    std::vector<std::string> VisibleTexts();
    /// The middle of such a text: the `index`th of those that are equal to it.
    std::optional<Spot> FindText(std::string_view text, int index = 0);
    bool Shows(std::string_view text) { return FindText(text).has_value(); }
    void ClickText(std::string_view text, int index = 0, Button button = Button::Left);
    /// The frontmost shown top-level window.
    platform::Window* FrontWindow() const;

    KXColor PixelAt(const KXObject& object, KXPoint point);
    /// Leaves `name`.png among the pictures of the build folder.
    void Screenshot(const KXObject& object, std::string_view name) {
        Screenshot(*object.GetNativeWindow(), name);
    }
    void Screenshot(platform::Window& window, std::string_view name);

private:
    static constexpr int kPatienceMs = 60'000;

    struct SeenText {
        std::string text;
        platform::Rect screen;
    };

    void RunModal(platform::Window& window, const std::function<bool()>& running) override;
    int AnswerMenu(std::span<const platform::MenuItem> items) override;
    std::vector<std::string> AnswerFileDialog(const platform::FileDialog& dialog) override;
    void SeeMessage(const std::string& title, const std::string& text) override;
    void SeeOpened(const std::string& target) override;
    void SeeText(std::string_view text, const platform::Rect& screen) override;

    void Stroke(int virtualKey, std::u32string_view text);
    std::vector<SeenText> ReadScreen();

    int64_t clockMs_ = 0;
    std::deque<std::function<void(platform::Window&)>> modalScripts_;
    struct MenuChoice {
        std::string path;
        std::function<void()> whileOpen;
    };
    std::deque<MenuChoice> menuChoices_;
    std::deque<std::vector<std::string>> fileChoices_;
    std::vector<platform::MenuItem> lastMenu_;
    platform::FileDialog lastFileDialog_;
    std::vector<std::string> messages_, opened_;
    std::optional<std::vector<SeenText>> reading_;
};

/// The descendants of `root` that are a T, depth first in creation order, shown or not.
template <class T>
std::vector<T*> FindAll(const KXObject& root) {
    std::vector<T*> found;
    for (KXObject* child : root.GetChildren()) {
        if (auto* match = dynamic_cast<T*>(child)) found.push_back(match);
        for (T* deeper : FindAll<T>(*child)) found.push_back(deeper);
    }
    return found;
}

/// Throws if there are too few.
template <class T>
T& Find(const KXObject& root, size_t index = 0) {
    return *FindAll<T>(root).at(index);
}

}  // namespace voxtrel::test
