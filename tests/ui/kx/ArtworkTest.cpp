/*
 * Checks that the pictures named in the sources can be found, and that a chosen set of them keeps
 * its pixel sizes. The first test searches the source text itself, so it catches a wrong name
 * without running the code that uses it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/TestFiles.h"
#include "ui/kx/core/KXArtwork.h"

namespace voxtrel::test {
namespace {

namespace fs = std::filesystem;

/// A button takes its size from its picture, so one whose picture is missing cannot be clicked.
TEST(Artwork, EveryPictureThatTheCodeNamesIsThere) {
    std::string sets;
    for (const fs::directory_entry& set : fs::directory_iterator(SourcePath("resources/artwork"))) {
        sets += (sets.empty() ? "" : "|") + set.path().filename().string();
    }
    // Group 1 leaves ".png" out, so a literal with or without the extension gives the same name
    // below. A name put together at run time, or with a capital letter, does not match.
    const std::regex named("\"((" + sets + ")/[a-z0-9_]+)(\\.png)?\"");
    int names = 0;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(SourcePath("src"))) {
        if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
        std::stringstream text;
        text << std::ifstream(file.path()).rdbuf();
        // Needs a variable of its own, because the match iterators point into it.
        const std::string source = text.str();
        for (std::sregex_iterator match(source.begin(), source.end(), named), end; match != end;
             ++match, ++names) {
            EXPECT_FALSE(FindArtworkFile((*match)[1].str() + ".png").empty())
                << (*match)[1] << " in " << file.path().filename();
        }
    }
    // Without this floor, a pattern that matches nothing would pass.
    EXPECT_GT(names, 50);
}

TEST(Artwork, TheToolkitsPicturesHaveTheirSizes) {
    // Sizes of whole images: "toolkit/pane_menu" is 50 wide because it holds two frames of 25.
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {
        {"toolkit/check_box", 28, 14},    {"toolkit/combo_light", 110, 17},
        {"toolkit/combo_dark", 110, 17},  {"toolkit/link", 36, 18},
        {"toolkit/pane_menu", 50, 27},    {"toolkit/search", 16, 16},
        {"toolkit/search_clear", 16, 15}, {"kxsdk/check_box", 28, 14},
        {"kxsdk/scroll_arrows", 8, 8},    {"relink/found", 13, 10},
    };
    for (const auto& picture : pictures) {
        const platform::Bitmap& image = GetArtwork(picture.name);
        EXPECT_EQ(image.width, picture.width) << picture.name;
        EXPECT_EQ(image.height, picture.height) << picture.name;
    }
}

}  // namespace
}  // namespace voxtrel::test
