#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/text/Font.h"

namespace voxtrel::platform {

/// Text in one style. A paragraph ends with a line feed.
struct TextRun {
    std::string text;
    Font font;
    std::optional<Color> color;  ///< none: the viewer's own
};

/// Reads the part of RTF that notices and reports need: the font and colour tables, size, bold,
/// italic, underline, paragraphs, tabs and character escapes. Other control words are passed over.
/// Bytes that are no escape are taken as UTF-8. A text that is not RTF gives one plain run.
std::vector<TextRun> ReadRtf(std::string_view document);

/// Makes a text safe to place in an RTF document.
std::string EscapeRtf(std::string_view text);

}  // namespace voxtrel::platform
