/*
 * Lists six texture file extensions, in lower case with their dot.
 */
#pragma once

#include <string_view>

namespace voxtrel {

inline constexpr std::string_view kTextureExtensions[] = {".png", ".jpg", ".exr",
                                                          ".hdr", ".pic", ".dds"};

}  // namespace voxtrel
