#include "editor/dialogs/RichTextWindow.h"

#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/panes/KXScrollBar.h"

namespace voxtrel {
namespace {

constexpr int kFooterHeight = 50;
constexpr KXColor kBackground = HexColor(0xff141211);
constexpr KXColor kFooter = HexColor(0xff0b0b0a);

}  // namespace

RichTextWindow::RichTextWindow(KXObject* owner, KXPoint clientSize, const std::string& title,
                               std::string_view document)
    : KXWindow(owner, {}, clientSize, title) {
    auto* close = CreateChild<KXSystemButton>(this, KXPoint(clientSize.x - 95, clientSize.y - 40),
                                              KXPoint(85, 30), "Close");
    close->SetClickAction([this] { Close(); });

    const KXPoint viewSize(clientSize.x, clientSize.y - kFooterHeight);
    const int pageWidth = viewSize.x - KXScrollBar::kWidth;
    auto* view = CreateChild<KXPanel>(this, KXPoint(), viewSize);
    auto* text =
        CreateChild<KXTextControl>(view, KXPoint(), KXPoint(pageWidth - 1, viewSize.y), document,
                                   KXTextControl::kReadOnly | KXTextControl::kRich);
    view->SetBackgroundColor(kBackground);
    text->SetBackgroundColor(kBackground);
    scrollBar_ =
        CreateChild<KXScrollBar>(view, text, KXPoint(pageWidth, 0), /*markScrolled=*/false);

    AddGlobalInputHook();
    CenterOnParent();
}

void RichTextWindow::OnPaint(KXPaintContext& context) {
    const KXPoint size = GetSize();
    context.FillRect({0, 0, size.x, size.y}, kBackground);
    context.FillRect({0, size.y - kFooterHeight, size.x, kFooterHeight}, kFooter);
}

void RichTextWindow::OnGlobalInput(KXInputEvent& event) {
    if (event.code != KXInput::Wheel) return;
    event.proceed = false;
    scrollBar_->ScrollByWheel(event.value);
}

}  // namespace voxtrel
