/*
 * Lays out, paints and hit-tests two tabs, with a menu button at the right. The constructor
 * measures the names and stores a rectangle for each tab in areas_, which the help tips,
 * FindTabAtCursor and PaintTab share, so that what is drawn matches what can be clicked. A click
 * is reported to the listener but leaves current_ alone: the tab changes when SetTab is called.
 */
#include "editor/library/materials/MaterialTabBar.h"

#include <algorithm>

#include "editor/library/common/BrowserStyle.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

struct TabDescription {
    const char* name;
    const char* tipTitle;
    const char* tipText;
};

/// By `MaterialTab`.
constexpr TabDescription kTabs[] = {
    {"Presets", "PRESETS TAB:", "Access and view previously saved material and bevel presets."},
    {"Scene Materials", "SCENE TAB:", "Show list of materials used in the current scene."},
};

struct TabColors {
    KXColor top, bottom, edge;
};

constexpr TabColors kCurrentTab{HexColor(0xff332f2e), HexColor(0xff292424), HexColor(0xff423f3e)};
constexpr TabColors kHoveredTab{HexColor(0xff3f3d3c), HexColor(0xff2e2c2b), HexColor(0xff3c3b3a)};
constexpr TabColors kOtherTab{HexColor(0xff232120), HexColor(0xff171514), HexColor(0xff3c3b3a)};
constexpr KXColor kSeparator = HexColor(0xff110f0e);

// The two extra pixels hold the edge line at y = 28 and the highlight line at y = 29.
constexpr int kTabHeight = 28, kBarHeight = kTabHeight + 2;
constexpr int kNarrowestTab = 99, kTabPadding = 40;
constexpr char kTabFont[] = "Verdana";
constexpr float kTabFontSize = 11;

}  // namespace

MaterialTabBar::MaterialTabBar(KXObject* parent, EditorContext& editor, Listener listener)
    : KXPanel(parent, {}, {0, kBarHeight}),
      listener_(std::move(listener)),
      menuButton_(CreateChild<KXButton>(this, KXPoint(), "library/pane_menu", /*twoFrames=*/true)) {
    // Taken from listener_, since the parameter has already been moved from.
    menuButton_->SetClickAction(listener_.onMenuClicked);
    AddAnchor(menuButton_, KXEdge::Right, 0);

    int x = 0;
    for (size_t i = 0; i < areas_.size(); ++i) {
        const int text =
            MeasureText(kTabs[i].name, kTabFont, kTabFontSize, KXPaintContext::kBold).x;
        // A first name 50 wide gives 90, which is raised to 99, so the second tab starts at 100.
        // One 80 wide gives 120 and a start at 121. The free column between the tabs is where
        // PaintTab draws its separator.
        areas_[i] = {x, 0, std::max(text + kTabPadding, kNarrowestTab), kTabHeight};
        editor.AddHelpTip(*this, areas_[i], kTabs[i].tipTitle, kTabs[i].tipText);
        x = areas_[i].Right() + 1;
    }
}

void MaterialTabBar::SetTab(MaterialTab tab) {
    current_ = tab;
    Redraw();
}

std::optional<MaterialTab> MaterialTabBar::FindTabAtCursor() const {
    for (size_t i = 0; i < areas_.size(); ++i) {
        if (areas_[i].Touches(GetCursorPosition())) return MaterialTab(i);
    }
    return std::nullopt;
}

void MaterialTabBar::OnMouse(KXMouse code) {
    // Leaving counts as being over no tab, whatever the cursor position says.
    const std::optional<MaterialTab> tab =
        code == KXMouse::Leave ? std::nullopt : FindTabAtCursor();
    // The exchange stores the new tab and returns the old one, so moving about within one tab
    // causes no repaint.
    if (std::exchange(hovered_, tab) != tab) Redraw();
    if (code == KXMouse::LeftUp && tab) listener_.onTabClicked(*tab);
    listener_.onHeaderMouse(code);
}

void MaterialTabBar::OnPaint(KXPaintContext& context) {
    const int w = GetSize().x;
    context.FillRect(GetClientRect(), kBrowserEdge);
    context.DrawLine({0, 0}, {w - 2, 0}, kBrowserHighlightEdge);
    context.FillRect({0, 1, w, kTabHeight}, HexColor(0xff1f1c1b));
    // Drawn after the fill, whose last row, y = 28, it covers.
    context.DrawLine({0, kTabHeight}, {w, kTabHeight}, kBrowserEdge);

    const KXRect button = menuButton_->GetBounds();
    context.DrawLine({button.x - 1, button.y}, {button.x - 1, button.Bottom() - 1}, kSeparator);
    PaintTab(context, MaterialTab::Presets);
    PaintTab(context, MaterialTab::SceneMaterials);
    context.DrawLine({1, kTabHeight + 1}, {w - 2, kTabHeight + 1}, kBrowserHighlightEdge);
}

void MaterialTabBar::PaintTab(KXPaintContext& context, MaterialTab tab) const {
    const KXRect& area = areas_[size_t(tab)];
    // An empty hovered_ equals no tab. The current tab keeps its own colors even when hovered, as
    // the next line overrules this one.
    const TabColors& resting = tab == hovered_ ? kHoveredTab : kOtherTab;
    const TabColors& colors = tab == current_ ? kCurrentTab : resting;
    context.FillVerticalGradient({area.x, area.y + 1, area.width, area.height - 1}, colors.top,
                                 colors.bottom);
    context.DrawLine({area.x, area.y}, {area.Right() - 1, area.y}, colors.edge);
    context.DrawLine({area.Right(), area.y}, {area.Right(), area.Bottom() - 1}, kSeparator);

    context.SetFont(kTabFont, kTabFontSize, KXPaintContext::kBold);
    context.SetTextColor(HexColor(0xffd2d2d2));
    context.DrawText(kTabs[size_t(tab)].name, area,
                     KXPaintContext::kCenter | KXPaintContext::kMiddle);
}

}  // namespace voxtrel
