/*
 * Plays the user for UI tests. Actions send pointer, key or drop input through ScriptedUser and
 * then call Settle, so their effects are in place when they return. Dialogs, menus and file
 * dialogs block the action that opens them, so their answers wait in three queues, filled
 * beforehand and consumed in order by RunModal, AnswerMenu and AnswerFileDialog. To find text,
 * ReadScreen takes a snapshot of each enabled window and collects what SeeText reports meanwhile.
 */
#include "support/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/images/PngFile.h"
#include "foundation/text/Text.h"
#include "platform/window/EventLoop.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

/// Longer than a double click may take.
constexpr int64_t kTimeBetweenClicksMs = 1000;
constexpr int kWheelNotch = 120;

bool IsCapital(int code) {
    return code >= 'A' && code <= 'Z';
}

bool IsDigit(int code) {
    return code >= '0' && code <= '9';
}

// Letters and digits use their upper-case ASCII code as key, so both 'q' and 'Q' give 'Q'.
// Characters not listed share the slash key; Type still sends the real character as text.
int KeyThatTypes(char32_t character) {
    const int code = int(character);
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    if (IsCapital(code) || IsDigit(code) || code <= ' ') return code;
    switch (code) {
        case ',': return key::kComma;
        case '.': return key::kPeriod;
        case '-': return key::kMinus;
        case '+': return key::kPlus;
        default: return key::kSlash;
    }
}

// Reads the modifiers that are down at this moment, so they must be pressed first. With Control,
// letters give control characters: Z becomes 1 + 25 = 26. Shift affects letters only.
std::u32string TextOfKey(int virtualKey) {
    const bool control = IsKeyDown(key::kControl);
    if (IsCapital(virtualKey)) {
        const int first = control ? 1 : IsKeyDown(key::kShift) ? 'A' : 'a';
        return {char32_t(first + virtualKey - 'A')};
    }
    for (const int typing : {key::kBackspace, key::kTab, key::kEnter, key::kEscape, key::kSpace}) {
        if (virtualKey == typing && !control) return {char32_t(virtualKey)};
    }
    return IsDigit(virtualKey) && !control ? std::u32string{char32_t(virtualKey)} : U"";
}

// "Import/3D Object" enters the enabled item "Import" and looks for "3D Object" among its
// children. Disabled submenus are not entered, but a disabled item itself can be found, so
// AnswerMenu checks that separately.
const platform::MenuItem* FindItem(std::span<const platform::MenuItem> items,
                                   std::string_view path) {
    for (const platform::MenuItem& item : items) {
        if (item.text == path) return &item;
        if (item.enabled && path.starts_with(item.text + '/')) {
            if (auto* found = FindItem(item.children, path.substr(item.text.size() + 1)))
                return found;
        }
    }
    return nullptr;
}

