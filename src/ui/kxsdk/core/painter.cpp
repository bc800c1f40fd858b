#include "ui/kxsdk/core/painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/window/Painter.h"
#include "ui/kxsdk/core/image.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr int kShadowStopCount = 21;
constexpr float kShadowDeviation = 0.6f;
/// Between two stops, as a part of the shadow's size.
constexpr float kStopDistance = 0.1f;
/// The bell curve falls in powers of this, rather than of e.
constexpr float kFalloffBase = 3;
/// A shadow reaches this many tenths of its size out from the widget's edge.
constexpr int kReachTenths = 7;
constexpr float kChannelMax = 255;

platform::Color ToBytes(Color color) {
    const auto byte = [](float value) {
        return uint8_t(std::lround(std::clamp(value, 0.f, 1.f) * kChannelMax));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

platform::Pen ToPen(const Stroke& stroke) {
    return {.color = ToBytes(stroke.color), .width = float(stroke.width), .dotted = stroke.dotted};
}

/// A bell curve from opaque black to nearly nothing.
std::array<platform::GradientStop, kShadowStopCount> MakeShadowGradient() {
    std::array<platform::GradientStop, kShadowStopCount> stops;
    for (int i = 0; i < kShadowStopCount; ++i) {
        const float distance = kStopDistance * float(i);
        const float exponent = -distance * distance / (2 * kShadowDeviation * kShadowDeviation);
        stops[i] = {float(i) / kShadowStopCount,
                    ToBytes({0, 0, 0, std::pow(kFalloffBase, exponent)})};
    }
    return stops;
}

/// Along one axis of a shadow: the band before its core, the core itself, or the band after it.
struct ShadowSpan {
    int start, length;
    float inner, outer;  ///< Where the fade begins and ends; equal for the core.
};

std::array<ShadowSpan, 3> SplitShadow(int start, int length, int size) {
    const int reach = size * kReachTenths / 10;
    const int first = start - reach + size;
    const int last = std::max(start + length + reach - size, first);
    return {{{first - size, size, float(first), float(first - size)},
             {first, last - first, 0, 0},
             {last, size, float(last), float(last + size)}}};
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

void painter::BeginWidget(const Rect& rect) {
    target_->Save();
    target_->Clip(rect);
    target_->Translate({rect.x, rect.y});
}

void painter::EndWidget() {
    target_->Restore();
}

void painter::FillRect(const Rect& area, Color color) {
    target_->FillRect(area, ToBytes(color));
}

void painter::DrawRect(const Rect& area, const Stroke& stroke) {
    const int inset = stroke.width / 2;
    target_->DrawRect(
        {area.x + inset, area.y + inset, area.width - stroke.width, area.height - stroke.width},
        ToPen(stroke));
}

void painter::DrawLine(Point from, Point to, const Stroke& stroke) {
    if (from == to) return;
    target_->DrawLine(from, to - Point{Sign(to.x - from.x), Sign(to.y - from.y)}, ToPen(stroke));
}

void painter::DrawShadow(const Rect& rect, Point offset, int size) {
    static const auto gradient = MakeShadowGradient();
    for (const ShadowSpan& y : SplitShadow(rect.y + offset.y, rect.height, size)) {
        for (const ShadowSpan& x : SplitShadow(rect.x + offset.x, rect.width, size)) {
            const Rect piece{x.start, y.start, x.length, y.length};
            const bool fadesInX = x.inner != x.outer;
            const bool fadesInY = y.inner != y.outer;
            if (fadesInX && fadesInY) {
                target_->FillRadialGradient(piece, {x.inner, y.inner}, float(size), gradient);
            } else if (fadesInX || fadesInY) {
                target_->FillLinearGradient(piece, {x.inner, y.inner}, {x.outer, y.outer},
                                            gradient);
            } else {
                FillRect(piece, kBlack);
            }
        }
    }
}

void painter::DrawImage(Point position, const image& picture) {
    DrawImagePart(position, picture, {0, 0, picture.GetSize().width, picture.GetSize().height});
}

void painter::DrawImagePart(Point position, const image& picture, const Rect& part) {
    target_->DrawImage(picture.GetBitmap(), part,
                       {position.x, position.y, part.width, part.height});
}

void painter::SetAlignment(TextAlign horizontal, TextAlign vertical) {
    format_.horizontal = horizontal;
    format_.vertical = vertical;
}

void painter::DrawText(const Rect& box, std::string_view text, Color color) {
    target_->DrawText(text, box, font_, ToBytes(color), format_);
}

void painter::DrawTextClipped(const Rect& box, const Rect& clip, std::string_view text,
                              Color color) {
    if (clip.IsEmpty()) return;
    target_->Save();
    target_->Clip(clip);
    DrawText(box, text, color);
    target_->Restore();
}

Size painter::MeasureText(std::string_view text, int maxWidth) const {
    if (text.empty()) return {};
    const platform::TextExtent extent = platform::MeasureText(text, font_, maxWidth);
    return {int(extent.width + 1), int(extent.height + 1)};
}

std::vector<platform::TextCluster> painter::GetClusterWidths(std::string_view text) const {
    return platform::MeasureClusters(text, font_);
}

}  // namespace voxtrel::kxsdk::ui
