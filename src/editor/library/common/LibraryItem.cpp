/*
 * Turns mouse messages and three timers into the hover, tip, click, drag, menu and deletion of a
 * grid cell, and paints its picture and name. Derived items supply the name, the thumbnail and the
 * hooks, while the sequence stays here. The mouse capture tells a click from a drag: a draggable
 * item takes it on the press, `OnMove` gives it up when a drag begins, and a release without it is
 * no click.
 */
#include "editor/library/common/LibraryItem.h"

#include <cstdlib>

#include "editor/library/common/BrowserStyle.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

constexpr int kDragDistance = 15;
constexpr int kDeleteDelayMs = 10;

constexpr int kTipTickMs = 50;
constexpr int kTipDelayMs = 500;
/// Heights above the item's bottom edge. The tip never opens under the pointer.
constexpr int kTipTop = 15, kTiplessStrip = 18;

constexpr KXColor kNameColor = HexColor(0xff959595);
constexpr KXColor kWaitingColor = kNameColor;
/// A thumbnail awaited for longer is said to be coming.
constexpr int kWaitNoticeMs = 500;
constexpr float kFramedNameSize = 10;
constexpr int kFramedNameGap = 7;

}  // namespace

LibraryItem::LibraryItem(KXObject* parent, EditorContext& editor, KXPoint size)
    : KXPanel(parent, {}, size), editor_(editor) {}

// Painting

void LibraryItem::PaintFramed(KXPaintContext& context, int pictureHeight, KXColor topLine) const {
    const int width = GetSize().x;
    context.FillRect(GetClientRect(), kGridBackground);
    context.DrawLine({0, 0}, {width, 0}, topLine);
    context.FillRect({0, 1, width, pictureHeight}, kBlack);
    // Drawn at its own size, so the black behind shows wherever the picture doesn't reach.
    context.DrawImage(GetThumbnail(), KXPoint(0, 1));
    PaintWaiting(context, {0, 1, width, pictureHeight});
    if (hovered_) context.DrawRect({0, 0, width - 1, pictureHeight}, kWhite);

    context.SetFont(kBrowserFont, kFramedNameSize);
    context.SetTextColor(kNameColor);
    context.DrawText(context.FitText(GetName(), width), KXPoint(0, pictureHeight + kFramedNameGap));
}

void LibraryItem::PaintCaptioned(KXPaintContext& context, KXPoint pictureSize) const {
    context.FillRect(GetClientRect(), kGridBackground);
    context.DrawImage(GetThumbnail(), KXRect(0, 0, pictureSize.x, pictureSize.y));
    PaintWaiting(context, {0, 0, pictureSize.x, pictureSize.y});

    context.SetFont(kBrowserFont, kBrowserFontSize);
    context.SetTextColor(kNameColor);
    context.DrawText(GetName(), {0, pictureSize.y, pictureSize.x, kCaptionHeight},
                     KXPaintContext::kCenter | KXPaintContext::kMiddle | KXPaintContext::kEllipsis);
}

// The mouse

void LibraryItem::OnMouse(KXMouse code) {
    switch (code) {
        case KXMouse::Enter: return SetHovered(true);
        case KXMouse::Leave: return SetHovered(false);
        case KXMouse::Move: return OnMove();
        case KXMouse::LeftDown:
            tipArmed_ = false;
            // In screen coordinates, so that the distance in `OnMove` stays right even if the item
            // is scrolled under the pointer.
            pressPoint_ = GetScreenCursor();
            if (GetDraggedItem()) CaptureMouse();
            return;
        case KXMouse::LeftUp:
            // Without the capture, the press began elsewhere or has become a drag. An item that
            // cannot be dragged never takes the capture, so any release over it counts as a click.
            if (GetDraggedItem() && !HasMouseCapture()) return;
            ReleaseMouseCapture();
            return OnClick();
        case KXMouse::LeftDoubleClick: return OnDoubleClick();
        case KXMouse::RightDown: tipArmed_ = false; return;
        case KXMouse::RightUp:
            // While the left button holds the capture, a right click opens no menu in the middle
            // of the press.
            if (!HasMouseCapture()) ShowMenu();
            return;
        default: return;
    }
}

