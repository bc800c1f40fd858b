#pragma once

/// Questions about files on disk, blind to case. A missing file gives false, 0 or nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/FileSystem.h"

namespace voxtrel {

using platform::ListFolder;
using platform::MakeFolders;
using platform::ReadFile;
using platform::ResolveFileCase;
using platform::SaveFile;

/// True for folders as well.
bool FileExists(std::string_view path);
bool IsRegularFile(std::string_view path);
uint64_t GetFileSizeByPath(std::string_view path);

/// Milliseconds since 1601.
double GetFileModifiedTimeMs(std::string_view path);

/// Why the file at `path` cannot be read now, as a phrase that follows its name in a line for the
/// user: "it cannot be found", "it is a folder", or the system's words, such as "Permission
/// denied". Empty when nothing stands in the way.
std::string DescribeUnreadableFile(std::string_view path);

/// The same for a file that a reader has just failed to read, and never empty: should nothing stand
/// in the way by now, "it cannot be read".
std::string DescribeFailedRead(std::string_view path);

/// Finds a texture or material file that the file `referrer` names: where the name says, else
/// anywhere near `referrer`. When it is nowhere, the result is where it should have been. For many
/// names of one file, `ReferencedFiles` lists the folders once.
std::string ResolveReferencedPath(std::string_view referenced, std::string_view referrer);

}  // namespace voxtrel
