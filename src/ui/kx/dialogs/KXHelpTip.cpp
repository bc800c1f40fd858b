#include "ui/kx/dialogs/KXHelpTip.h"

#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kTextRoom(300, 500);
constexpr float kFontSize = 11;

}  // namespace

KXHelpTip::KXHelpTip(KXObject* parent) : KXWindow(parent, {}, {330, 50}, "", kPopup | kTopmost) {
    MakePassive();
}

void KXHelpTip::ShowAt(KXPoint screenPoint, std::string title, std::string text) {
    title_ = std::move(title);
    text_ = std::move(text);
    Hide();

    KXPaintContext context;
    context.SetFont("Verdana", kFontSize);
    const KXPoint titleSize = context.MeasureText(title_, kTextRoom);
    const KXPoint textSize = context.MeasureText(text_, kTextRoom);
    const KXPoint margins = title_.empty() ? KXPoint(10, 10) : KXPoint(30, text_.empty() ? 35 : 40);
    SetSize({std::max(titleSize.x + 30, textSize.x + margins.x), textSize.y + margins.y});
    SetPosition(screenPoint);
    Show(true);
}

void KXHelpTip::OnPaint(KXPaintContext& context) {
    const auto [w, h] = GetSize();
    context.FillRect({0, 0, w, h}, {27, 27, 28});
    context.DrawFrame({0, 0, w, h}, {74, 79, 83});
    context.DrawFrame({1, 1, w - 2, h - 2}, kBlack);

    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    context.SetTextColor(kWhite);
    context.DrawText(title_, {15, 10});

    const KXPoint corner = title_.empty() ? KXPoint(5, 5) : KXPoint(15, 28);
    context.SetFont("Verdana", kFontSize);
    context.SetTextColor({167, 167, 167});
    context.DrawText(text_, {corner.x, corner.y, kTextRoom.x, h});
}

}  // namespace voxtrel
