#include "ui/kx/panes/KXScrollBar.h"

#include <algorithm>

#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/panes/ScrollThumb.h"

namespace voxtrel {
namespace {

constexpr int kSmoothTimerId = 2;
constexpr int kSmoothIntervalMs = 10;
constexpr int kShortestStep = 10;

}  // namespace

KXScrollBar::KXScrollBar(KXObject* parent, KXPanel* content, KXPoint position, bool markScrolled)
    : KXPanel(parent, position, {kWidth, parent->GetSize().y}),
      content_(content),
      smoothTimer_(this, kSmoothTimerId) {
    if (content && markScrolled) content->MarkScrolledContent();
}

void KXScrollBar::SetContent(KXPanel* content) {
    content_ = content;
    pendingScroll_ = 0;
    Redraw();
}

int KXScrollBar::Overflow() const {
    return content_ ? std::max(content_->GetSize().y - GetSize().y, 0) : 0;
}

KXRect KXScrollBar::GetThumb() const {
    const ScrollThumb thumb = ScrollThumb::Place(GetSize().y, Overflow(), Offset());
    return {0, thumb.start, GetSize().x, thumb.length};
}

void KXScrollBar::ScrollTo(int offset) {
    if (content_)
        content_->SetPosition({content_->GetPosition().x, std::clamp(offset, -Overflow(), 0)});
    Redraw();
}

void KXScrollBar::ScrollToThumb(int y) {
    ScrollTo(ScrollThumb::OffsetAt(GetSize().y, Overflow(), y));
}

void KXScrollBar::ScrollBy(int pixels) {
    pendingScroll_ += pixels;
    if (smoothTimer_.IsRunning()) return;
    ScrollStep();
    smoothTimer_.Start(kSmoothIntervalMs);
}

void KXScrollBar::ScrollStep() {
    // A tenth of what is left, so that long runs slow down toward their end.
    const int longest = std::max(std::abs(pendingScroll_) / 10, kShortestStep);
    const int step = std::clamp(pendingScroll_, -longest, longest);
    pendingScroll_ -= step;
    const int offset = Offset() + step;
    if (offset >= 0 || offset <= -Overflow()) pendingScroll_ = 0;
    ScrollTo(offset);
}

void KXScrollBar::OnTimer(int /*id*/) {
    ScrollStep();
    if (pendingScroll_ == 0) smoothTimer_.Stop();
}

void KXScrollBar::OnMouse(KXMouse code) {
    const int y = GetCursorPosition().y;
    const auto isOnThumb = [&] { return GetThumb().Touches(0, y); };
    if (IsLeftPress(code)) {
        CaptureMouse();
        dragging_ = true;
        grabOffset_ = isOnThumb() ? y - GetThumb().y : GetThumb().height / 2;
        ScrollToThumb(y - grabOffset_);
    } else if (code == KXMouse::Move) {
        if (dragging_) ScrollToThumb(y - grabOffset_);
        SetHover(dragging_ || isOnThumb());
    } else if (code == KXMouse::LeftUp) {
        ReleaseMouseCapture();
    } else if (code == KXMouse::Leave) {
        SetHover(false);
    }
}

void KXScrollBar::SetHover(bool hover) {
    if (std::exchange(thumbHover_, hover) != hover) Redraw();
}

void KXScrollBar::OnPaint(KXPaintContext& context) {
    using namespace scroll_look;
    const auto [w, h] = GetSize();
    context.FillRect({0, 0, w, h}, kBlack);
    context.FillRect({1, 0, w - 1, h}, kTrack);

    const KXRect thumb = GetThumb();
    context.FillRect({1, thumb.y, w - 1, thumb.height}, kThumb);
    if (thumbHover_) context.FillRect({1, thumb.y + 1, w - 1, thumb.height - 2}, kHoveredThumb);
    for (const int fromCenter : kGripLines) {
        const int y = thumb.y + thumb.height / 2 + fromCenter;
        context.DrawLine({kGripInset, y}, {w - kGripInset - 1, y}, kGrip);
    }

    // Windows cannot move while others are being painted.
    if (Offset() > 0 || Offset() < -Overflow()) PostUserMessage(0);
}

void KXScrollBar::OnUserMessage(int /*value*/) {
    ScrollTo(Offset());
}

}  // namespace voxtrel
