#pragma once

#include <string>
#include <string_view>

namespace voxtrel::platform {

struct FontStyle {
    bool bold = false;
    bool italic = false;
};

/// One face of an installed font file, which may hold several.
struct FontFace {
    std::string file;  ///< Empty for none.
    int index = 0;
};

/// The installed family that stands in for Verdana, Tahoma or Arial; any other name is kept.
std::string SubstituteFontFamily(std::string_view family);

/// The file of the installed outline font nearest to `family`; empty when there is none at all.
std::string FindFontFile(std::string_view family, FontStyle style = {});

/// The file of an installed outline font whose PostScript name or family is `name`, in either case
/// and with or without spaces, or is the family that stands in for it; empty when none is
/// installed. A family gives its face nearest to `style`.
std::string FindInstalledFontFile(std::string_view name, FontStyle style = {});

/// The installed outline face nearest to `family` among those written in `language` (an RFC 3066
/// tag, "ja", "zh-cn"), as long as it has the character `sample` of that language; none otherwise.
FontFace FindLanguageFontFace(std::string_view family, std::string_view language, char32_t sample,
                              FontStyle style = {});

}  // namespace voxtrel::platform
