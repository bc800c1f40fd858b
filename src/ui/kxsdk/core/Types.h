#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/text/Font.h"

/// The toolkit of the relink window. One native window paints a tree of lightweight widgets, and
/// all behaviour is bound to events on a bus. Lengths are pixels at 96 DPI. UI thread only.
namespace voxtrel::kxsdk::ui {

using platform::Font;
using platform::FontWeight;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::TextAlign;

/// From 0 to 1, with straight alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Color kTransparent{0, 0, 0, 0};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{1, 1, 1};

enum class Button { Left, Middle, Right };
enum class FocusReason { Mouse, Tab, Control };
enum class ImeStep { Start, Update, Result };

}  // namespace voxtrel::kxsdk::ui
