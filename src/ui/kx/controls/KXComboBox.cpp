/*
 * Shows the label of the item whose value matches a bound int, and changes that int through a
 * popup menu. The item list is parsed once from a compact string at construction, and painting
 * looks the label up in it afresh. A left press opens the menu, and a choice is written between
 * Begin and End.
 */
#include "ui/kx/controls/KXComboBox.h"

#include <algorithm>
#include <charconv>

#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

struct Style {
    const char* artwork;
    KXColor boundText, unboundText;
};
constexpr Style kNormalStyle{"toolkit/combo_light", kBlack, {75, 75, 75}};
constexpr Style kAlternateStyle{"toolkit/combo_dark", {211, 214, 215}, {180, 180, 180}};

constexpr KXPoint kSize(110, 17);
constexpr float kFontSize = 10;
/// The label is centred in the box left of the arrow, and clipped short of the arrow's edge.
constexpr int kArrowWidth = 16, kArrowEdgeWidth = 21;
constexpr int kLabelTop = 2;

}  // namespace

std::vector<KXComboBox::Item> KXComboBox::ParseItems(std::string_view text) {
    std::vector<Item> items;
    // The `<=` admits an empty last entry: "A|" gives two items, and an empty text gives one item
    // with value 0 and no label.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('|', start), text.size());
        std::string_view entry = text.substr(start, end - start);
        // Unnumbered items count every item before them, so "A|5/B|C" gets the values 0, 5 and 2.
        int value = int(items.size());
        if (const size_t slash = entry.find('/'); slash != std::string_view::npos) {
            // from_chars leaves its target alone when it finds no number, so without this reset
            // "x/Box" would get its place in the list instead of 0.
            value = 0;
            std::from_chars(entry.data(), entry.data() + slash, value);
            entry.remove_prefix(slash + 1);
        }
        items.push_back({value, std::string(entry)});
        start = end + 1;
    }
    return items;
}

KXComboBox::KXComboBox(KXObject* parent, KXPoint position, std::string_view items, int* value,
                       bool alternateStyle)
    : KXPanelControl(parent, position, kSize),
      value_(value),
      items_(ParseItems(items)),
      alternateStyle_(alternateStyle) {
    if (value && *value >= int(items_.size())) *value = 0;
}

void KXComboBox::Bind(int* value) {
    value_ = value;
    // OnMouse returns early without a value, so a hover flag left on would never be cleared by
    // Leave.
    hover_ = hover_ && value;
    Redraw();
}

std::string_view KXComboBox::GetLabel() const {
    // An unbound box shows the item with value 0, if there is one. Among items with equal values
    // the first wins. The returned view points into `items_`.
    const auto item = std::ranges::find(items_, value_ ? *value_ : 0, &Item::value);
    return item == items_.end() ? std::string_view() : item->label;
}

void KXComboBox::OnPaint(KXPaintContext& context) {
    const Style& style = alternateStyle_ ? kAlternateStyle : kNormalStyle;
    const KXRect area = GetClientRect();
    context.DrawImage(GetArtwork(style.artwork), area);
    if (hover_) context.DrawFrame(area, kWhite);

    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    context.SetTextColor(value_ ? style.boundText : style.unboundText);
    // At a width of 110 the label is centred in 0 to 94, but cut off at 90.
    context.SetClip({1, 1, area.width - kArrowEdgeWidth, area.height - 4});
    context.DrawText(GetLabel(),
                     {0, kLabelTop, area.width - kArrowWidth, area.height - 2 * kLabelTop},
                     KXPaintContext::kCenter);
}

void KXComboBox::OnMouse(KXMouse code) {
    if (!value_) return;
    TrackHover(*this, code, hover_);
    if (IsLeftPress(code)) Choose();
}

void KXComboBox::Choose() {
    KXPopupMenu menu(this);
    for (size_t i = 0; i < items_.size(); ++i) {
        // Ids are places plus one, because 0 means that nothing was chosen. Item values would not
        // do as ids: they may be 0 or occur twice.
        menu.AddItem(int(i) + 1, items_[i].label, items_[i].value == *value_);
    }
    const int chosen = menu.Show({0, 0});
    // The control may have been destroyed while the menu was open. A dismissed menu reports no
    // phase at all.
    if (chosen == 0 || IsDestroyed()) return;

    Notify(KXPhase::Begin);
    // The pointer is tested again, as the owner may have unbound it since the menu opened; End
    // follows either way.
    if (value_) *value_ = items_[size_t(chosen - 1)].value;
    Notify(KXPhase::End);
    Redraw();
}

}  // namespace voxtrel
