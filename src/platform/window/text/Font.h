#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Geometry.h"

namespace voxtrel::platform {

enum class FontWeight { Light = 300, Regular = 400, Bold = 700 };

/// A family that is not installed gives its nearest relative, or the system's sans-serif.
struct Font {
    std::string family = "Verdana";
    float pixelSize = 11;
    FontWeight weight = FontWeight::Regular;
    bool italic = false;
    bool underline = false;

    auto operator<=>(const Font&) const = default;
};

enum class TextAlign { Near, Center, Far };

struct TextFormat {
    TextAlign horizontal = TextAlign::Near;
    TextAlign vertical = TextAlign::Near;
    bool wrap = true;
    /// Leaves out the lines, after the first, that do not fit the box whole.
    bool wholeLinesOnly = false;
};

struct TextExtent {
    float width = 0, height = 0;
};

/// The room that UTF-8 text takes, trailing blanks included, when it wraps at `wrapWidth` (0: only
/// at line breaks). An empty text has no width and the height of one line.
TextExtent MeasureText(std::string_view text, const Font& font, int wrapWidth = 0);

/// A run of text that the caret cannot enter.
struct TextCluster {
    int utf16Length = 0;
    float width = 0;
};

/// The clusters of one line of text, in order.
std::vector<TextCluster> MeasureClusters(std::string_view text, const Font& font);

}  // namespace voxtrel::platform
