/*
 * Gives ReadFigure one line and one key at a time: it must return the first number after that key,
 * so "Uid:\t1000\t0" gives 1000, or nothing where the key is only part of a word, no digits
 * follow, or no blank parts the two, as in "Threads:4".
 */
#include "platform/system/FigureLines.h"

#include <gtest/gtest.h>

namespace voxtrel::platform {
namespace {

TEST(FigureLines, ReadsTheNumberAfterItsKeyAlone) {
    const struct {
        const char* line;
        const char* key;
        std::optional<uint64_t> figure;
    } cases[] = {
        {"Threads:\t4\n", "Threads:", 4},
        {"Uid:\t1000\t0\t0\t0\n", "Uid:", 1000},
        {"VmData:\t  123456 kB\n", "VmData:", 123456},
        {"inactive_file 8192", "inactive_file", 8192},
        // Another key that begins with this one.
        {"inactive_file_x 5", "inactive_file", std::nullopt},
        {"total_inactive_file 5", "inactive_file", std::nullopt},
        {"Threads:\n", "Threads:", std::nullopt},
        {"Threads:\tmany", "Threads:", std::nullopt},
        {"Threads:4", "Threads:", std::nullopt},
    };
    for (const auto& [line, key, figure] : cases) EXPECT_EQ(ReadFigure(line, key), figure) << line;
}

}  // namespace
}  // namespace voxtrel::platform
