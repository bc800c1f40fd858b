/*
 * Places a read-only rich text control and its scroll bar in a panel above the footer. The window
 * paints only the page colour and the footer band, and a global input hook passes wheel events to
 * the scroll bar.
 */
#include "editor/dialogs/RichTextWindow.h"

#include "editor/dialogs/DialogFrame.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/panes/KXScrollBar.h"

namespace voxtrel {

RichTextWindow::RichTextWindow(KXObject* owner, KXPoint clientSize, const std::string& title,
                               std::string_view document)
    : KXWindow(owner, {}, clientSize, title) {
    AddCloseButton(*this, clientSize);

    const KXPoint viewSize(clientSize.x, clientSize.y - kDialogFooterHeight);
    // Reserves the scroll bar's width at the right. The text ends one pixel before the bar begins.
    const int pageWidth = viewSize.x - KXScrollBar::kWidth;
    auto* view = CreateChild<KXPanel>(this, KXPoint(), viewSize);
    auto* text =
        CreateChild<KXTextControl>(view, KXPoint(), KXPoint(pageWidth - 1, viewSize.y), document,
                                   KXTextControl::kReadOnly | KXTextControl::kRich);
    view->SetBackgroundColor(kDialogPage);
    text->SetBackgroundColor(kDialogPage);
    scrollBar_ =
        CreateChild<KXScrollBar>(view, text, KXPoint(pageWidth, 0), /*markScrolled=*/false);

    AddGlobalInputHook();
    CenterOnParent();
}

void RichTextWindow::OnPaint(KXPaintContext& context) {
    const KXPoint size = GetSize();
    context.FillRect({0, 0, size.x, size.y}, kDialogPage);
    context.FillRect(DialogFooter(size), kDialogFooter);
}

void RichTextWindow::OnGlobalInput(KXInputEvent& event) {
    if (event.code != KXInput::Wheel) return;
    // Stops the wheel event here, so that nothing after the hook scrolls a second time. Other
    // input passes through untouched.
    event.proceed = false;
    scrollBar_->ScrollByWheel(event.value);
}

}  // namespace voxtrel
