#pragma once

/// The kernel tells figures in lines of a key, blanks and a number: "Threads:\t4" in a process's
/// status, "inactive_file 8192" in a control group's stat file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voxtrel::platform {

/// The number after `key` and the blanks that follow it; nothing where the line has another key,
/// one that only begins with `key`, or no number there. Of several numbers, the first.
std::optional<uint64_t> ReadFigure(std::string_view line, std::string_view key);

/// The figure of the first line of the file at `path` that has `key`; nothing where none has.
std::optional<uint64_t> ReadFigureFromFile(const std::string& path, std::string_view key);

}  // namespace voxtrel::platform
