#include "platform/system/FigureLines.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace voxtrel::platform {

std::optional<uint64_t> ReadFigure(std::string_view line, std::string_view key) {
    constexpr std::string_view kBlanks = " \t";
    if (!line.starts_with(key)) return std::nullopt;
    line.remove_prefix(key.size());
    const size_t number = line.find_first_not_of(kBlanks);
    if (number == 0 || number == std::string_view::npos) return std::nullopt;
    uint64_t figure = 0;
    if (std::from_chars(line.data() + number, line.data() + line.size(), figure).ec != std::errc())
        return std::nullopt;
    return figure;
}

// With the C library's streams, which cost less than the standard library's: the memory left is
// weighed often, and reads a few of these files each time.
std::optional<uint64_t> ReadFigureFromFile(const std::string& path, std::string_view key) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"),
                                                               &std::fclose);
    if (!file) return std::nullopt;
    char* line = nullptr;
    size_t capacity = 0;
    std::optional<uint64_t> figure;
    for (ssize_t length; !figure && (length = getline(&line, &capacity, file.get())) >= 0;) {
        figure = ReadFigure({line, size_t(length)}, key);
    }
    std::free(line);
    return figure;
}

}  // namespace voxtrel::platform
