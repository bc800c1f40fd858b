/*
 * Keeps one colour in step across several views: the numbers in channels_, the hexadecimal text,
 * hsv_ for the pictures and markers, and the caller's own colour through target_. Typing goes
 * through SyncFromFields, which finds out what was edited; the mouse goes through PickAt, which
 * starts from hsv_. Both write target_ at once and report Change, so OK has nothing left to store,
 * while Cancel must put initial_ back. Finish settles the outcome once, whichever key, button or
 * close box asks for it.
 */
#include "ui/kx/dialogs/KXColorDialog.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "foundation/text/Format.h"
#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXControlFloat.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

using Channels = KXMath::Point3<float>;

/// The brightest value of a channel. The field and the hue bar give one pixel to each value.
constexpr float kChannelMax = 255;

constexpr KXPoint kClientSize(385, 270);
constexpr KXRect kField(7, 7, 256, 256);
constexpr KXRect kHueBar(272, 7, 20, 256);
constexpr KXRect kNewSwatch(302, 7, 76, 35);
constexpr KXRect kOldSwatch(302, 42, 76, 35);
constexpr KXRect kHexBox(320, 160, 50, 16);
constexpr KXPoint kButtonSize(80, 35);
constexpr KXPoint kOkButton(300, 230), kCancelButton(300, 190);
constexpr KXPoint kFirstChannelField(325, 90);
constexpr int kChannelFieldPitch = 20;
constexpr KXPoint kChannelLabelOffset(-15, 2);
constexpr int kHashOffset = 12;
constexpr float kLabelFontSize = 10;
/// Around each picture, swatch and entry.
constexpr int kPadding = 2;
/// The hue bar's marker stands out to each side, and is as tall as this.
constexpr int kHueMarkerOverhang = 4, kHueMarkerHeight = 5;
constexpr int kFieldMarkerRadius = 5;
constexpr int kMarkerLineWidth = 2;
constexpr const char* kChannelLabels[] = {"R:", "G:", "B:"};
constexpr size_t kHexDigits = 6;

// Fractions are dropped, so 127.5 becomes 127. Channels must lie within 0 to 255, as converting a
// float beyond the range of uint8_t is undefined.
KXColor Truncated(Channels channels) {
    return {uint8_t(channels.x), uint8_t(channels.y), uint8_t(channels.z)};
}

Channels ChannelsOf(KXColor color) {
    return {float(color.r), float(color.g), float(color.b)};
}

KXColor Opaque(KXColor color) {
    return {color.r, color.g, color.b};
}

std::string ToHex(KXColor color) {
    return FormatText("%02X%02X%02X", color.r, color.g, color.b);
}

/// Reads the leading digits; none give black.
KXColor FromHex(std::string_view text) {
    uint32_t rgb = 0;
    // Reading stops at the first character that is no hexadecimal digit. Short text fills the low
    // end: "F00" is 0x000F00, which gives (0, 15, 0) and not red.
    std::from_chars(text.data(), text.data() + std::min(text.size(), kHexDigits), rgb, 16);
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

bool IsLetterBeyondHex(int character) {
    return (character >= 'G' && character <= 'Z') || (character >= 'g' && character <= 'z');
}

/// A picture of the size of `area`, from the colours at (x, y) / kChannelMax.
template <class Shade>
platform::Bitmap Shaded(const KXRect& area, Shade shade) {
    platform::Bitmap picture(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // The pictures are 256 pixels wide or high where a value varies, so the last pixel is
            // 255 / 255 = 1 and the full range is reached.
            const KXColor color = Truncated(
                kChannelMax * HsvToRgb(shade(float(x) / kChannelMax, float(y) / kChannelMax)));
            // The bytes are copied as they stand, so the layout of KXColor has to match that of a
            // bitmap's pixel.
            std::memcpy(picture.Pixel(x, y), &color, sizeof color);
        }
    }
    return picture;
}

KXRect Padded(const KXRect& area) {
    return {area.x - kPadding, area.y - kPadding, area.width + 2 * kPadding,
            area.height + 2 * kPadding};
}

}  // namespace

// `color` must not be null and must outlive the dialog, which keeps a reference to it. hsv_ is
// computed from channels_, so channels_ has to stay declared before it in the class; members are
// initialised in that order.
KXColorDialog::KXColorDialog(KXObject* owner, KXColor* color)
    : KXWindow(owner, {}, kClientSize, "Color"),
      initial_(*color),
      target_(*color),
      channels_(ChannelsOf(*color)),
      hsv_(RgbToHsv(channels_ / kChannelMax)),
      hueBar_(Shaded(kHueBar, [](float, float y) {
          // The top row has hue 360 and the bottom row hue 0, so the bar is red at both ends.
          return Hsv{kHueCircle * (1 - y), 1, 1};
      })) {
    AddGlobalInputHook();
    CreateControls();
    BuildColorField();
    CenterOnParent();
}

