/*
 * Picks the receiving window for device events and keeps the focus, capture and key state that the
 * choice depends on. Pointer input goes to the capture or else to the innermost enabled window
 * under the stored pointer position, so a position must be stored before a button, wheel or drop
 * is handled. Key input goes to the focus while it is enabled. Delivering an event runs window
 * code that may move the focus or destroy windows, so new state is stored before a delivery, and a
 * target needed after one is held as a WeakRef. The list of shown top-level windows is also the
 * stacking order for hit tests and activation.
 */
#include "platform/window/internal/Router.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <ranges>

#include "platform/window/ScriptedUser.h"
#include "platform/window/internal/Application.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/Surface.h"

namespace voxtrel::platform {
namespace {

// Both limits are inclusive: a second press 500 ms later and 2 units away still counts, one after
// 501 ms or 3 units away does not.
constexpr int64_t kDoubleClickMs = 500;
constexpr int kDoubleClickReach = 2;

// One modifier under its three codes: the one that names neither side, and those of its left and
// right key. SetKey keeps the three states in step.
struct Modifier {
    int either, left, right;
};
constexpr Modifier kModifiers[] = {
    {key::kShift, key::kLeftShift, key::kRightShift},
    {key::kControl, key::kLeftControl, key::kRightControl},
    {key::kAlt, key::kLeftAlt, key::kRightAlt},
};

// Matches all three codes of a modifier. The result points into the constant table, so it stays
// valid, and null means an ordinary key.
const Modifier* FindModifier(int virtualKey) {
    for (const Modifier& m : kModifiers) {
        if (virtualKey == m.either || virtualKey == m.left || virtualKey == m.right) return &m;
    }
    return nullptr;
}

/// Key events do not tell a left modifier from a right one.
int ReportedKey(int virtualKey) {
    const Modifier* modifier = FindModifier(virtualKey);
    return modifier ? modifier->either : virtualKey;
}

int ButtonKey(MouseButton button) {
    if (button == MouseButton::Left) return key::kLeftButton;
    return button == MouseButton::Right ? key::kRightButton : key::kMiddleButton;
}

// A scripted user must not have its key and pointer state overwritten by that of the real devices,
// and without a display there is nothing to poll.
bool UsesRealDevices() {
    return !CurrentScriptedUser() && HasDisplay();
}

bool Covers(const Window& window, Point screen) {
    const Point p = window.ToClient(screen);
    const Size size = window.ClientSize();
    return Rect{0, 0, size.width, size.height}.Contains(p.x, p.y);
}

}  // namespace

// Built on the first call and shared by all callers from then on.
Router& Router::Get() {
    static Router router;
    return router;
}

// The pointer

Window* Router::TopLevelAt(Point screen) const {
    // The window that the system named goes first, even a passive one, which the loop below would
    // skip. It is tested again because it may have been hidden or moved since it was named.
    if (source_ && source_->shown_ && Covers(*source_.Get(), screen)) return source_.Get();
    for (Window* window : shown_ | std::views::reverse) {
        if (!window->passive_ && Covers(*window, screen)) return window;
    }
    return nullptr;
}

// Goes down from the top-level window to the innermost child that is hit; among siblings the last
// in the list wins. A hidden or disabled child is passed over, so what lies behind it takes the
// hit, but a disabled top-level window yields null. Example: the point (50, 40) hits a child at
// (30, 30) of size 40 by 20, and the search goes on inside it with (20, 10).
Window* Router::WindowAt(Point screen) const {
    Window* window = TopLevelAt(screen);
    if (!window || !window->enabled_) return nullptr;

    Point p = window->ToClient(screen);
    // Captures the point by reference, because the loop moves it into the coordinates of the
    // window it has reached.
    const auto isHit = [&p](const Window* child) {
        const Point corner = child->Position();
        return child->shown_ && child->enabled_ &&
               Rect{corner.x, corner.y, child->size_.width, child->size_.height}.Contains(p.x, p.y);
    };
    for (;;) {
        const auto hit = std::find_if(window->children_.rbegin(), window->children_.rend(), isHit);
        if (hit == window->children_.rend()) return window;
        window = *hit;
        p = p - window->Position();
    }
}

// A capture outranks the hit test, so its holder gets the input even when the pointer is over
// another window or none.
Window* Router::MouseTarget() const {
    return capture_ ? capture_.Get() : WindowAt(pointer_);
}

// The new window is stored before the old one hears of its leave, so a handler that asks or moves
// the pointer again finds the state already changed. The arrow comes back only when no window is
// left under the pointer; otherwise the shape is up to the new window.
void Router::SetHover(Window* window) {
    Window* left = hover_.Get();
    if (left == window) return;
    hover_ = window;
    if (!window) SetCursorShape(Cursor::Arrow);
    if (left) left->Deliver({.type = EventType::MouseLeave});
}

// A report of the same position is dropped unless the target has changed. So a window that appears
// under a resting pointer still gets a MouseMove, and a repeated report over the same window gives
// nothing.
void Router::OnPointerMoved(Point screen, Window* source) {
    const bool moved = screen != pointer_;
    pointer_ = screen;
    source_ = source;
    // Needs the position and source stored above. It is weak because the leave that SetHover
    // delivers may destroy this window.
    const WeakRef target = MouseTarget();
    if (!moved && target.Get() == hover_.Get()) return;
    SetHover(target.Get());
    if (target) target->Deliver({.type = EventType::MouseMove});
}

void Router::OnPointerLeft(Point screen) {
    // With a capture the drag goes on, and the system goes on reporting its moves.
    if (capture_) return;
    pointer_ = screen;
    source_ = nullptr;
    SetHover(nullptr);
}

// Judges a press and also records it for the next one, so it must run exactly once per press. A
// completed pair clears the record: presses at 1000, 1200 and 1400 ms give down, double click,
// down, and not two double clicks.
bool Router::CompletesDoubleClick(Window& window, MouseButton button, int64_t timeMs) {
    const Point travel = pointer_ - lastClick_.position;
    const bool completes = window.doubleClicks_ && lastClick_.window.Get() == &window &&
                           lastClick_.button == button &&
                           timeMs - lastClick_.timeMs <= kDoubleClickMs &&
                           std::max(std::abs(travel.x), std::abs(travel.y)) <= kDoubleClickReach;
    lastClick_ = completes ? Click{} : Click{&window, button, pointer_, timeMs};
    return completes;
}

void Router::OnButtonDown(MouseButton button, int64_t timeMs) {
    // Windows may have come or gone under a resting pointer.
    OnPointerMoved(pointer_, source_.Get());
    // Set before the delivery, so that a handler which polls the button finds it held.
    SetKey(ButtonKey(button), true);
    const WeakRef target = MouseTarget();
    // Activation precedes the press, so the focus has settled when the handler runs. Its focus
    // events may destroy the target, which is why the target is tested again below. Under a
    // capture the press belongs to the running drag and activates nothing.
    if (target && !capture_) Activate(target->TopLevel());
    if (!target) return;
    const bool twice = CompletesDoubleClick(*target.Get(), button, timeMs);
    target->Deliver(
        {.type = twice ? EventType::DoubleClick : EventType::MouseDown, .button = button});
}

// Asks for the target twice, since the handler may release the capture. If a drag held by one
// window ends over another, the holder gets MouseUp and then MouseLeave, and the other window gets
// a MouseMove with the next pointer report, as the hover is then empty.
void Router::OnButtonUp(MouseButton button) {
    SetKey(ButtonKey(button), false);
    if (Window* target = MouseTarget())
        target->Deliver({.type = EventType::MouseUp, .button = button});
    // A capture that ends elsewhere owes its holder a leave.
    if (MouseTarget() != hover_.Get()) SetHover(nullptr);
}

// The wheel follows the pointer, not the focus.
void Router::OnWheel(EventType wheel, int delta) {
    if (Window* target = MouseTarget()) target->Deliver({.type = wheel, .value = delta});
}

// The capture changes hands before the loser is told, so a handler of CaptureLost that sets a new
// capture has the last word. Setting the present holder again sends no event.
void Router::SetCapture(Window* window) {
    Window* previous = capture_.Get();
    if (previous == window) return;
    capture_ = window;
    if (previous) previous->Deliver({.type = EventType::CaptureLost});
}

// One shape serves all shown windows; a window shown later gets it in OnShown.
void Router::SetCursorShape(Cursor shape) {
    if (shape == cursor_) return;
    cursor_ = shape;
    for (Window* window : shown_) window->surface_->ShowCursor(shape);
}

// Climbs from the window under the pointer to the nearest one that accepts drops, and gives null
// when none does. The capture plays no part here.
Window* Router::DropTarget() const {
    Window* window = WindowAt(pointer_);
    while (window && !window->acceptsDrops_) window = window->parent_;
    return window;
}

// Stores the position without moves or hover changes, since a drag is not pointer movement to the
// windows. OnDrop takes no position and relies on the one stored here.
bool Router::OnDragOver(Point screen, Window* source) {
    pointer_ = screen;
    source_ = source;
    Window* target = DropTarget();
    return target && target->Deliver({.type = EventType::DragOver});
}

bool Router::OnDrop(std::span<const std::string> paths) {
    Window* target = DropTarget();
    return target && target->Deliver({.type = EventType::Drop, .paths = paths});
}

// The keyboard

void Router::SetKey(int virtualKey, bool down) {
    // Zero stands for an unknown key and has no state to keep.
    if (virtualKey <= 0 || virtualKey >= key::kCount) return;
    keys_[virtualKey] = down;
    // A code without a side counts as the left key and releases the right one. With a sided code
    // the common state follows both: if both Shift keys are held and the left goes up, Shift as a
    // whole stays down.
    if (const Modifier* m = FindModifier(virtualKey)) {
        if (virtualKey == m->either) {
            keys_[m->left] = down;
            keys_[m->right] = false;
        }
        keys_[m->either] = keys_[m->left] || keys_[m->right];
    }
}

// Changes only what disagrees with the report. With the right Shift held and Shift reported,
// nothing happens; setting it regardless would mark the left key as held and the right one as
// released.
void Router::OnModifiers(bool shift, bool control, bool alt) {
    for (const auto& [virtualKey, down] :
         {std::pair{key::kShift, shift}, {key::kControl, control}, {key::kAlt, alt}}) {
        if (keys_[virtualKey] != down) SetKey(virtualKey, down);
    }
}

void Router::PollModifiers() {
    if (!UsesRealDevices()) return;
    EnsureApplication();
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    OnModifiers(held & Qt::ShiftModifier, held & Qt::ControlModifier, held & Qt::AltModifier);
}

bool Router::IsKeyDown(int virtualKey) {
    // Events keep the state current only while there is a window to receive them.
    if (shown_.empty()) PollModifiers();
    // The range is tested first because the bitset's index operator does not check it.
    return virtualKey > 0 && virtualKey < key::kCount && keys_[virtualKey];
}

// A disabled window keeps the focus but gets no keys.
Window* Router::KeyTarget() const {
    return focus_ && focus_->IsEnabled() ? focus_.Get() : nullptr;
}

void Router::OnKeyDown(int virtualKey, std::u32string_view text) {
    SetKey(virtualKey, true);
    // Alt with Control types characters, as AltGr does on Windows; Alt alone makes them commands.
    // It is read before the KeyDown handler runs, so all characters of this press are treated
    // alike.
    const bool isCommand = keys_[key::kAlt] && !keys_[key::kControl];
    // The characters belong to the window that got the key, whatever its handler does to the focus.
    const WeakRef target = KeyTarget();
    if (target && virtualKey != 0) {
        target->Deliver({.type = EventType::KeyDown, .value = ReportedKey(virtualKey)});
    }
    for (const char32_t character : text) {
        // The handler of the KeyDown or of an earlier character may have destroyed the window.
        if (!target) return;
        target->Deliver({.type = isCommand ? EventType::AltCharacter : EventType::Character,
                         .value = int(character)});
    }
}

// The release goes to the window that has the focus now, which need not be the one that got the
// press.
void Router::OnKeyUp(int virtualKey) {
    SetKey(virtualKey, false);
    if (Window* target = KeyTarget()) {
        target->Deliver({.type = EventType::KeyUp, .value = ReportedKey(virtualKey)});
    }
}

void Router::OnComposition(std::string_view pending, std::optional<int> caret,
                           std::string_view committed) {
    const WeakRef target = KeyTarget();
    // Advances even without a target, and before any delivery, because SetFocus reads it to decide
    // whether to commit.
    const bool wasComposing = std::exchange(composing_, !pending.empty());
    if (!target) return;

    // A window that shows compositions itself gets the result as the text of CompositionEnd, and
    // none while the pending text merely changes, say from "n" to "ni". Other windows get an empty
    // CompositionEnd and then the result as single characters.
    if (wasComposing && !target->TypesCompositions()) {
        if (!committed.empty() || pending.empty()) {
            target->Deliver({.type = EventType::CompositionEnd, .text = committed});
        }
    } else {
        // Also what a dead key gives: a result without a composition before it.
        if (wasComposing) target->Deliver({.type = EventType::CompositionEnd});
        for (const char32_t character : ToQt(committed).toStdU32String()) {
            if (target) target->Deliver({.type = EventType::Character, .value = int(character)});
        }
    }
    if (target && !pending.empty()) {
        // Without a caret from the input method it goes to the end of the pending text, counted in
        // UTF-16 units.
        target->Deliver({.type = EventType::Composition,
                         .value = caret.value_or(int(ToQt(pending).size())),
                         .text = pending});
    }
}

// Windows get no release events for this. Clearing the last click keeps the next press from
// pairing with one made before the break.
void Router::ForgetDevices() {
    keys_.reset();
    lastClick_ = {};
    composing_ = false;
}

// The count stops at zero, so a resume without a begin does not upset later pairs. Releases that
// went to the menu or dialog were never seen here, hence all keys are dropped first and the
// modifiers read afresh; the other order would wipe what was just read.
void Router::ResumeAfterForeignInput() {
    foreignInputs_ = std::max(foreignInputs_ - 1, 0);
    if (!UsesRealDevices()) return;
    ForgetDevices();
    PollModifiers();
    pointer_ = FromQt(QCursor::pos());
    source_ = nullptr;
    if (focus_) focus_->TopLevel().surface_->TakeKeyboard();
}

// Focus and activation

void Router::SetFocus(Window* window) {
    if (focus_.Get() == window) return;
    const WeakRef next = window;
    // Must come before the focus changes, so that the composed text goes to the window that is
    // losing it.
    if (composing_) QGuiApplication::inputMethod()->commit();

    // Read only after the commit, whose handlers may themselves have moved the focus.
    Window* previous = focus_.Get();
    focus_ = next;
    // Worked out before FocusLost is delivered, as that handler may destroy the previous window.
    const bool activates = next && (!previous || &previous->TopLevel() != &next->TopLevel());
    if (next) next->TopLevel().lastFocus_ = next;
    if (previous) previous->Deliver({.type = EventType::FocusLost});

    // Each handler may have sent the focus elsewhere, or destroyed the window.
    const auto stillFocused = [&] { return next && focus_.Get() == next.Get(); };
    // A window that is still hidden is not activated here; OnShown does that once it appears.
    if (stillFocused() && activates && next->TopLevel().shown_) {
        BringToFront(next->TopLevel());
        next->TopLevel().surface_->TakeKeyboard();
        next->TopLevel().Deliver({.type = EventType::Activated});
    }
    // Asked again because the Activated handler may have moved the focus too.
    if (stillFocused()) {
        next->TopLevel().surface_->UpdateInputMethod(next->inputMethod_);
        next->Deliver({.type = EventType::FocusGained});
    }
}

// Returns the focus to where it last was in this window if that place is still visible, or else to
// the window itself. It does nothing if the focus is already inside, so a click does not pull it
// back from a child.
void Router::Activate(Window& topLevel) {
    if (topLevel.passive_ || !topLevel.enabled_ || topLevel.Holds(focus_.Get())) return;
    Window* remembered = topLevel.lastFocus_.Get();
    SetFocus(remembered && remembered->IsVisible() ? remembered : &topLevel);
}

// Moves a window to the end of the list together with all it owns, directly or through others, and
// keeps the order within both groups. If main owns tool, the list main, tool, other becomes other,
// main, tool.
void Router::BringToFront(Window& topLevel) {
    const auto ridesAlong = [&](const Window* window) {
        while (window && window != &topLevel) window = window->Owner();
        return window != nullptr;
    };
    std::ranges::stable_partition(shown_, std::not_fn(ridesAlong));
}

// A child passes the focus to its parent, a top-level window to its shown owner. A disabled or
// passive owner refuses it in Activate, and then the last line clears the focus so that it does
// not stay in a window that is going away.
void Router::MoveFocusOutOf(Window& window) {
    if (window.parent_) return SetFocus(window.parent_);
    const WeakRef leaving = &window;
    if (Window* owner = window.Owner(); owner && owner->shown_) Activate(*owner);
    if (leaving && leaving->Holds(focus_.Get())) SetFocus(nullptr);
}

void Router::OnActivated(Window& window) {
    // Popups never get the system's keyboard: their owner receives it for them.
    const Window* active = focus_ ? &focus_->TopLevel() : nullptr;
    if (active && active->popup_ && active->Owner() == &window) return;
    // A disabled window cannot keep the keyboard, so the loop below hands it to the frontmost
    // window that can, such as a modal dialog.
    if (window.enabled_) return Activate(window);

    for (Window* dialog : shown_ | std::views::reverse) {
        if (dialog->enabled_ && !dialog->passive_) return dialog->surface_->TakeKeyboard();
    }
}

// The devices are forgotten first, which also ends the composing state, so SetFocus does not ask
// for a commit here.
void Router::OnApplicationDeactivated() {
    ForgetDevices();
    SetCapture(nullptr);
    SetFocus(nullptr);
}

void Router::OnCloseBox(Window& window) {
    if (window.enabled_) window.Deliver({.type = EventType::Close});
}

// Windows that come and go

void Router::OnShown(Window& topLevel) {
    // The end of the list is the front of the stack, so a new window starts on top.
    shown_.push_back(&topLevel);
    topLevel.surface_->ShowCursor(cursor_);
    if (topLevel.passive_) return;
    if (!topLevel.Holds(focus_.Get())) return Activate(topLevel);

    // It was given the focus while still hidden.
    topLevel.surface_->TakeKeyboard();
    topLevel.Deliver({.type = EventType::Activated});
}

// The window leaves the list before the focus moves, so handlers that run then no longer find it
// among the shown ones.
void Router::OnHidden(Window& window) {
    if (!window.parent_) std::erase(shown_, &window);
    if (window.Holds(focus_.Get())) MoveFocusOutOf(window);
}

// Only the capture is taken away. The focus stays, and KeyTarget withholds the keys until the
// window is enabled again.
void Router::OnDisabled(Window& window) {
    if (window.Holds(capture_.Get())) SetCapture(nullptr);
}

void Router::OnDestroyed(Window& window) {
    if (!window.parent_) std::erase(shown_, &window);
    if (focus_.Get() != &window) return;

    // No handler may run while a tree of windows is half gone, so the heir is not told.
    Window* heir = window.parent_ ? window.parent_ : window.Owner();
    focus_ = heir;
    // Needed only for a top-level window: the parent of a child shares the native window that
    // already has the keyboard.
    if (heir && !window.parent_) heir->surface_->TakeKeyboard();
}

}  // namespace voxtrel::platform
