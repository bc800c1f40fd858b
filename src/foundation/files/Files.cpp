#include "foundation/files/Files.h"

#include "foundation/files/Paths.h"

namespace voxtrel {
namespace {

constexpr int kDeepestSearch = 3;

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

uint64_t GetFileSizeByPath(std::string_view path) {
    return InfoOrNothing(path).size;
}

double GetFileModifiedTimeMs(std::string_view path) {
    return InfoOrNothing(path).modifiedMs;
}

std::string FindFileRecursive(const std::string& folder, const std::string& name, int depth) {
    if (IsRegularFile(folder + name)) return folder + name;
    if (depth >= kDeepestSearch) return {};
    for (const platform::FolderEntry& entry : ListFolder(folder.empty() ? "." : folder)) {
        if (!entry.info.isFolder) continue;
        std::string found = FindFileRecursive(folder + entry.name + '/', name, depth + 1);
        if (!found.empty()) return found;
    }
    return {};
}

std::string ResolveReferencedPath(std::string_view referenced, std::string_view referrer) {
    if (referenced.empty() || referrer.empty()) return {};

    std::string path(referenced);
    std::erase_if(path, [](char c) { return c == '\n' || c == '\r'; });
    path = NormalizePath(path);

    const std::string folder = GetFolderOfPath(NormalizePath(referrer));
    if (IsRelativePath(path)) path = folder + path;
    if (IsRegularFile(path)) return path;

    const std::string found = FindFileRecursive(folder, GetPathLeaf(path));
    return found.empty() ? path : found;
}

}  // namespace voxtrel
