/*
 * Finds, lists, reads and saves files for callers whose paths may differ from the disk in case or
 * use backslashes. Lookups, listings and reads first pass through `ResolveFileCase`, which turns
 * such a path into the one on disk or into an empty string, and the system calls then fail on that
 * empty string as on a missing file. The exact variants, saving, removing and folder creation skip
 * that step. Saving goes through `FileSaver`, and failures are explained by trying the operation
 * again and describing the system's error number.
 */
#include "platform/system/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/system/Descriptor.h"
#include "platform/system/FileSaver.h"
#include "platform/system/LargeBuffers.h"
#include "platform/system/Posix.h"

namespace voxtrel::platform {
namespace {

// Folds only the letters A to Z; all other bytes, those of accented letters in UTF-8 included,
// must match exactly.
char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Follows links, so a link whose goal is gone does not exist here.
bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

bool FoldsEqual(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, FoldCase, FoldCase);
}

/// Calls `take` with each name in the folder but "." and "..", in the system's order.
template <class Take>
void ReadNames(const std::string& folder, Take&& take) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(
        opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!listing) return;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") take(name);
    }
}

std::vector<std::string> ListNames(const std::string& folder) {
    std::vector<std::string> names;
    ReadNames(folder, [&](std::string_view name) { names.emplace_back(name); });
    std::ranges::sort(names, [](const std::string& a, const std::string& b) {
        // Names equal but for case fall back to byte order, which puts "A.txt" before "a.txt" and
        // keeps the result independent of the system's order.
        if (FoldsEqual(a, b)) return a < b;
        return std::ranges::lexicographical_compare(a, b, {}, FoldCase, FoldCase);
    });
    return names;
}

/// The name under which `folder`, empty or ending in "/", holds `name`: of those that differ only
/// in case, the one that a listing puts first. One pass, since a lookup needs no sorted listing.
std::optional<std::string> FindName(const std::string& folder, std::string_view name) {
    // The exact spelling wins without the folder being read, even if other spellings lie beside
    // it.
    if (Exists(folder + std::string(name))) return std::string(name);
    std::optional<std::string> first;
    ReadNames(folder, [&](std::string_view candidate) {
        // Keeps the smallest match in byte order, the same choice that the tie rule in `ListNames`
        // makes.
        if (FoldsEqual(candidate, name) && (!first || candidate < *first)) first = candidate;
    });
    return first;
}

