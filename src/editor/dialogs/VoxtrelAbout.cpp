/*
 * Shows a popup with the logo, the version and the maker, and closes when its upper part is
 * clicked. Everything but the two buttons is painted, the licence link included, so OnMouse has to
 * find out by position what was clicked. It uses the same rectangles as OnPaint, which keeps the
 * drawn link and its active area together. The licence text opens in a modal RichTextWindow on top
 * of this one.
 */
#include "editor/dialogs/VoxtrelAbout.h"

#include "editor/context/WebPages.h"
#include "editor/dialogs/DialogFrame.h"
#include "editor/dialogs/RichTextWindow.h"
#include "foundation/Product.h"
#include "foundation/text/Format.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 350;
constexpr KXRect kFooter = DialogFooter({kWidth, kHeight});
// Spans 250 to 380 across the full height of the footer, between the website's button, which ends
// at 120, and Close, which begins at 500 - 95 = 405.
constexpr KXRect kLicenseLink(250, kFooter.y, kWidth - 370, kFooter.height);
constexpr char kLicenseTitle[] = "Third-Party Licenses";
constexpr KXPoint kLicenseWindowSize(550, 450);

/// The website's button at the footer's left, level with Close at its right.
constexpr KXRect kWebsiteButton(10, kHeight - 40, 110, 30);
/// The version at the top left; the maker's notice above the footer, at the right.
constexpr KXPoint kVersionCorner(10, 4);
constexpr int kNoticeFromBottom = 64, kNoticeHeight = 30, kNoticeMargin = 9;
constexpr float kFontSize = 11;

constexpr KXColor kShadowColor = HexColor(0x7f000000);
constexpr KXColor kVersionColor = HexColor(0xffaaaaaa);
constexpr KXColor kNoticeColor = HexColor(0xffc8c8c8);
constexpr KXColor kLinkColor = HexColor(0xff82aaff);

// Draws the text twice, first the half-transparent shadow one pixel down and to the right, then
// the text itself over it. The order matters, as the shadow would otherwise darken the letters.
void DrawShadowedText(KXPaintContext& context, std::string_view text, const KXRect& box,
                      KXColor color, int flags = 0) {
    context.SetTextColor(kShadowColor);
    context.DrawText(text, box.Moved(1, 1), flags);
    context.SetTextColor(color);
    context.DrawText(text, box, flags);
}

}  // namespace

VoxtrelAbout::VoxtrelAbout(KXObject* owner)
    : KXWindow(owner, {}, {kWidth, kHeight}, "Voxtrel About", kPopup) {
    AddCloseButton(*this, {kWidth, kHeight});
    CreateChild<KXSystemButton>(this, kWebsiteButton.Position(), kWebsiteButton.Size(),
                                "Visit Website")
        ->SetClickAction([this] { OpenWebPage(this, WebPage::Product); });
    CenterOnParent();
}

void VoxtrelAbout::OnPaint(KXPaintContext& context) {
    // Painted first, as the footer, the frame and the texts go over it.
    context.DrawImage(GetArtwork("about/logo"), KXPoint());
    context.FillRect(kFooter, kDialogFooter);
    context.DrawFrame(GetClientRect(), kBlack);

    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    DrawShadowedText(context,
                     FormatText("%s %d.%d.%d", product::kName, product::kMajorVersion,
                                product::kMinorVersion, product::kPatchVersion),
                     {kVersionCorner.x, kVersionCorner.y, 0, 0}, kVersionColor);
    // The box starts at the left edge and ends at 500 - 9 = 491, and the right alignment sets the
    // notice against that end.
    DrawShadowedText(context, FormatText("Made by %s", product::kMaker),
                     {0, kHeight - kNoticeFromBottom, kWidth - kNoticeMargin, kNoticeHeight},
                     kNoticeColor, KXPaintContext::kRight);

    context.SetFont("Tahoma", kFontSize, KXPaintContext::kUnderline);
    context.SetTextColor(kLinkColor);
    context.DrawText(kLicenseTitle, kLicenseLink,
                     KXPaintContext::kCenter | KXPaintContext::kMiddle);
}

// Reacts to the release of the left button. With the footer's top at 350 - 50 = 300, a click at
// height 299 closes the window, while one at 300 or below does something only on the link.
void VoxtrelAbout::OnMouse(KXMouse code) {
    if (code != KXMouse::LeftUp) return;
    const KXPoint cursor = GetCursorPosition();
    if (cursor.y < kFooter.y) {
        Close();
    } else if (kLicenseLink.Touches(cursor)) {
        // The window is a temporary that lives until the end of this statement, so it is still
        // there while DoModal runs and is gone right afterwards.
        RichTextWindow(this, kLicenseWindowSize, kLicenseTitle, FindLicenseFile("third_party.rtf"))
            .DoModal();
    }
}

}  // namespace voxtrel