void KXColorDialog::CreateControls() {
    for (const bool ok : {false, true}) {
        CreateChild<KXSystemButton>(this, ok ? kOkButton : kCancelButton, kButtonSize,
                                    ok ? "OK" : "Cancel")
            ->SetClickCallback([this, ok](KXMouse code) {
                if (code == KXMouse::LeftDown) Finish(ok);
            });
    }
    for (int i = 0; i < int(fields_.size()); ++i) {
        // The field gets the address of the channel itself, so an edit shows up in channels_
        // without being copied, and SyncFromFields can find it there.
        fields_[size_t(i)] = CreateChild<KXControlFloat>(
            this, kFirstChannelField + KXPoint(0, kChannelFieldPitch * i), &channels_[i],
            KXNumberFormat{0, kChannelMax, KXDisplayMode::Integer});
        fields_[size_t(i)]->SetNotify([this](KXPhase) { SyncFromFields(); });
    }
    hexBox_ = CreateChild<KXTextBox>(this, kHexBox.Position(), kHexBox.Size(), ToHex(initial_));
    hexBox_->SetLengthLimit(int(kHexDigits));
    // OnChar comes first so that Enter and Escape end the dialog from within the box too. It
    // returns true, so the letter test alone decides whether the character is accepted.
    hexBox_->SetCharFilter(
        [this](int character) { return OnChar(character) && !IsLetterBeyondHex(character); });
}

// Ending

void KXColorDialog::Finish(bool ok) {
    // A number that is still being typed must not commit over the outcome.
    if (std::exchange(finished_, true)) return;
    // The chosen colour is already in target_, so only a cancel writes here. The alpha becomes 255
    // even then.
    if (!ok) target_ = Opaque(initial_);
    Notify(ok ? KXPhase::End : KXPhase::Change);
    EndModal(ok ? 1 : 0);
}

// Makes the close box act as Cancel. Finish has destroyed the window by the time this returns,
// unless an earlier call had already settled the outcome.
bool KXColorDialog::CanClose() {
    Finish(false);
    return true;
}

// The keyboard

bool KXColorDialog::OnChar(int character) {
    if (character == key::kEnter || character == key::kEscape) Finish(character == key::kEnter);
    return true;
}

void KXColorDialog::OnGlobalInput(KXInputEvent& event) {
    // The hexadecimal box has no change callback set here; its text is picked up when a key is
    // released.
    if (event.code == KXInput::KeyUp) SyncFromFields();
    if (event.code != KXInput::KeyDown) return;
    if (event.value == key::kTab) {
        TypeInNextField(IsKeyDown(key::kShift));
        event.proceed = false;
    } else if (!dynamic_cast<KXTextBox*>(event.target)) {
        // Text boxes are left out because the character filter already hands their keys to OnChar.
        // A null target fails the cast as well and so counts as the dialog.
        OnChar(event.value);
    }
}

void KXColorDialog::TypeInNextField(bool backwards) {
    const size_t count = fields_.size();
    // If no field is being typed in, the search gives `count` and editing starts at the first
    // field, even with Shift. Going backwards adds count - 1 instead of subtracting 1, which would
    // wrap below zero: from field 0 of 3, (0 + 2) % 3 is 2.
    const size_t typing =
        size_t(std::ranges::find_if(fields_, &KXControlFloat::IsTyping) - fields_.begin());
    fields_[typing == count ? 0 : (typing + (backwards ? count - 1 : 1)) % count]->BeginEdit();
}

KXColor KXColorDialog::FieldColor() const {
    return Truncated(channels_);
}

void KXColorDialog::SetFields(Channels channels) {
    channels_ = channels;
    for (KXControlFloat* field : fields_) field->UpdateSize();
}

void KXColorDialog::SyncFromFields() {
    if (finished_) return;
    // Whichever of the numbers and the hexadecimal text differs from the colour was edited.
    if (FieldColor() != Opaque(target_)) {
        hexBox_->SetText(ToHex(FieldColor()));
    } else if (const KXColor typed = FromHex(hexBox_->GetText()); typed != Opaque(target_)) {
        SetFields(ChannelsOf(typed));
    } else {
        return;
    }
    // Right for both branches, since the second has just moved the typed colour into channels_.
    target_ = FieldColor();
    Notify(KXPhase::Change);
    // Typing a grey gives hue 0 and sends the hue marker to the bottom, unlike a pick in the
    // field, which keeps the hue.
    hsv_ = RgbToHsv(channels_ / kChannelMax);
    BuildColorField();
    Redraw();
}