std::optional<FileInfo> GetInfoOfExactPath(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    const bool isLink = S_ISLNK(status.st_mode);
    // The first call describes the link itself; this one overwrites `status` with the goal's, so
    // only `isLink` still tells of the link. A broken link yields nothing.
    if (isLink && stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileInfo{.isFolder = S_ISDIR(status.st_mode),
                    .isRegularFile = S_ISREG(status.st_mode),
                    .isLink = isLink,
                    .size = static_cast<uint64_t>(status.st_size),
                    .modifiedMs = ToMillisecondsSince1601(status.st_mtim),
                    .accessedMs = ToMillisecondsSince1601(status.st_atim),
                    .createdMs = ToMillisecondsSince1601(status.st_ctim),
                    .identity = {status.st_dev, status.st_ino}};
}

int64_t ToNanoseconds(const timespec& time) {
    constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
    return int64_t(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

std::optional<FileVersion> GetVersionOfExactPath(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileVersion{.identity = {status.st_dev, status.st_ino},
                       .size = static_cast<uint64_t>(status.st_size),
                       .modifiedNs = ToNanoseconds(status.st_mtim),
                       .changedNs = ToNanoseconds(status.st_ctim)};
}

}  // namespace

std::string ResolveFileCase(std::string_view path) {
    std::string wanted(path);
    // Tried before backslashes are replaced, since a backslash is a legal character in a file name
    // here.
    if (wanted.empty() || Exists(wanted)) return wanted;
    std::ranges::replace(wanted, '\\', '/');

    std::string found;
    // Builds the path a part at a time, each looked up in the folder found so far.
    // "Maps\Town.PNG", stored as maps/town.png, makes `found` grow from "maps" to "maps/" to
    // "maps/town.png". Slashes are copied one by one, so a leading one keeps the path absolute.
    for (std::string_view rest = wanted; !rest.empty();) {
        const size_t length = std::min(rest.find('/'), rest.size());
        if (length == 0) {
            found += '/';
            rest.remove_prefix(1);
            continue;
        }
        const std::optional<std::string> name = FindName(found, rest.substr(0, length));
        if (!name) return {};
        found += *name;
        rest.remove_prefix(length);
    }
    // Each part may be listed and the whole still not exist: the last may be a broken link, or a
    // file followed by a slash.
    return Exists(found) ? found : std::string();
}

std::optional<FileInfo> GetFileInfo(std::string_view path) {
    return GetInfoOfExactPath(ResolveFileCase(path));
}

std::optional<FileInfo> GetExactFileInfo(std::string_view path) {
    return GetInfoOfExactPath(std::string(path));
}

std::optional<FileVersion> GetFileVersion(std::string_view path) {
    return GetVersionOfExactPath(ResolveFileCase(path));
}

std::optional<FileVersion> GetExactFileVersion(std::string_view path) {
    return GetVersionOfExactPath(std::string(path));
}

std::vector<FolderEntry> ListFolder(std::string_view folder) {
    std::vector<FolderEntry> entries;
    const std::string resolved = ResolveFileCase(folder);
    // An empty path must stop here, because `ReadNames` would take it for the current folder.
    if (resolved.empty()) return entries;
    for (std::string& name : ListNames(resolved)) {
        const std::optional<FileInfo> info = GetInfoOfExactPath(resolved + '/' + name);
        // Worked out before the name is moved into the entry. Entries without information, such as
        // broken links or files just deleted, are left out.
        const bool isHidden = name.starts_with('.');
        if (info) entries.push_back({std::move(name), isHidden, *info});
    }
    return entries;
}

bool MakeFolders(std::string_view folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The outcome is judged by what is there now, since `create_directories` also returns false
    // when the folder already existed.
    return std::filesystem::is_directory(folder, error);
}

std::optional<std::vector<uint8_t>> ReadFile(std::string_view path, size_t maxBytes) {
    const Descriptor file = Descriptor::OpenRegularFile(ResolveFileCase(path), O_RDONLY);
    if (!file) return std::nullopt;

    // A file longer than `maxBytes` is cut to its beginning, not refused.
    const size_t size = std::min<uint64_t>(file.FileSize(), maxBytes);
    std::vector<uint8_t> bytes;
    ReserveLarge(bytes, size);
    bytes.resize(size);

    size_t filled = 0;
    // One read may deliver less than was asked for, so it goes on until the buffer is full. A
    // count of 0 means that the file has shrunk since it was measured; the bytes read so far are
    // then kept.
    while (filled < bytes.size()) {
        const ssize_t count = read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) filled += static_cast<size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

std::string FindReadFailure(std::string_view path) {
    // A name that no file has in any case is tried as it is written, for the system's reason.
    const std::string onDisk = ResolveFileCase(path);
    // Opened directly, because `OpenRegularFile` would turn down a folder or a device without
    // saying which it was.
    const Descriptor file(open((onDisk.empty() ? std::string(path) : onDisk).c_str(),
                               O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file) return DescribeSystemError(errno);
    struct stat status;
    if (fstat(file.Get(), &status) != 0) return DescribeSystemError(errno);
    if (S_ISDIR(status.st_mode)) return DescribeSystemError(EISDIR);
    if (!S_ISREG(status.st_mode)) return "Not a regular file";
    char byte = 0;
    // Some errors show only on reading. An empty file returns 0 here, which is no failure.
    if (read(file.Get(), &byte, 1) < 0) return DescribeSystemError(errno);
    return {};
}

// On failure the reason is left in `errno` for the caller.
bool SaveFile(std::string_view path, std::span<const uint8_t> bytes) {
    int error = 0;
    {
        FileSaver saver(path);
        saver.Write(bytes);
        if (saver.Commit()) return true;
        error = saver.Error();
    }
    // Removing the temporary file may have changed it.
    errno = error;
    return false;
}

bool SaveFile(std::string_view path, std::string_view text) {
    return SaveFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Creating a saver checks the goal and makes the temporary file, as a real save would. Without a
// `Commit` the old contents stay untouched. No bytes are written, so a full disk may go unnoticed.
std::string FindSaveFailure(std::string_view path) {
    const FileSaver saver(path);
    return saver.Failed() ? DescribeSystemError(saver.Error()) : std::string();
}

std::string DescribeSystemError(int error) {
    return std::error_code(error, std::system_category()).message();
}

bool RemoveFile(std::string_view path) {
    // Removes a link itself, not its goal, and fails on a folder.
    return unlink(std::string(path).c_str()) == 0;
}

uint64_t GetFreeSpaceBytes(std::string_view folder) {
    struct statvfs space {};
    // Unknown space counts as unlimited, so a comparison with the bytes needed does not fail for
    // want of an answer.
    if (statvfs(std::string(folder.empty() ? "." : folder).c_str(), &space) != 0) return UINT64_MAX;
    // Counts the blocks open to ordinary users, not those reserved for the administrator: 1000
    // blocks of 4096 bytes give 4,096,000.
    return uint64_t(space.f_bavail) * uint64_t(space.f_frsize);
}

std::string MakeAbsolutePath(std::string_view path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Normalizing works on the text alone: "/a/b/../c" becomes "/a/c" even where b is a link, and
    // nothing needs to exist.
    return error ? std::string(path) : absolute.lexically_normal().string();
}

}  // namespace voxtrel::platform
