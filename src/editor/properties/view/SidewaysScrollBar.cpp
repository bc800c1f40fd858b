#include "editor/properties/view/SidewaysScrollBar.h"

#include <algorithm>

#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

// As the vertical bars of the toolkit look.
constexpr int kShortestThumb = 20;
constexpr KXColor kTrack{17, 18, 20};
constexpr KXColor kThumb{37, 38, 42}, kHoveredThumb{46, 48, 51};
constexpr KXColor kGrip{80, 80, 80};
constexpr int kGripLines[] = {-3, -1, 1, 3};
constexpr int kGripInset = 5;

}  // namespace

SidewaysScrollBar::SidewaysScrollBar(KXObject* parent, KXPanel* content)
    : KXPanel(parent, {}, {parent->GetSize().x, kHeight}), content_(content) {}

int SidewaysScrollBar::Overflow() const {
    return content_ ? std::max(content_->GetSize().x - GetSize().x, 0) : 0;
}

KXRect SidewaysScrollBar::GetThumb() const {
    const int track = GetSize().x;
    const int overflow = Overflow();
    const int share = overflow > 0 ? int(int64_t(track) * track / (track + overflow)) : track;
    const int length = std::max(share, kShortestThumb);
    const int travel = std::max(track - length, 0);
    const int left = overflow > 0 ? int(int64_t(-Offset()) * travel / overflow) : 0;
    return {std::clamp(left, 0, travel), 0, length, GetSize().y};
}

void SidewaysScrollBar::ScrollTo(int offset) {
    if (content_) {
        const int x = std::clamp(offset, -Overflow(), 0);
        if (x != Offset()) content_->SetPosition({x, content_->GetPosition().y});
    }
    Redraw();
}

void SidewaysScrollBar::Reveal(int left, int right) {
    const int view = GetSize().x;
    int offset = Offset();
    if (right + offset > view) offset = view - right;
    if (left + offset < 0) offset = -left;
    ScrollTo(offset);
}

void SidewaysScrollBar::ScrollToThumb(int x) {
    const int travel = GetSize().x - GetThumb().width;
    ScrollTo(travel > 0 ? -int(int64_t(std::clamp(x, 0, travel)) * Overflow() / travel) : 0);
}

void SidewaysScrollBar::OnMouse(KXMouse code) {
    const int x = GetCursorPosition().x;
    const auto isOnThumb = [&] { return GetThumb().Touches(x, 0); };
    if (IsLeftPress(code)) {
        CaptureMouse();
        dragging_ = true;
        // A press beside the thumb brings its middle there.
        grabOffset_ = isOnThumb() ? x - GetThumb().x : GetThumb().width / 2;
        ScrollToThumb(x - grabOffset_);
    } else if (code == KXMouse::Move) {
        if (dragging_) ScrollToThumb(x - grabOffset_);
        SetHover(dragging_ || isOnThumb());
    } else if (code == KXMouse::LeftUp) {
        ReleaseMouseCapture();
    } else if (code == KXMouse::Leave) {
        SetHover(false);
    }
}

void SidewaysScrollBar::SetHover(bool hover) {
    if (std::exchange(thumbHover_, hover) != hover) Redraw();
}

void SidewaysScrollBar::OnPaint(KXPaintContext& context) {
    const auto [w, h] = GetSize();
    context.FillRect({0, 0, w, h}, kBlack);
    context.FillRect({0, 1, w, h - 1}, kTrack);

    const KXRect thumb = GetThumb();
    context.FillRect({thumb.x, 1, thumb.width, h - 1}, kThumb);
    if (thumbHover_) context.FillRect({thumb.x + 1, 1, thumb.width - 2, h - 1}, kHoveredThumb);
    for (const int fromCenter : kGripLines) {
        const int x = thumb.x + thumb.width / 2 + fromCenter;
        context.DrawLine({x, kGripInset}, {x, h - kGripInset - 1}, kGrip);
    }
}

}  // namespace voxtrel
