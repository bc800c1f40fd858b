#pragma once

/// The kinds of picture file that textures are read from.

#include <string>
#include <string_view>

namespace voxtrel {

/// Whether the text from the last "." on is, in any case, the extension of a kind of picture that
/// textures are read from: PNG, JPEG, BMP, GIF, TIFF, TGA, WebP, OpenEXR, Radiance and DDS.
bool IsTextureFileName(std::string_view path);

/// Those extensions, as a line shows them: ".png .jpg ...".
std::string ListTextureExtensions();

}  // namespace voxtrel
