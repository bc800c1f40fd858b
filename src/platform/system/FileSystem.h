#pragma once

/// Files and folders, by UTF-8 path with "/" as the separator. Safe on any thread.
///
/// Stored paths often come from Windows, where case does not matter and "\" separates. So whatever
/// looks for an existing file here tries the exact name first, and then `ResolveFileCase`.

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrel::platform {

/// Equal for two paths that lead to the same file or folder. Walks use it to survive link cycles.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t node = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

/// One state of a file, as far as the system tells states apart; equal only while the file stays
/// the same file with the same contents. A rewrite changes its modification time, and a restore
/// that sets an old one back (cp -p, tar, rsync -a) changes its change time, which no program can
/// set, or its node, where the restore makes a new file.
struct FileVersion {
    FileIdentity identity;
    uint64_t size = 0;
    int64_t modifiedNs = 0;  ///< Nanoseconds on the system's own clock, only to be compared.
    int64_t changedNs = 0;
    bool operator==(const FileVersion&) const = default;
};

struct FileInfo {
    bool isFolder = false;
    bool isRegularFile = false;
    bool isLink = false;  ///< The path is a symbolic link; the other fields describe its goal.
    uint64_t size = 0;
    double modifiedMs = 0;  ///< Milliseconds since 1601.
    double accessedMs = 0;
    double createdMs =
        0;  ///< Where the system keeps no such time, that of the last change of status.
    FileIdentity identity;
};

struct FolderEntry {
    std::string name;
    bool isHidden = false;
    FileInfo info;
};

/// The spelling under which `path` exists, matching each component without regard to case where it
/// has to; empty when there is no such file or folder.
std::string ResolveFileCase(std::string_view path);

std::optional<FileInfo> GetFileInfo(std::string_view path);

/// The same for this spelling only: cheap also where nothing is there, which for another spelling
/// would take a listing of every folder on the way.
std::optional<FileInfo> GetExactFileInfo(std::string_view path);

/// The version of the file that `path` leads to, under any spelling; nothing when there is none.
std::optional<FileVersion> GetFileVersion(std::string_view path);
/// The same for this spelling only, as `GetExactFileInfo`.
std::optional<FileVersion> GetExactFileVersion(std::string_view path);

/// The entries of a folder, without "." and "..", sorted by name without regard to case.
std::vector<FolderEntry> ListFolder(std::string_view folder);

/// Makes a folder and its missing parents. True when the folder exists afterwards.
bool MakeFolders(std::string_view folder);

/// The bytes of a regular file, or its first `maxBytes`. Pipes and devices, which could block or
/// never end, are refused.
std::optional<std::vector<uint8_t>> ReadFile(std::string_view path, size_t maxBytes = SIZE_MAX);

/// Why `ReadFile` cannot read `path` now, in the system's words, found by trying as it does: the
/// file must be there, a regular file, and readable by this user. Empty when nothing stands in the
/// way.
std::string FindReadFailure(std::string_view path);

/// Replaces a file in one step, as `FileSaver` does. On failure the old file is untouched, and
/// errno says why.
[[nodiscard]] bool SaveFile(std::string_view path, std::span<const uint8_t> bytes);
[[nodiscard]] bool SaveFile(std::string_view path, std::string_view text);

/// Why `SaveFile` could not write `path` now, in the system's words, found by trying as it does:
/// the file must be one that can be replaced, and its folder must take a new file beside it, which
/// goes again at once. Empty when nothing stands in the way.
std::string FindSaveFailure(std::string_view path);

/// The system's words for an error number.
std::string DescribeSystemError(int error);

/// Removes the file of exactly this name.
bool RemoveFile(std::string_view path);

/// What may still be written in the folder, by this user; the largest number when the system does
/// not say.
uint64_t GetFreeSpaceBytes(std::string_view folder);

/// `path` as seen from the working folder, without "." and ".." components.
std::string MakeAbsolutePath(std::string_view path);

}  // namespace voxtrel::platform
