#include "foundation/images/PictureKinds.h"

#include <algorithm>
#include <array>

#include "foundation/files/Paths.h"

namespace voxtrel {

bool IsTextureFileName(std::string_view path) {
    // The decoders of our own, then those of the system (DecodePicture).
    constexpr std::array kExtensions{".png", ".exr", ".hdr", ".pic",  ".dds", ".jpg", ".jpeg",
                                     ".bmp", ".gif", ".tif", ".tiff", ".tga", ".webp"};
    return std::ranges::find(kExtensions, GetExtensionLower(path)) != kExtensions.end();
}

}  // namespace voxtrel
