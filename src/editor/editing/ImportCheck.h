#pragma once

/// Whether a file can become a model of the scene, asked before it joins it.

#include <string>
#include <string_view>

namespace voxtrel {

/// Of the notice that a file cannot be imported, before or after it was tried.
constexpr std::string_view kUnimportableTitle = "Cannot Import";

/// Why the file at `path` cannot be imported as a model, in a line for the artist; empty when its
/// reader may try it, which may still find it unreadable. `path` is absolute. An outline (PDF or
/// Illustrator) is refused with where the help tells how it gets into a scene.
std::string DescribeUnimportableFile(const std::string& path);

/// Why the model preset at `path` (absolute, or a pack member) gives no model, in its reader's
/// words, as a line that names it.
std::string DescribeUnreadablePreset(const std::string& path);

}  // namespace voxtrel
