/*
 * Compares a path's lower-cased extension, dot included, with a short fixed list, without opening
 * the file.
 */
#include "models/FileModel.h"

#include <algorithm>
#include <array>

#include "foundation/files/Paths.h"

namespace voxtrel {

bool IsTextureFileName(std::string_view path) {
    constexpr std::array kExtensions{".png", ".exr", ".hdr", ".dds", ".jpg"};
    return std::ranges::find(kExtensions, GetExtensionLower(path)) != kExtensions.end();
}

}  // namespace voxtrel
