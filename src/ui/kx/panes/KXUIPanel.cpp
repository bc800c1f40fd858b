#include "ui/kx/panes/KXUIPanel.h"

#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/core/KXPalette.h"
#include "ui/kx/panes/KXPanelManager.h"

namespace voxtrel {
namespace {

constexpr int kMargin = 1;
constexpr int kHeaderHeight = 27;
constexpr int kSquaredDragDistance = 80;
constexpr float kTitleSize = 11;
constexpr KXPoint kFirstSize(300, 600);
/// The title tab is as wide as its title and this, and no narrower than the least.
constexpr int kTitleTabPadding = 40, kLeastTitleTabWidth = 100;
constexpr KXColor kFace{35, 35, 35}, kFrame{30, 31, 34};

}  // namespace

KXUIPanel::KXUIPanel(KXPanelManager* manager, int index, std::string title)
    : KXPanel(manager, {}, kFirstSize),
      manager_(manager),
      index_(index),
      title_(std::move(title)),
      titleTabWidth_(std::max(kLeastTitleTabWidth,
                              MeasureText(title_, "Verdana", kTitleSize, KXPaintContext::kBold).x +
                                  kTitleTabPadding)) {}

void KXUIPanel::SetContent(KXPanel* content, ClickCallback menuCallback) {
    if (!content) return;
    content_ = content;

    KXLayout header = KXLayout::Row().AddStretch();
    if (menuCallback) {
        menuButton_ =
            CreateChild<KXButton>(this, KXPoint(), "toolkit/pane_menu", /*twoFrames=*/true);
        menuButton_->SetClickCallback(std::move(menuCallback));
        menuButtonSize_ = menuButton_->GetSize();
        header.AddControl(menuButton_);
    }
    const KXLayout column = KXLayout::Column()
                                .AddSpace(kMargin - 1)
                                .AddLayout(header)
                                .AddControl(content, /*stretch=*/true)
                                .AddSpace(kMargin);
    SetLayout(
        KXLayout::Row().AddSpace(kMargin).AddLayout(column, /*stretch=*/true).AddSpace(kMargin));
}

KXPoint KXUIPanel::GetFrameSize() const {
    return {2 * kMargin, kMargin - 1 + menuButtonSize_.y + kMargin};
}

bool KXUIPanel::IsMaximized() const {
    return manager_->GetMaximizedPanel() == this;
}

KXPoint KXUIPanel::GetMinSize() const {
    return KXPanel::GetMinSize() + KXPoint(2 * kCellInset, 2 * kCellInset);
}

void KXUIPanel::OnMouse(KXMouse code) {
    const KXPoint cursor = GetContentCursor();
    if (IsLeftPress(code)) {
        pressPoint_ = cursor;
        headerPressed_ = cursor.y <= kMargin + menuButtonSize_.y;
    } else if (code == KXMouse::LeftUp) {
        headerPressed_ = false;
    } else if (headerPressed_ && (code == KXMouse::Move || code == KXMouse::Leave)) {
        const KXPoint travel = cursor - pressPoint_;
        const bool far = travel.x * travel.x + travel.y * travel.y > kSquaredDragDistance;
        if (far || code == KXMouse::Leave) headerPressed_ = false;
        if (far) manager_->BeginPanelDrag(this);
    }
}

void KXUIPanel::OnPaint(KXPaintContext& context) {
    const int w = GetSize().x;
    const int headerBottom = kMargin + menuButtonSize_.y;
    context.FillRect(GetClientRect(), kFace);
    context.DrawFrame(GetClientRect(), kFrame);
    context.DrawLine({1, 0}, {w - 2, 0}, kBandHighlight);
    context.FillRect({kMargin, kMargin, w - 2 * kMargin, kHeaderHeight}, kBandFace);
    if (content_) {
        const int x = w - menuButtonSize_.x - kMargin - 1;
        context.DrawLine({x, kMargin - 1}, {x, headerBottom}, kBandDivider);
    }
    if (menuButton_) PaintTitleTab(context);
    context.DrawLine({kMargin, headerBottom}, {w - kMargin - 1, headerBottom}, kBandShadow);
}

void KXUIPanel::PaintTitleTab(KXPaintContext& context) const {
    const KXRect tab(kMargin, kMargin, titleTabWidth_, menuButtonSize_.y);
    context.DrawLine({tab.Right(), tab.y - 1}, {tab.Right(), tab.Bottom()}, kBandDivider);
    context.FillVerticalGradient(tab, kTabTop, kTabBottom);
    context.DrawLine({tab.x, tab.y - 1}, {tab.Right() - 1, tab.y - 1}, kTabEdge);
    context.SetFont("Verdana", kTitleSize, KXPaintContext::kBold);
    context.SetTextColor(kTabTitle);
    context.DrawText(title_, {tab.x - 1, tab.y, tab.width - 1, tab.height},
                     KXPaintContext::kCenter | KXPaintContext::kMiddle);
}

}  // namespace voxtrel
