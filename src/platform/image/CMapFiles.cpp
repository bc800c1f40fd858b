#include "platform/image/CMapFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace voxtrel::platform {
namespace {

/// Where Debian's poppler-data keeps Adobe's CMaps, one folder for each character collection.
constexpr std::string_view kCMapFolders[] = {"/usr/share/poppler/cMap",
                                             "/usr/local/share/poppler/cMap"};

/// CMap names are letters, digits and hyphens; anything else in a file's name is refused.
bool IsCMapName(std::string_view name) {
    return !name.empty() && name.front() != '-' && std::ranges::all_of(name, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

}  // namespace

std::string FindCMapFile(std::string_view name) {
    if (!IsCMapName(name)) return {};
    namespace fs = std::filesystem;
    for (const std::string_view folder : kCMapFolders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const fs::path file = it->path() / name;
            if (fs::is_regular_file(file, error)) return file.string();
        }
    }
    return {};
}

}  // namespace voxtrel::platform
