/*
 * Feeds simulated input into the Router's input handlers and registers the one scripted user that
 * stands in for a person. The constructor registers the object and then makes sure that the
 * application exists; the destructor clears the registration. Other code finds the object through
 * CurrentScriptedUser.
 */
#include "platform/window/ScriptedUser.h"

#include <atomic>

#include "platform/window/internal/Application.h"
#include "platform/window/internal/Router.h"

namespace voxtrel::platform {
namespace {

std::atomic<ScriptedUser*> currentUser;

}  // namespace

ScriptedUser::ScriptedUser() {
    // Registered first, so that whatever runs during the application's setup can already find it.
    currentUser = this;
    EnsureApplication();
    Router::Get().ForgetDevices();
}

ScriptedUser::~ScriptedUser() {
    currentUser = nullptr;
}

void ScriptedUser::MovePointer(Point screen) {
    Router::Get().OnPointerMoved(screen);
}

void ScriptedUser::PressButton(MouseButton button, int64_t timeMs) {
    Router::Get().OnButtonDown(button, timeMs);
}

void ScriptedUser::ReleaseButton(MouseButton button) {
    Router::Get().OnButtonUp(button);
}

void ScriptedUser::TurnWheel(int delta) {
    Router::Get().OnWheel(EventType::Wheel, delta);
}

void ScriptedUser::PressKey(int virtualKey, std::u32string_view text) {
    Router::Get().OnKeyDown(virtualKey, text);
}

void ScriptedUser::ReleaseKey(int virtualKey) {
    Router::Get().OnKeyUp(virtualKey);
}

void ScriptedUser::Compose(std::string_view pending, std::string_view committed) {
    Router::Get().OnComposition(pending, std::nullopt, committed);
}

bool ScriptedUser::DropFiles(std::span<const std::string> paths) {
    // The drag comes first, at the pointer's last position. If OnDragOver returns false, so does
    // this call, and the paths are not handed over.
    return Router::Get().OnDragOver(Router::Get().Pointer()) && Router::Get().OnDrop(paths);
}

void ScriptedUser::ClickCloseBox(Window& window) {
    Router::Get().OnCloseBox(window);
}

std::vector<Window*> ScriptedUser::ShownWindows() const {
    return Router::Get().ShownWindows();
}

ScriptedUser* CurrentScriptedUser() {
    return currentUser;
}

}  // namespace voxtrel::platform
