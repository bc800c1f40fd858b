#include "ui/kx/panes/SidewaysScrollBar.h"

namespace voxtrel {

SidewaysScrollBar::SidewaysScrollBar(KXObject* parent, KXPanel* content)
    : AxisScrollBar(Axis::Across, parent, content, {}, {parent->GetSize().x, kHeight}) {}

void SidewaysScrollBar::Reveal(int left, int right) {
    const int view = GetSize().x;
    int offset = Offset();
    if (right + offset > view) offset = view - right;
    if (left + offset < 0) offset = -left;
    ScrollTo(offset);
}

}  // namespace voxtrel
