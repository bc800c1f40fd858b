/*
 * Puts a platform window behind a KXObject and lets it run as a modal dialog. DoModal disables the
 * nearest window above this one, runs events until the object is destroyed, then returns result_.
 * EndModal stores the result and calls Destroy, which clears modal_ and gives the owner its input
 * back. If modal_ is still set after the loop, nobody ended the dialog and the run counts as
 * cancelled.
 */
#include "ui/kx/core/KXWindow.h"

#include "foundation/ScopeExit.h"
#include "platform/window/EventLoop.h"
#include "platform/window/Window.h"

namespace voxtrel {

KXWindow::KXWindow(KXObject* owner, KXPoint position, KXPoint clientSize, const std::string& title,
                   int flags)
    : KXObject(owner) {
    if (IsDestroyed()) return;
    // foreignHandle_ stays 0 in a window built by this constructor, so a foreign owner is passed
    // on only below a window that stands for a native handle.
    const KXWindow* owningWindow = FindOwningWindow();
    AttachWindow(std::make_unique<platform::Window>(
        *this, platform::TopLevelOptions{
                   .owner = owner ? owner->GetNativeWindow() : nullptr,
                   .foreignOwner = owningWindow ? owningWindow->foreignHandle_ : 0,
                   .position = {position.x, position.y},
                   .size = {clientSize.x, clientSize.y},
                   .title = title,
                   .resizable = (flags & kResizable) != 0,
                   .minimizeBox = (flags & kMinimizeBox) != 0,
                   .popup = (flags & kPopup) != 0,
                   .topmost = (flags & kTopmost) != 0,
               }));
    // Virtual calls do not reach a derived class during construction; the qualified name makes
    // plain that an override in a dialog is not run here.
    KXWindow::SetMinSize(clientSize);
}

KXWindow::KXWindow(uintptr_t existing) : KXObject(nullptr), foreignHandle_(existing) {}

KXWindow* KXWindow::FindOwningWindow() const {
    for (KXObject* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (auto* window = dynamic_cast<KXWindow*>(ancestor)) return window;
    }
    return nullptr;
}

int KXWindow::DoModal() {
    if (!GetNativeWindow() || !platform::CanShowWindows()) {
        EndModal(kCancelled);
        return kCancelled;
    }
    // An owner that another run has disabled is that run's to enable.
    if (KXWindow* owner = FindOwningWindow(); owner && owner->IsEnabled()) {
        disabledOwner_ = owner;
        owner->GetNativeWindow()->Enable(false);
    }
    // Destroy has usually released the owner by then, and the second call finds nothing to do. The
    // guard covers the exits that bypass it, such as an exception.
    const ScopeExit release([this] { ReleaseOwner(); });
    // A drag that something else started cannot go on behind the dialog.
    platform::ReleaseCapture();

    // Both are set before Show, because showing the window may already lead to its end. Setting
    // them afterwards would overwrite that result.
    result_ = kAccepted;
    modal_ = true;
    Show(true);
    if (!IsDestroyed()) platform::RunModal(*GetNativeWindow(), [this] { return !IsDestroyed(); });
    // Nobody answered: the window went with its owner.
    if (modal_) EndModal(kCancelled);
    return result_;
}

void KXWindow::EndModal(int result) {
    result_ = result;
    Destroy();
}

void KXWindow::EndModalOnKey(int character) {
    if (character == key::kEnter) EndModal(kAccepted);
    if (character == key::kEscape) EndModal(kCancelled);
}

bool KXWindow::Close() {
    // CanClose may itself end the dialog, as KXColorDialog's does through Finish. The reference is
    // tested afterwards so that a window that is gone is not ended again.
    const KXRef<KXWindow> self = this;
    if (!CanClose()) return false;
    if (self) EndModal(kCancelled);
    return true;
}

// The owner is enabled before the window goes. On Windows, destroying a dialog while its owner is
// still disabled can bring another application to the front.
void KXWindow::Destroy() {
    modal_ = false;
    ReleaseOwner();
    KXObject::Destroy();
}

void KXWindow::ReleaseOwner() {
    // The member is emptied first, so a repeated or nested call returns at the next line.
    const KXRef<KXWindow> owner = std::exchange(disabledOwner_, {});
    if (!owner) return;
    owner->Enable(true);
    owner->SetFocus();
}

bool KXWindow::HandleMessage(const platform::Event& event) {
    return event.type == platform::EventType::Close ? Close() : KXObject::HandleMessage(event);
}

void KXWindow::CenterOnParent() {
    // On the parent object's own window, which may be a control: the owner is only its top level.
    const KXObject* parent = GetParent();
    if (platform::Window* window = GetNativeWindow())
        window->CenterOn(parent ? parent->GetNativeWindow() : nullptr);
}

void KXWindow::SetMinSize(KXPoint size) {
    KXObject::SetMinSize(size);
    if (platform::Window* window = GetNativeWindow()) window->SetMinClientSize({size.x, size.y});
}

void KXWindow::Maximize() {
    if (platform::Window* window = GetNativeWindow()) window->Maximize();
}

bool KXWindow::IsMaximized() const {
    return GetNativeWindow() && GetNativeWindow()->IsMaximized();
}

bool KXWindow::IsForeground() const {
    return GetNativeWindow() && GetNativeWindow()->IsActive();
}

std::string KXWindow::GetTitle() const {
    return GetNativeWindow() ? GetNativeWindow()->Title() : std::string();
}

void KXWindow::MakePassive() {
    if (platform::Window* window = GetNativeWindow()) window->MakePassive();
}

void KXWindow::SetOpacity(int alpha) {
    // The cast comes before the division: 128 gives about 0.5, where integer division would give 0
    // for everything from 0 to 254.
    if (platform::Window* window = GetNativeWindow()) window->SetOpacity(float(alpha) / 255);
}

}  // namespace voxtrel
