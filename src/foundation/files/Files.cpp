/*
 * Answers questions about single paths by asking the platform layer anew on each call, so nothing
 * here can go stale. Size, time and kind share one lookup, in which a missing file becomes a
 * default record.
 */
#include "foundation/files/Files.h"

#include "foundation/files/ReferencedFiles.h"

namespace voxtrel {
namespace {

platform::FileInfo InfoOrNothing(std::string_view path) {
    return platform::GetFileInfo(path).value_or(platform::FileInfo{});
}

}  // namespace

bool FileExists(std::string_view path) {
    return !ResolveFileCase(path).empty();
}

bool IsRegularFile(std::string_view path) {
    return InfoOrNothing(path).isRegularFile;
}

std::string DescribeUnreadableFile(std::string_view path) {
    const std::optional<platform::FileInfo> info = platform::GetFileInfo(path);
    if (!info) return "it cannot be found";
    if (info->isFolder) return "it is a folder";
    // Reached only for something that exists and is no folder, so the two plainer reasons take
    // precedence over the system's words.
    return platform::FindReadFailure(path);
}

std::string DescribeFailedRead(std::string_view path) {
    std::string reason = DescribeUnreadableFile(path);
    return reason.empty() ? "it cannot be read" : reason;
}

uint64_t GetFileSizeByPath(std::string_view path) {
    return InfoOrNothing(path).size;
}

double GetFileModifiedTimeMs(std::string_view path) {
    return InfoOrNothing(path).modifiedMs;
}

std::string ResolveReferencedPath(std::string_view referenced, std::string_view referrer) {
    // The search object lasts for this one call, and whatever it has listed goes with it.
    return ReferencedFiles(referrer).Resolve(referenced);
}

}  // namespace voxtrel
