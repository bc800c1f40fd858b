#pragma once

// Makes a test's font lookups see only some of the installed fonts, as on a machine that has no
// others, until it ends. One at a time, on the test's own thread.

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace voxtrel::pdfparser::pdftest {

class InstalledFonts {
public:
    /// Only these font files; none at all for an empty list.
    explicit InstalledFonts(const std::vector<std::string>& files)
        : previous_(FcConfigReference(nullptr)), config_(FcConfigCreate()) {
        FcConfigBuildFonts(config_);
        for (const std::string& file : files) {
            FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(file.c_str()));
        }
        FcConfigSetCurrent(config_);
    }
    ~InstalledFonts() {
        FcConfigSetCurrent(previous_);
        FcConfigDestroy(previous_);
        FcConfigDestroy(config_);
    }
    InstalledFonts(const InstalledFonts&) = delete;
    InstalledFonts& operator=(const InstalledFonts&) = delete;

private:
    FcConfig* previous_;
    FcConfig* config_;
};

}  // namespace voxtrel::pdfparser::pdftest
