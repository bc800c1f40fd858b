/*
 * Shows a borderless tip whose size follows its contents. ShowAt stores the texts, measures them,
 * then sizes, places and shows the window; OnPaint draws them at corners that fit the margins used
 * there. The constants for margins and corners therefore have to change together.
 */
#include "ui/kx/dialogs/KXHelpTip.h"

#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kTextRoom(300, 500);
constexpr KXPoint kFirstSize(330, 50);
constexpr float kFontSize = 11;
constexpr KXColor kFace{27, 27, 28}, kFrame{74, 79, 83}, kText{167, 167, 167};

/// Where the title and the text stand, and the room that the tip keeps around them. A tip
/// without a title keeps a narrow margin; the title adds a line above the text.
constexpr KXPoint kTitleCorner(15, 10);
constexpr KXPoint kTextCorner(15, 28), kUntitledTextCorner(5, 5);
constexpr KXPoint kUntitledMargins(10, 10);
constexpr int kTitledMarginX = 30, kTitledMarginY = 40, kTitleOnlyMarginY = 35;
constexpr int kTitlePadding = 30;

}  // namespace

KXHelpTip::KXHelpTip(KXObject* parent) : KXWindow(parent, {}, kFirstSize, "", kPopup | kTopmost) {
    MakePassive();
}

void KXHelpTip::ShowAt(KXPoint screenPoint, std::string title, std::string text) {
    title_ = std::move(title);
    text_ = std::move(text);
    // Hidden while it changes, so that a tip already on the screen is not seen with new text at
    // its old size or place.
    Hide();

    KXPaintContext context;
    context.SetFont("Verdana", kFontSize);
    const KXPoint titleSize = context.MeasureText(title_, kTextRoom);
    const KXPoint textSize = context.MeasureText(text_, kTextRoom);
    const KXPoint margins =
        title_.empty()
            ? kUntitledMargins
            : KXPoint(kTitledMarginX, text_.empty() ? kTitleOnlyMarginY : kTitledMarginY);
    // With a title 80 wide and a text of 200 by 26, the width is max(80 + 30, 200 + 30) = 230 and
    // the height 26 + 40 = 66. Without a title the same text gives 210 by 36, which leaves 5 on
    // each side.
    SetSize(
        {std::max(titleSize.x + kTitlePadding, textSize.x + margins.x), textSize.y + margins.y});
    SetPosition(screenPoint);
    Show(true);
}

void KXHelpTip::OnPaint(KXPaintContext& context) {
    const auto [w, h] = GetSize();
    context.FillRect({0, 0, w, h}, kFace);
    context.DrawFrame({0, 0, w, h}, kFrame);
    context.DrawFrame({1, 1, w - 2, h - 2}, kBlack);

    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    context.SetTextColor(kWhite);
    context.DrawText(title_, kTitleCorner);

    const KXPoint corner = title_.empty() ? kUntitledTextCorner : kTextCorner;
    context.SetFont("Verdana", kFontSize);
    context.SetTextColor(kText);
    // The width is the one that the text was measured with, not the window's, so the lines break
    // where they did in ShowAt.
    context.DrawText(text_, {corner.x, corner.y, kTextRoom.x, h});
}

}  // namespace voxtrel
