#include "ui/kxsdk/controls/MultiColumnValue.h"

#include "ui/kxsdk/core/image.h"
#include "ui/kxsdk/core/painter.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr int kTextMargin = 5;
constexpr Color kSelectedFill{0.145f, 0.29f, 0.522f};
constexpr Color kHoveredFill{0.118f, 0.125f, 0.141f};
constexpr Color kText{0.659f, 0.663f, 0.675f};
constexpr Color kDisabledText{0.359f, 0.363f, 0.375f};
constexpr Stroke kGrid{.color{0.075f, 0.078f, 0.086f}};

}  // namespace

MultiColumnValue::MultiColumnValue() {
    Subscribe(event_id::paint, this, &MultiColumnValue::OnPaint);
}

void MultiColumnValue::SetSelected(bool selected) {
    selected_ = selected;
    Invalidate();
}

void MultiColumnValue::SetHovered(bool hovered) {
    hovered_ = hovered;
    Invalidate();
}

void MultiColumnValue::OnPaint() {
    painter& painter = GetPainter();
    painter.FillRect(LocalRect(), selected_ ? kSelectedFill : hovered_ ? kHoveredFill : GetColor());
    PaintContent();
    painter.DrawLine({0, 0}, {Width(), 0}, kGrid);
    painter.DrawLine({Width() - 1, 0}, {Width() - 1, Height()}, kGrid);
}

void MultiColumnText::PaintContent() {
    const Color ink = !IsEnabled() ? kDisabledText : IsSelected() ? kWhite : kText;
    DrawColumnText(GetPainter(), LocalRect(), text_, ink);
}

void MultiColumnImage::PaintContent() {
    if (!picture_.IsLoaded()) return;
    const Size size = picture_.GetSize();
    GetPainter().DrawImage({(Width() - size.width) / 2, (Height() - size.height) / 2}, picture_);
}

void DrawColumnText(painter& painter, const Rect& column, std::string_view text, Color color) {
    const int x = column.x + kTextMargin;
    painter.SetFont({.family = "Verdana", .pixelSize = 11});
    painter.SetAlignment(TextAlign::Near, TextAlign::Center);
    // A box of no width does not wrap.
    painter.DrawTextClipped({x, column.y, 0, column.height},
                            {x, column.y, column.width - 2 * kTextMargin, column.height}, text,
                            color);
}

}  // namespace voxtrel::kxsdk::ui
