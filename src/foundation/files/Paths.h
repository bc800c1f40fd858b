#pragma once

/// Paths as text: UTF-8 with "/" as the separator. Nothing here touches the disk.

#include <string>
#include <string_view>

namespace voxtrel {

/// Turns backslashes into slashes and runs of slashes into one. "//server" keeps both.
[[nodiscard]] std::string NormalizePath(std::string_view path);

/// False for "/a", "//server/a" and "C:/a", with either separator.
bool IsRelativePath(std::string_view path);

/// From the last "." of the whole path on, in lower case: ".obj". Empty without a ".".
std::string GetExtensionLower(std::string_view path);

/// Up to and including the last separator; empty without one.
std::string GetFolderOfPath(std::string_view path);

/// The last component. One trailing separator is ignored.
std::string GetPathLeaf(std::string_view path);

/// The last component without its extension.
std::string GetPathStem(std::string_view path);

/// With one "/" between the two, unless either is empty.
std::string JoinPath(std::string_view first, std::string_view second);

}  // namespace voxtrel
