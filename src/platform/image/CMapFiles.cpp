#include "platform/image/CMapFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/system/Environment.h"

namespace voxtrel::platform {
namespace {

namespace fs = std::filesystem;

/// Debian's poppler-data keeps Adobe's CMaps, one folder for each character collection, and the
/// collections' Unicode tables here; another system or a local install puts them in a folder of
/// shared data.
constexpr std::string_view kStandardDataFolder = "/usr/share/poppler";
constexpr std::string_view kDataSubfolder = "/poppler";
constexpr std::string_view kDefaultSharedFolders = "/usr/local/share:/usr/share";
constexpr std::string_view kCMapFolder = "/cMap";
constexpr std::string_view kCidToUnicodeFolder = "/cidToUnicode";

/// CMap and collection names are letters, digits and hyphens; anything else in a file's name is
/// refused.
bool IsTableName(std::string_view name) {
    return !name.empty() && name.front() != '-' && std::ranges::all_of(name, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

/// The folders that may hold the tables, the standard one first.
std::vector<std::string> DataFolders() {
    std::vector<std::string> folders{std::string(kStandardDataFolder)};
    const std::string shared =
        GetEnvironmentValue("XDG_DATA_DIRS").value_or(std::string(kDefaultSharedFolders));
    for (size_t start = 0; start <= shared.size();) {
        const size_t end = std::min(shared.find(':', start), shared.size());
        const std::string_view folder = std::string_view(shared).substr(start, end - start);
        if (folder.starts_with('/')) {
            std::string data = std::string(folder) + std::string(kDataSubfolder);
            if (std::ranges::find(folders, data) == folders.end()) folders.push_back(data);
        }
        start = end + 1;
    }
    return folders;
}

bool IsRegularFile(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

}  // namespace

std::string FindCMapFile(std::string_view name) {
    if (!IsTableName(name)) return {};
    for (const std::string& data : DataFolders()) {
        std::error_code error;
        for (fs::directory_iterator it(data + std::string(kCMapFolder), error), end;
             !error && it != end; it.increment(error)) {
            const fs::path file = it->path() / name;
            if (IsRegularFile(file)) return file.string();
        }
    }
    return {};
}

std::string FindCidToUnicodeFile(std::string_view collection) {
    if (!IsTableName(collection)) return {};
    for (const std::string& data : DataFolders()) {
        const fs::path file = fs::path(data + std::string(kCidToUnicodeFolder)) / collection;
        if (IsRegularFile(file)) return file.string();
    }
    return {};
}

}  // namespace voxtrel::platform
