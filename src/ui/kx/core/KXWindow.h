#pragma once

#include "ui/kx/core/KXObject.h"

namespace voxtrel {

/// A top-level window, hidden at first, that stays above its owner. Its position is its outer
/// corner on the screen. A dialog usually lives on its caller's stack and is run with `DoModal`.
class KXWindow : public KXObject {
public:
    enum Flags {
        kResizable = 1,
        kPopup = 2,  ///< no caption and no frame
        kTopmost = 4,
        kMinimizeBox = 8,
    };

    /// The results that the toolkit's own dialogs give.
    static constexpr int kAccepted = 0, kCancelled = 1;

    /// `owner` may be null. A window with a caption does not shrink below `clientSize`, unless it
    /// is given another minimum size.
    KXWindow(KXObject* owner, KXPoint position, KXPoint clientSize, const std::string& title,
             int flags = 0);
    /// Stands for a window of the host's, by its native handle, so that it can own ours.
    explicit KXWindow(uintptr_t existing);

    /// Shows the window and blocks the input of its owner's window until it is destroyed. Returns
    /// the result, which is 0 unless set. Where nobody could answer, returns kCancelled at once.
    int DoModal();
    /// Sets the result and destroys the window, without asking `CanClose`.
    void EndModal(int result);
    /// What a dialog's keys do: Enter ends it with kAccepted, Escape with kCancelled, and any
    /// other key leaves it open.
    void EndModalOnKey(int character);
    /// What the close box does: if `CanClose` agrees, ends with kCancelled.
    bool Close();
    void Destroy() override;

    void CenterOnParent();
    void SetMinSize(KXPoint size) override;
    void Maximize();
    bool IsMaximized() const;
    /// Whether the keyboard is in this window.
    bool IsForeground() const;
    std::string GetTitle() const;

    /// For tips and drag pictures, before they are shown: the window takes neither the focus nor
    /// the pointer from others. It may still capture the mouse.
    void MakePassive();
    /// 255 is opaque.
    void SetOpacity(int alpha);

protected:
    virtual bool CanClose() { return true; }
    bool HandleMessage(const platform::Event& event) override;

private:
    KXWindow* FindOwningWindow() const;
    void ReleaseOwner();

    uintptr_t foreignHandle_ = 0;
    KXRef<KXWindow> disabledOwner_;
    int result_ = kAccepted;
    bool modal_ = false;
};

}  // namespace voxtrel