// The mouse

void KXColorDialog::OnMouse(KXMouse code) {
    const KXPoint point = GetCursorPosition();
    if (code == KXMouse::LeftUp) ReleaseMouseCapture();
    if (code == KXMouse::Move && HasMouseCapture()) PickAt(point);
    if (!IsLeftPress(code)) return;

    if (kOldSwatch.Touches(point)) {
        SetFields(ChannelsOf(initial_));
    } else if (kHueBar.Touches(point) || kField.Touches(point)) {
        // Decided at the press and kept for the whole drag, so a pointer that strays over the
        // other picture goes on changing what it started with.
        draggingHue_ = kHueBar.Touches(point);
        PickAt(point);
        CaptureMouse();
    }
}

void KXColorDialog::PickAt(KXPoint point) {
    // A captured pointer may leave the picture, hence the clamping. The field's top serves for the
    // hue bar as well because both start at y = 7 and are 256 high: y = 7 gives 1 and y = 262
    // gives 0.
    const float across = std::clamp(float(point.x - kField.x) / kChannelMax, 0.0f, 1.0f);
    const float up = std::clamp(1 - float(point.y - kField.y) / kChannelMax, 0.0f, 1.0f);
    if (draggingHue_) {
        hsv_.hue = kHueCircle * up;
        BuildColorField();
    } else {
        // The hue is carried over instead of being derived from the channels, where black or grey
        // would lose it.
        hsv_ = {hsv_.hue, across, up};
    }
    SetFields(kChannelMax * HsvToRgb(hsv_));
    // With target_, the numbers and the text now equal, the next SyncFromFields finds no edit and
    // returns early.
    target_ = FieldColor();
    hexBox_->SetText(ToHex(target_));
    Notify(KXPhase::Change);
    RedrawNow();
}

// Painting

void KXColorDialog::BuildColorField() {
    colorField_ = Shaded(kField, [hue = hsv_.hue](float x, float y) { return Hsv{hue, x, 1 - y}; });
}

void KXColorDialog::OnPaint(KXPaintContext& context) {
    KXWindow::OnPaint(context);
    PaintEntries(context);
    // The black areas come first, for all four. The swatches touch at y = 42, so the old one's
    // padding, painted later, would cover the last two rows of the new one.
    for (const KXRect& area : {kNewSwatch, kOldSwatch, kField, kHueBar})
        context.FillRect(Padded(area), kBlack);
    context.FillRect(kNewSwatch, Opaque(target_));
    context.FillRect(kOldSwatch, initial_);
    context.DrawImage(colorField_, kField);
    context.DrawImage(hueBar_, kHueBar);
    PaintIndicators(context);
}

void KXColorDialog::PaintEntries(KXPaintContext& context) const {
    context.SetFont("Verdana", kLabelFontSize);
    context.SetTextColor(kWhite);
    for (size_t i = 0; i < fields_.size(); ++i) {
        context.DrawText(kChannelLabels[i], fields_[i]->GetPosition() + kChannelLabelOffset);
    }
    context.DrawText("#", {kHexBox.x - kHashOffset, kHexBox.y});
    context.FillRect(Padded(kHexBox), kBlack);
    context.DrawFrame(Padded(kHexBox), kEntryFrame);
}

void KXColorDialog::PaintIndicators(KXPaintContext& context) const {
    context.SetLineColor(kBlack, kMarkerLineWidth);
    // The reverse of PickAt: hue 360 is row 0, 180 is row 127 and 0 is row 255.
    const int hueRow = int((1 - hsv_.hue / kHueCircle) * kChannelMax);
    context.DrawRect({kHueBar.x - kHueMarkerOverhang, kHueBar.y - 1 + hueRow,
                      kHueBar.width + 2 * kHueMarkerOverhang, kHueMarkerHeight});

    const KXPoint center = kField.Position() + KXPoint(int(kChannelMax * hsv_.saturation),
                                                       int(kChannelMax * (1 - hsv_.value)));
    // The ring is white on the dark half of the field and black on the bright half, so that it
    // stays visible.
    context.SetLineColor(hsv_.value < 0.5f ? kWhite : kBlack, kMarkerLineWidth);
    context.DrawEllipse({center.x - kFieldMarkerRadius, center.y - kFieldMarkerRadius,
                         2 * kFieldMarkerRadius, 2 * kFieldMarkerRadius});
}

}  // namespace voxtrel
