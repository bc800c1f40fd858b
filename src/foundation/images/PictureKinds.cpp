/*
 * One table of extensions serves both the test of a file name and the list shown to the user, so
 * an entry added there reaches both.
 */
#include "foundation/images/PictureKinds.h"

#include <algorithm>
#include <array>

#include "foundation/files/Paths.h"

namespace voxtrel {

namespace {

// The most common first, as a line lists them.
constexpr std::array kExtensions{".png", ".jpg",  ".jpeg", ".bmp", ".gif", ".tif", ".tiff",
                                 ".tga", ".webp", ".exr",  ".hdr", ".pic", ".dds"};

}  // namespace

bool IsTextureFileName(std::string_view path) {
    return std::ranges::find(kExtensions, GetExtensionLower(path)) != kExtensions.end();
}

std::string ListTextureExtensions() {
    std::string list;
    for (const std::string_view extension : kExtensions) {
        // The list is empty only on the first pass, so no space leads the line.
        list += (list.empty() ? "" : " ") + std::string(extension);
    }
    return list;
}

}  // namespace voxtrel
