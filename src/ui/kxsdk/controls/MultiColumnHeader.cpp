#include "ui/kxsdk/controls/MultiColumnHeader.h"

#include <algorithm>
#include <utility>

#include "ui/kxsdk/controls/MultiColumnValue.h"
#include "ui/kxsdk/core/Input.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr int kMinColumnWidth = 5;
constexpr int kBorderReach = 4;
constexpr int kBorderInset = 2;
constexpr Stroke kBorder{.color{0.055f, 0.055f, 0.059f}};

}  // namespace

MultiColumnHeader::MultiColumnHeader() {
    Subscribe(event_id::paint, this, &MultiColumnHeader::OnPaint);
    Subscribe(event_id::mouse_leave, [this] { SetHoveredBorder({}); });
    Subscribe(event_id::mouse_move, this, &MultiColumnHeader::OnMouseMove);
    Subscribe(event_id::mouse_down, this, &MultiColumnHeader::OnMouseDown);
    Subscribe(event_id::mouse_up, this, &MultiColumnHeader::OnMouseUp);
}

void MultiColumnHeader::AddColumn(std::string title, int width) {
    columns_.push_back({.title = std::move(title)});
    SetColumnWidth(columns_.size() - 1, width);
}

void MultiColumnHeader::SetColumnWidth(size_t index, int width) {
    if (index >= columns_.size()) return;
    columns_[index].width = std::max(width, kMinColumnWidth);

    int total = 0;
    for (Column& column : columns_) column.x = std::exchange(total, total + column.width);
    GetParent()->SetSize({total, GetParent()->Height()});
    SetSize({total, Height()});
}

void MultiColumnHeader::OnPaint() {
    painter& painter = GetPainter();
    painter.FillRect(LocalRect(), GetColor());
    for (const Column& column : columns_) {
        const Rect area{column.x, 0, column.width, Height()};
        DrawColumnText(painter, area, column.title, kWhite);
        painter.DrawLine({area.Right() - 1, kBorderInset},
                         {area.Right() - 1, Height() - kBorderInset}, kBorder);
    }
}

void MultiColumnHeader::OnMouseMove() {
    if (HasCapture() && hoveredBorder_) {
        const int dragged = platform::CursorPosition().x - dragStartX_;
        return SetColumnWidth(*hoveredBorder_, dragStartWidth_ + dragged);
    }
    // Of two borders within reach the right one wins, so that a narrow column can be widened.
    const int x = GetCursorPosition(*this).x;
    std::optional<size_t> border;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (std::abs(columns_[i].x + columns_[i].width - x) < kBorderReach) border = i;
    }
    SetHoveredBorder(border);
}

void MultiColumnHeader::SetHoveredBorder(std::optional<size_t> column) {
    if (column == hoveredBorder_) return;
    hoveredBorder_ = column;
    SetSystemCursor(column ? Cursor::SizeWestEast : Cursor::Arrow);
}

void MultiColumnHeader::OnMouseDown(Button button) {
    if (button != Button::Left || !hoveredBorder_) return;
    dragStartX_ = platform::CursorPosition().x;
    dragStartWidth_ = columns_[*hoveredBorder_].width;
    CaptureMouse();
}

void MultiColumnHeader::OnMouseUp(Button button) {
    if (button == Button::Left) ReleaseMouse();
}

}  // namespace voxtrel::kxsdk::ui
