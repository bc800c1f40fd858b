#include "ui/kxsdk/controls/GenericButton.h"

#include "ui/kxsdk/core/Input.h"
#include "ui/kxsdk/core/painter.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr Color kFace{0.173f, 0.176f, 0.192f};
constexpr Color kHoveredFace{0.239f, 0.247f, 0.263f};
constexpr Color kLabel{0.831f, 0.831f, 0.831f};
constexpr Stroke kFocusOutline{.color{0.6f, 0.6f, 0.6f}, .dotted = true};

}  // namespace

GenericButton::GenericButton(std::string label) : label_(std::move(label)) {
    Subscribe(event_id::paint, this, &GenericButton::Paint);
    Subscribe(event_id::mouse_up, this, &GenericButton::OnClick);
    Subscribe(event_id::key_down, this, &GenericButton::OnKeyDown);
}

void GenericButton::Paint() {
    painter& painter = GetPainter();
    painter.FillRect(LocalRect(), IsHovered() ? kHoveredFace : kFace);
    if (HasFocus()) painter.DrawRect(LocalRect(), kFocusOutline);
    painter.SetFont({.family = "Tahoma", .pixelSize = 11, .weight = FontWeight::Bold});
    painter.SetAlignment(TextAlign::Center, TextAlign::Center);
    painter.DrawText(LocalRect(), label_, kLabel);
}

void GenericButton::OnKeyDown(int virtualKey) {
    if (virtualKey == key::kEnter) OnClick();
}

}  // namespace voxtrel::kxsdk::ui
