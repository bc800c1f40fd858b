#include "ui/kxsdk/controls/CheckBox.h"

#include "ui/kxsdk/core/Input.h"
#include "ui/kxsdk/core/painter.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr float kFontSize = 11;
constexpr int kLabelGap = 5;
constexpr float kDisabledOpacity = 0.5f;
constexpr Stroke kOutline{.color{0.294f, 0.294f, 0.294f}};
constexpr Stroke kHoverOutline{.color = kWhite};
constexpr Stroke kFocusOutline{.color{0.255f, 0.584f, 0.753f}, .dotted = true};

struct Places {
    int box, label;
};

Places Arrange(CheckBox::Arrangement arrangement, int width, int boxWidth, int labelWidth) {
    const int gap = labelWidth > 0 ? kLabelGap : 0;
    const int spare = width - boxWidth - gap - labelWidth;
    const auto boxFirst = [&](int x) { return Places{x, x + boxWidth + gap}; };
    const auto labelFirst = [&](int x) { return Places{x + labelWidth + gap, x}; };

    using enum CheckBox::Arrangement;
    switch (arrangement) {
        case BoxFirstLeft: return boxFirst(0);
        case BoxFirstRight: return boxFirst(spare);
        case BoxFirstCentered: return boxFirst(spare / 2);
        case BoxFirstApart: return {0, width - labelWidth};
        case LabelFirstLeft: return labelFirst(0);
        case LabelFirstRight: return labelFirst(spare);
        case LabelFirstCentered: return labelFirst(spare / 2);
        case LabelFirstApart: break;
    }
    return {width - boxWidth, 0};
}

}  // namespace

CheckBox::CheckBox() {
    SetName("CheckBox");
    Subscribe(event_id::created, this, &CheckBox::OnCreated);
}

void CheckBox::OnCreated() {
    Subscribe(event_id::paint, this, &CheckBox::Paint);
    Subscribe(event_id::mouse_up, this, &CheckBox::OnClick);
    Subscribe(event_id::key_up, this, &CheckBox::OnKeyUp);
    picture_.LoadFromMemory(FindKxsdkPicture("check_box.png"));
    Layout(arrangement_);
    SetEnabled(false);
}

void CheckBox::BindValue(bool* value) {
    if (!value) return;
    SetEnabled(true);
    value_ = value;
    checked_ = *value;
    Invalidate();
}

void CheckBox::SetLabel(std::string_view label) {
    label_ = label;
    Layout(arrangement_);
}

void CheckBox::SetFont(std::string_view family) {
    font_ = {.family = std::string(family), .pixelSize = kFontSize};
    Layout(arrangement_);
}

void CheckBox::Layout(Arrangement arrangement) {
    GetPainter().SetFont(font_);
    const Size label = GetPainter().MeasureText(label_);
    const Size box{picture_.GetSize().width / 2, picture_.GetSize().height};
    const Places x = Arrange(arrangement, Width(), box.width, label.width);

    boxRect_ = {x.box, (Height() - box.height) / 2, box.width, box.height};
    labelRect_ = {x.label, (Height() - label.height) / 2, label.width, label.height};
    arrangement_ = arrangement;
    Invalidate();
}

void CheckBox::Paint() {
    painter& painter = GetPainter();
    painter.FillRect(LocalRect(), GetColor());
    if (picture_.IsLoaded()) {
        const int frameX = checked_ && IsEnabled() ? boxRect_.width : 0;
        painter.DrawImagePart({boxRect_.x, boxRect_.y}, picture_,
                              {frameX, 0, boxRect_.width, boxRect_.height});
    }
    painter.DrawRect(boxRect_, IsHovered() ? kHoverOutline : kOutline);
    if (HasFocus() && !IsHovered()) painter.DrawRect(boxRect_, kFocusOutline);

    Color ink = labelColor;
    ink.a = IsEnabled() ? 1 : kDisabledOpacity;
    painter.SetFont(font_);
    painter.SetAlignment(TextAlign::Near, TextAlign::Center);
    painter.DrawText(labelRect_, label_, ink);
}

void CheckBox::OnClick() {
    checked_ = !checked_;
    if (value_) *value_ = checked_;
    Invalidate();
    Raise(event_id::value_changed);
}

void CheckBox::OnKeyUp(int virtualKey) {
    if (virtualKey == key::kSpace) OnClick();
}

}  // namespace voxtrel::kxsdk::ui