// The entry leaves the queue before it is used, so a script that opens another dialog meets the
// next entry, not itself.
template <class T>
T TakeFirst(std::deque<T>& queue) {
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

Spot::Spot(const platform::Window& window)
    : Spot(window, {window.ClientSize().width / 2, window.ClientSize().height / 2}) {}

// Converted to screen coordinates once, so a Spot does not follow a window that moves later.
Spot::Spot(const platform::Window& window, KXPoint point)
    : screen(window.ToScreen({point.x, point.y})) {}

Spot Spot::Moved(int dx, int dy) const {
    Spot moved = *this;
    moved.screen = screen + platform::Point{dx, dy};
    return moved;
}

UiDriver::~UiDriver() {
    EXPECT_TRUE(modalScripts_.empty()) << "An expected dialog never opened";
    EXPECT_TRUE(menuChoices_.empty()) << "An expected menu never opened";
    EXPECT_TRUE(fileChoices_.empty()) << "An expected file dialog never opened";
}

// The mouse

void UiDriver::MoveTo(Spot spot) {
    MovePointer(spot.screen);
    Settle();
}

void UiDriver::Press(Button button) {
    // Moving the clock on by a second keeps separate clicks from pairing up: two calls to Click
    // press at 1000 and 2000 ms.
    PressButton(button, clockMs_ += kTimeBetweenClicksMs);
    Settle();
}

void UiDriver::Release(Button button) {
    ReleaseButton(button);
    Settle();
}

void UiDriver::Click(Spot spot, Button button) {
    MoveTo(spot);
    Press(button);
    Release(button);
}

void UiDriver::DoubleClick(Spot spot) {
    Click(spot);
    // Reuses the time of the press in Click, without advancing the clock, so the two presses count
    // as a double click.
    PressButton(Button::Left, clockMs_);
    Release();
}

void UiDriver::Drag(Spot from, Spot to, int steps, Button button) {
    MoveTo(from);
    Press(button);
    const platform::Point way = to.screen - from.screen;
    // Multiplying before dividing makes the last step land exactly on the target: 10 pixels in 4
    // steps pass 2, 5, 7 and 10.
    for (int step = 1; step <= steps; ++step)
        MoveTo(from.Moved(way.x * step / steps, way.y * step / steps));
    Release(button);
}

void UiDriver::Wheel(Spot spot, int notches) {
    MoveTo(spot);
    TurnWheel(notches * kWheelNotch);
    Settle();
}

bool UiDriver::Drop(Spot spot, const std::vector<std::string>& paths) {
    MoveTo(spot);
    const bool taken = DropFiles(paths);
    Settle();
    return taken;
}

void UiDriver::CloseWindow(platform::Window& window) {
    ClickCloseBox(window);
    Settle();
}

// The keyboard

void UiDriver::Stroke(int virtualKey, std::u32string_view text) {
    PressKey(virtualKey, text);
    ReleaseKey(virtualKey);
    Settle();
}

// Capitals are typed without pressing Shift; the case travels in the text of the stroke.
void UiDriver::Type(std::string_view text) {
    for (const char32_t character : Utf8ToCodePoints(text))
        Stroke(KeyThatTypes(character), {&character, 1});
}

void UiDriver::Key(int virtualKey, Keys modifiers) {
    // TextOfKey has to run inside Holding, since it asks which modifiers are down.
    Holding(modifiers, [&] { Stroke(virtualKey, TextOfKey(virtualKey)); });
}

void UiDriver::Holding(Keys keys, const std::function<void()>& actions) {
    for (const int held : keys) PressKey(held, {});
    actions();
    for (const int held : keys) ReleaseKey(held);
}

void UiDriver::ComposeText(std::string_view pending, std::string_view committed) {
    Compose(pending, committed);
    Settle();
}

// Time

void UiDriver::Settle() {
    // What one turn posts, such as a repaint, is handled by the next.
    for (int turn = 0; turn < 3; ++turn) platform::ProcessEvents();
}

// The condition is tested before the deadline, so one that already holds succeeds even with a
// timeout of zero, and without handling events.
bool UiDriver::WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform::ProcessEvents();
    }
    return true;
}

// The condition never holds, so events are handled for the whole time.
void UiDriver::Wait(int milliseconds) {
    (void)WaitUntil([] { return false; }, milliseconds);
}

// Things that block

void UiDriver::InNextModal(std::function<void(platform::Window&)> script) {
    modalScripts_.push_back(std::move(script));
}

void UiDriver::InNextDialog(std::function<void(KXWindow&)> script) {
    // The cast is to a reference, so a modal window whose sink is not a KXWindow throws
    // std::bad_cast.
    InNextModal(
        [script](platform::Window& window) { script(dynamic_cast<KXWindow&>(window.Sink())); });
}

void UiDriver::AnswerNextDialog(std::string label) {
    InNextModal([this, label](platform::Window&) { ClickText(label); });
}

void UiDriver::ChooseInNextMenu(std::string path, std::function<void()> whileOpen) {
    menuChoices_.push_back({std::move(path), std::move(whileOpen)});
}

void UiDriver::ChooseInNextFileDialog(std::vector<std::string> paths) {
    fileChoices_.push_back(std::move(paths));
}

void UiDriver::RunModal(platform::Window& window, const std::function<bool()>& running) {
    // Copied now because the window may be gone by the time the last message needs it.
    const std::string title = window.Title();
    // FAIL also returns, so an unscripted dialog does not wait.
    if (modalScripts_.empty()) FAIL() << "Unexpected dialog: " << title;
    const auto script = TakeFirst(modalScripts_);
    // Settling can already destroy the dialog; the script then must not get a dangling window.
    const platform::WeakRef dialog = &window;
    Settle();
    if (dialog) script(window);

    // A script that has failed will hardly have closed its dialog.
    const int patience = ::testing::Test::HasFailure() ? 0 : kPatienceMs;
    EXPECT_TRUE(WaitUntil([&] { return !running(); }, patience)) << "Still open: " << title;
}

