#include "platform/system/FigureLines.h"

#include <charconv>
#include <fstream>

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

std::optional<uint64_t> ReadFigureFromFile(const std::string& path, std::string_view key) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (const std::optional<uint64_t> figure = ReadFigure(line, key)) return figure;
    }
    return std::nullopt;
}

}  // namespace voxtrel::platform
