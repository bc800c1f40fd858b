/*
 * Draws a bar of section buttons and lays them out again when its size changes. Buttons are added
 * one at a time with their click action, and the bar derives its own height from the number of
 * rows. A button stretches a three-part picture over its width, puts an icon or else its label on
 * top, and offers the label as a help tip.
 */
#include "editor/properties/view/ShortcutPanel.h"

#include "editor/context/EditorContext.h"
#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kColumns = 30;
constexpr int kButtonWidth = 35, kButtonHeight = 30;
constexpr int kIconSize = 25;
/// The button's picture is a left cap, a tile and a right cap, a pixel apart.
constexpr int kSliceWidth = 12;

}  // namespace

ShortcutButton::ShortcutButton(KXObject* parent, EditorContext& editor, std::string label,
                               SectionIcon icon)
    : KXPanel(parent), editor_(editor), label_(std::move(label)), icon_(icon) {
    SetBackgroundColor(HexColor(0xff2a2625));
}

void ShortcutButton::OnPaint(KXPaintContext& context) {
    const KXPoint size = GetSize();
    // The slices start 13 pixels apart in the picture, at 0, 13 and 26.
    const auto drawSlice = [&](int slice, int x) {
        context.DrawImage(GetArtwork("properties/shortcut_button"), {x, 0, kSliceWidth, size.y},
                          {slice * (kSliceWidth + 1), 0, kSliceWidth, kButtonHeight});
    };
    KXPanel::OnPaint(context);
    drawSlice(0, 0);
    // The last tile may run under the right cap, which is drawn later and covers the excess: at a
    // width of 35 the tile fills 12 to 24 and the cap starts at 23.
    for (int x = kSliceWidth; x < size.x - kSliceWidth; x += kSliceWidth) drawSlice(1, x);
    drawSlice(2, size.x - kSliceWidth);
    if (hover_) context.DrawFrame(GetClientRect(), kWhite);

    if (icon_ == SectionIcon::None) {
        context.SetFont("Tahoma", 10);
        context.SetTextColor(HexColor(0xffb1b1b0));
        context.DrawText(label_, GetClientRect(),
                         KXPaintContext::kCenter | KXPaintContext::kMiddle);
        return;
    }
    context.DrawImage(GetArtwork("properties/shortcut_icons"),
                      {(size.x - kIconSize) / 2, (size.y - kIconSize) / 2, kIconSize, kIconSize},
                      {int(icon_) * kIconSize, 0, kIconSize, kIconSize});
}

void ShortcutButton::OnMouse(KXMouse code) {
    TrackHover(*this, code, hover_);
}

void ShortcutButton::OnSize() {
    // The former tip covers the former size, so it goes before the new one is added.
    editor_.RemoveHelpTips(*this);
    editor_.AddHelpTip(*this, GetClientRect(), "", label_);
}

ShortcutPanel::ShortcutPanel(KXObject* parent, EditorContext& editor)
    : KXPanel(parent), editor_(editor) {
    SetBackgroundColor(HexColor(0xff141211));
}

void ShortcutPanel::AddButton(std::string label, SectionIcon icon, std::function<void()> action) {
    // Counted before the new button joins: the 30th still gives one row, the 31st a second.
    const int rows = int(buttons_.size()) / kColumns + 1;
    buttons_.push_back(CreateChild<ShortcutButton>(this, editor_, std::move(label), icon));
    buttons_.back()->SetClickAction(std::move(action));
    SetSize({GetSize().x, rows * (kButtonHeight + 1) + 1});
}

void ShortcutPanel::OnSize() {
    if (buttons_.empty()) return;
    // In a narrow pane the buttons close up, as far as their icons let them, and then take more
    // rows, so that every one shows.
    const int count = int(buttons_.size());
    // At least one column, since the width is divided by the columns below. Twelve buttons in a
    // pane 200 wide: 199 / 26 gives 7 columns, 199 / 7 - 1 makes each button 27 wide, and two rows
    // make the bar 63 high.
    const int fitting = std::max((GetSize().x - 1) / (kIconSize + 1), 1);
    const int columns = std::min({count, kColumns, fitting});
    const int width = std::clamp((GetSize().x - 1) / columns - 1, kIconSize, kButtonWidth);
    for (int i = 0; i < count; ++i) {
        buttons_[i]->SetSize({width, kButtonHeight});
        buttons_[i]->SetPosition(
            {i % columns * (width + 1) + 1, i / columns * (kButtonHeight + 1) + 1});
    }
    const int rows = (count + columns - 1) / columns;
    SetSize({GetSize().x, rows * (kButtonHeight + 1) + 1});
}

}  // namespace voxtrel
