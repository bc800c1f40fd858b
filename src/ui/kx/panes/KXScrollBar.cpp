#include "ui/kx/panes/KXScrollBar.h"

#include <algorithm>

namespace voxtrel {
namespace {

constexpr int kSmoothTimerId = 2;
constexpr int kSmoothIntervalMs = 10;
constexpr int kShortestStep = 10;

}  // namespace

KXScrollBar::KXScrollBar(KXObject* parent, KXPanel* content, KXPoint position, bool markScrolled)
    : AxisScrollBar(Axis::Down, parent, content, position, {kWidth, parent->GetSize().y}),
      smoothTimer_(this, kSmoothTimerId) {
    if (content && markScrolled) content->MarkScrolledContent();
}

void KXScrollBar::SetContent(KXPanel* content) {
    content_ = content;
    pendingScroll_ = 0;
    Redraw();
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

void KXScrollBar::OnPaint(KXPaintContext& context) {
    AxisScrollBar::OnPaint(context);
    // Windows cannot move while others are being painted.
    if (Offset() > 0 || Offset() < -Overflow()) PostUserMessage(0);
}

void KXScrollBar::OnUserMessage(int /*value*/) {
    ScrollTo(Offset());
}

}  // namespace voxtrel
