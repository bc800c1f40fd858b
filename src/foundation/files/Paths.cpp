/*
 * Splits, joins and tidies paths as plain text, without any state. LeafStart is the shared cut:
 * GetFolderOfPath keeps what lies before it, GetPathLeaf what lies after. Either separator is
 * understood, but only NormalizePath turns backslashes into slashes.
 */
#include "foundation/files/Paths.h"

#include "foundation/text/Text.h"

namespace voxtrel {
namespace {

constexpr std::string_view kSeparators = "/\\";

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

/// Where the last component begins.
size_t LeafStart(std::string_view path) {
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

// The loop folds each run of separators into one slash, so a network path gets its second slash
// back at the end: "\\server\a" becomes "/server/a", then "//server/a". "//a" is too short to
// count and gives "/a".
std::string NormalizePath(std::string_view path) {
    constexpr size_t kShortestNetworkPath = 4;
    const bool isNetworkPath =
        path.size() >= kShortestNetworkPath && IsSeparator(path[0]) && IsSeparator(path[1]);

    std::string normal;
    for (const char c : path) {
        if (!IsSeparator(c)) {
            normal += c;
        } else if (!normal.ends_with('/')) {
            normal += '/';
        }
    }
    return isNetworkPath ? '/' + normal : normal;
}

bool IsRelativePath(std::string_view path) {
    const bool hasRoot = !path.empty() && IsSeparator(path[0]);
    const bool hasDrive = path.size() >= 2 && path[1] == ':';
    return !hasRoot && !hasDrive;
}

std::string GetExtensionLower(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : ToLower(path.substr(dot));
}

std::string GetFolderOfPath(std::string_view path) {
    return std::string(path.substr(0, LeafStart(path)));
}

std::string GetPathLeaf(std::string_view path) {
    if (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
    return std::string(path.substr(LeafStart(path)));
}

std::string GetPathStem(std::string_view path) {
    const std::string leaf = GetPathLeaf(path);
    // Without a dot, rfind gives npos and the whole leaf stays; ".png" leaves an empty stem.
    return leaf.substr(0, leaf.rfind('.'));
}

std::string JoinPath(std::string_view first, std::string_view second) {
    std::string joined(first);
    if (second.empty()) return joined;
    if (!first.empty() && !IsSeparator(first.back())) joined += '/';
    // Dropped even when `first` is empty: "" and "/b" give "b".
    if (IsSeparator(second.front())) second.remove_prefix(1);
    return joined += second;
}

}  // namespace voxtrel