int UiDriver::AnswerMenu(std::span<const platform::MenuItem> items) {
    // The copy is made before whileOpen runs, so that FindMenuItem already works there. It also
    // outlives the menu, but the next menu replaces it and ends the pointers into it.
    lastMenu_.assign(items.begin(), items.end());
    if (menuChoices_.empty()) {
        ADD_FAILURE() << "Unexpected menu, starting with: " << items.front().text;
        return 0;
    }
    const auto [path, whileOpen] = TakeFirst(menuChoices_);
    if (whileOpen) whileOpen();
    // Zero stands for no choice, both for a wanted dismissal and after a failure.
    if (path.empty()) return 0;
    const platform::MenuItem* item = FindMenuItem(path);
    if (item && item->enabled) return item->id;
    ADD_FAILURE() << "No enabled menu item: " << path;
    return 0;
}

const platform::MenuItem* UiDriver::FindMenuItem(std::string_view path) const {
    return FindItem(lastMenu_, path);
}

std::vector<std::string> UiDriver::AnswerFileDialog(const platform::FileDialog& dialog) {
    lastFileDialog_ = dialog;
    if (!fileChoices_.empty()) return TakeFirst(fileChoices_);
    ADD_FAILURE() << "Unexpected file dialog: " << dialog.title;
    return {};
}

void UiDriver::SeeMessage(const std::string& /*title*/, const std::string& text) {
    messages_.push_back(text);
}

void UiDriver::SeeOpened(const std::string& target) {
    opened_.push_back(target);
}

// Looking

void UiDriver::SeeText(std::string_view text, const platform::Rect& screen) {
    // Only painting done for ReadScreen is recorded; ordinary repaints find no list.
    if (reading_) reading_->push_back({std::string(text), screen});
}

std::vector<UiDriver::SeenText> UiDriver::ReadScreen() {
    Settle();
    std::vector<SeenText> all;
    for (platform::Window* window : ShownWindows()) {
        if (!window->IsEnabled()) continue;
        // Starts an empty list for each window; otherwise the texts of earlier windows would be
        // added to the result again.
        reading_.emplace();
        window->Snapshot();
        all.insert(all.end(), reading_->begin(), reading_->end());
    }
    reading_.reset();
    return all;
}

std::vector<std::string> UiDriver::VisibleTexts() {
    std::vector<std::string> texts;
    for (const SeenText& seen : ReadScreen()) texts.push_back(seen.text);
    return texts;
}

std::optional<Spot> UiDriver::FindText(std::string_view text, int index) {
    for (const auto& [seen, area] : ReadScreen()) {
        // The index drops only on equal texts. With index 1, the first match lowers it to 0 and
        // the second is taken.
        if (seen != text || index-- > 0) continue;
        // The front window merely serves to construct the Spot; the middle of the text replaces
        // its position.
        Spot spot(*FrontWindow());
        spot.screen = {area.x + area.width / 2, area.y + area.height / 2};
        return spot;
    }
    return std::nullopt;
}

void UiDriver::ClickText(std::string_view text, int index, Button button) {
    const std::optional<Spot> spot = FindText(text, index);
    // A missing text ends the function here, before the click. The screen is read again for the
    // message only on failure.
    ASSERT_TRUE(spot) << "No \"" << text << "\" among " << ::testing::PrintToString(VisibleTexts());
    Click(*spot, button);
}

// ShownWindows lists the frontmost window last; with none shown the result is null.
platform::Window* UiDriver::FrontWindow() const {
    const std::vector<platform::Window*> windows = ShownWindows();
    return windows.empty() ? nullptr : windows.back();
}

KXColor UiDriver::PixelAt(const KXObject& object, KXPoint point) {
    Settle();
    const Bitmap picture = object.CaptureToBitmap();
    const uint8_t* pixel = picture.Pixel(point.x, point.y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void UiDriver::Screenshot(platform::Window& window, std::string_view name) {
    Settle();
    // A picture that cannot be saved fails the test but lets it run on.
    EXPECT_TRUE(SavePng(PicturePath(std::string(name) + ".png"), window.Snapshot()));
}

}  // namespace voxtrel::test
