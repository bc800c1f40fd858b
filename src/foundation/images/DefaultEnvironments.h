#pragma once

/// The two environment pictures that every library has, without which default reflections would be
/// black. Both show a soft photo studio with a few bright panels, as latitude and longitude.

#include <string_view>

namespace voxtrel {

/// Writes whichever of the two the library lacks, and leaves existing files alone. False when one
/// cannot be written.
bool InstallDefaultEnvironments(std::string_view libraryRoot);

}  // namespace voxtrel
