/*
 * Checks that render preferences survive being written to disk and read again, and that damaged
 * files still give usable settings. The tests build the expected bytes with kHeader and Record: a
 * header, then records of a tag, a length and a payload. One test follows saved values into a
 * started renderer's texture options, and the other feeds odd bytes straight to LoadRenderPrefs.
 */
#include "render/core/RenderPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/Folders.h"
#include "render/core/Renderer.h"
#include "render/textures/TextureManager.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using namespace std::string_literals;

// The `s` suffix keeps the zero bytes, at the first of which a plain literal would end.
const std::string kHeader = "KXCFH\0\0\1"s;

// Tag and length are four bytes each, lowest first. Only the lowest byte of the length is filled
// in, which is enough for these short payloads.
std::string Record(char tag, const std::string& payload) {
    return tag + "\0\0\0"s + char(payload.size()) + "\0\0\0"s + payload;
}

std::string PrefsPath() {
    return MakeProductDataFolder() + "voxtrel2_render_prefs";
}

TEST(RenderPrefs, SavedSettingsReachTheTexturesOfTheNextRun) {
    ASSERT_TRUE(SaveRenderPrefs({.textureSizeLevel = 3, .cpuFloatMipmaps = true}));
    const std::string saved = test::ReadText(PrefsPath());
    // 8 for the header, 8 + 4 for the level and 8 + 1 for the flag.
    EXPECT_EQ(saved.size(), 29u);
    EXPECT_EQ(saved, kHeader + Record(1, "\3\0\0\0"s) + Record(2, "\1"));

    std::filesystem::create_directories(GetProductUserFolder());
    // A second file, in the user's folder, turns the OpenCL download off. The temporary stream
    // closes at the end of the statement, so the bytes are on disk before LoadPrefs.
    std::ofstream(GetProductUserFolder() + "voxtrel2_init") << kHeader << Record(1, "\0"s);

    Renderer renderer;
    ASSERT_EQ(renderer.InitGL(), StartupResult::Ready);
    renderer.LoadPrefs();
    EXPECT_FALSE(renderer.GetPrefs().openCLDownload);
    EXPECT_EQ(renderer.GetTextureManager().GetOptions().SizeLimit(), 8192);
    EXPECT_TRUE(renderer.GetTextureManager().GetOptions().cpuFloatMipmaps);
}

TEST(RenderPrefs, OddFilesGiveUsableSettings) {
    const std::string level2 = Record(1, "\2\0\0\0"s);
    // A level of octal 100, which is 64, is brought down to 3, and four bytes of 377 are -1,
    // brought up to 0. Cut or short records leave the default of 1.
    const struct {
        const char* name;
        std::string bytes;
        int32_t level;
    } kCases[] = {
        {"empty", "", 1},
        {"foreign header", "NOTOURS\1" + level2, 1},
        {"unknown tag", kHeader + Record(9, "abc") + level2, 2},
        {"after the end", kHeader + Record(0, "") + level2, 1},
        {"short payload", kHeader + Record(1, "\2") + Record(2, ""), 1},
        {"cut record", kHeader + level2.substr(0, 10), 1},
        {"huge level", kHeader + Record(1, "\100\0\0\0"s), 3},
        {"negative level", kHeader + Record(1, "\377\377\377\377"), 0},
    };
    for (const auto& [name, bytes, level] : kCases) {
        std::ofstream(PrefsPath()) << bytes;
        RenderPrefs prefs;
        LoadRenderPrefs(prefs);
        // Comparing the whole struct also shows that the other settings kept their defaults.
        EXPECT_EQ(prefs, RenderPrefs{.textureSizeLevel = level}) << name;
    }
}

}  // namespace
}  // namespace voxtrel
