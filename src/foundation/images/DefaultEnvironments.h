#pragma once

/// The two environment pictures that every library has, without which default reflections would be
/// black. Both show a soft photo studio with a few bright panels, as latitude and longitude.

#include <string_view>

#include "foundation/images/Images.h"

namespace voxtrel {

/// `width` by half as many pixels.
Bitmap PaintDefaultEnvironment(int width);
Bitmap PaintThumbnailEnvironment(int width);

/// Writes whichever of the two the library lacks, and leaves existing files alone. False when one
/// cannot be written.
bool InstallDefaultEnvironments(std::string_view libraryRoot);

}  // namespace voxtrel