void LibraryItem::SetHovered(bool hovered) {
    hovered_ = hovered;
    if (hovered) {
        restingMs_ = 0;
        // A press disarms the tip, and only entering the item anew arms it again.
        tipArmed_ = true;
        tipTimer_.Start(kTipTickMs);
    } else {
        tipTimer_.Stop();
        CloseTip();
    }
    Redraw();
}

void LibraryItem::OnMove() {
    std::optional<DraggedItem> dragged = GetDraggedItem();
    if (!dragged) return;
    // Moving restarts the wait for the tip, but only on a draggable item. On the others the wait
    // runs from the moment the pointer entered.
    restingMs_ = 0;

    const KXPoint travel = GetScreenCursor() - pressPoint_;
    // The sum of both directions counts: a travel of 10, 5 makes 15 and is still a click, while
    // 10, 6 starts the drag.
    if (!HasMouseCapture() || std::abs(travel.x) + std::abs(travel.y) <= kDragDistance) return;
    // Before `Begin`, because the drag window takes the capture for itself.
    ReleaseMouseCapture();
    LibraryDragWindow::Begin(editor_, std::move(*dragged), GetThumbnail());
}

// The timers

void LibraryItem::OnTimer(int id) {
    switch (id) {
        case kTipTimer: return TickTip();
        case kDeleteTimer: return AskAndDelete();
        case kWaitTimer: showsWaiting_ = true; return Redraw();
    }
}

// The thumbnail

void LibraryItem::AwaitThumbnail() {
    // A running timer is left alone, so ordering the thumbnail again does not put off the notice.
    if (!GetThumbnail().IsEmpty() || waitTimer_.IsRunning()) return;
    waitTimer_.Start(kWaitNoticeMs, /*oneShot=*/true);
}

void LibraryItem::OnThumbnailArrived() {
    waitTimer_.Stop();
    showsWaiting_ = false;
    Redraw();
}

void LibraryItem::PaintWaiting(KXPaintContext& context, const KXRect& picture) const {
    // Looks at the thumbnail too, so the notice is never painted over a picture that is already
    // there.
    if (!showsWaiting_ || !GetThumbnail().IsEmpty()) return;
    context.SetFont(kBrowserFont, kBrowserFontSize);
    context.SetTextColor(kWaitingColor);
    context.DrawText("Rendering...", picture, KXPaintContext::kCenter | KXPaintContext::kMiddle);
}

void LibraryItem::TickTip() {
    if (!tipArmed_) return CloseTip();
    if (tip_) return;
    // Counts in ticks of 50 ms, so the tenth tick at rest reaches the 500 ms.
    restingMs_ += kTipTickMs;
    if (restingMs_ < kTipDelayMs) return;

    restingMs_ = 0;
    const int height = GetSize().y;
    // In the lowest 18 pixels no tip opens, as it would lie under the pointer. The count was reset
    // above, so the position is looked at again only after another 500 ms.
    if (GetCursorPosition().y > height - kTiplessStrip) return;
    tip_ = CreateChild<KXHelpTip>(this);
    tip_->ShowAt(ClientToScreen({0, height - kTipTop}), "", GetName());
}

void LibraryItem::CloseTip() {
    if (tip_) tip_->Delete();
}

// Only stores the request and returns, which lets the menu's handler finish first. A second
// request before the timer fires replaces `remove_`.
void LibraryItem::ConfirmDeletion(Deletion what, std::function<void()> remove) {
    deletion_ = what;
    remove_ = std::move(remove);
    deleteTimer_.Start(kDeleteDelayMs, /*oneShot=*/true);
}

void LibraryItem::AskAndDelete() {
    // Moved out of the member because the call may delete this item, and with it `remove_`, while
    // the function is still running. For the same reason no member is used after the call.
    const std::function<void()> remove = std::exchange(remove_, nullptr);
    const char* question =
        deletion_ == Deletion::Preset
            ? "Are you sure you want to delete this preset?\nWarning: This cannot be undone."
            : "Are you sure you want to delete this material?";
    KXPopupDialog dialog(&editor_.GetWindow(), "Confirm", question, KXPopupDialog::Buttons::YesNo);
    if (dialog.DoModal() == KXWindow::kAccepted) remove();
}

}  // namespace voxtrel
