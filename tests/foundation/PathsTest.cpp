/*
 * Checks how text is converted between UTF-8 and UTF-16, how path strings are reduced to one form,
 * how files named by other files are found on disk, and which folder counts as the user's. The
 * text and path tests work on literals alone. The file tests build a small tree in a temporary
 * folder and look names up in it, reusing one look-up object over a table of cases so that what it
 * remembers is tested too. The last test steers the result through environment variables, and its
 * steps depend on their order.
 */
#include "foundation/files/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/files/Files.h"
#include "foundation/files/FolderListings.h"
#include "foundation/files/Folders.h"
#include "foundation/files/ReferencedFiles.h"
#include "foundation/text/Text.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

TEST(Text, ConvertsWholeCharactersAndReplacesBrokenOnes) {
    EXPECT_EQ(Utf8ToWide("aé€😀"), u"aé€😀");
    EXPECT_EQ(WideToUtf8(u"aé€😀"), "aé€😀");
    EXPECT_EQ(WideToUtf8(u"\xD800z"), "\uFFFDz");
    // In order: a three-byte lead with no continuation, an overlong form of zero, an encoded
    // surrogate, and a four-byte character cut after two bytes.
    for (const char* broken : {"\xE9z", "\xC0\x80", "\xED\xA0\x80", "\xF0\x9F"}) {
        EXPECT_FALSE(IsValidUtf8(broken));
    }
}

TEST(Text, TellsTheUnitsThatContinueACharacter) {
    const std::string_view accented = "é";
    EXPECT_FALSE(IsUtf8Continuation(accented[0]));
    // é is C3 A9 in UTF-8; a continuation has 10 as its top two bits, as A9 does and C3 does not.
    EXPECT_TRUE(IsUtf8Continuation(accented[1]));
    EXPECT_FALSE(IsUtf8Continuation('a'));

    const std::u16string_view pair = u"😀";
    EXPECT_FALSE(IsLowSurrogate(pair[0]));
    EXPECT_TRUE(IsLowSurrogate(pair[1]));
    EXPECT_FALSE(IsLowSurrogate(u'a'));
}

TEST(Text, ReadsTheNumberThatATextStartsWith) {
    EXPECT_EQ(ParseLeadingFloat("+1.5 mm"), 1.5f);
    EXPECT_EQ(ParseLeadingFloat("-2"), -2.0f);
    EXPECT_EQ(ParseLeadingFloat("mm"), std::nullopt);
    EXPECT_EQ(ParseLeadingFloat(" 1"), std::nullopt);
    // Above the largest float, about 3.4e38, so the answer is no number rather than an infinity.
    EXPECT_EQ(ParseLeadingFloat("1e99"), std::nullopt);
}

TEST(Paths, UnderstandWindowsForms) {
    EXPECT_EQ(NormalizePath("C:\\a\\\\b//c"), "C:/a/b/c");
    // Two leading backslashes mark a network share and stay doubled, while the doubled forward
    // slashes of the next case collapse to one.
    EXPECT_EQ(NormalizePath("\\\\server\\share"), "//server/share");
    EXPECT_EQ(NormalizePath("//x"), "/x");
    EXPECT_FALSE(IsRelativePath("C:/a"));
    EXPECT_TRUE(IsRelativePath("Models/a"));
    EXPECT_EQ(GetExtensionLower("Models/Car.OBJ"), ".obj");
    EXPECT_EQ(GetExtensionLower("Models/Car"), "");
    EXPECT_EQ(GetExtensionLower("lib.Old/car"), ".old/car");
    EXPECT_EQ(GetPathLeaf("C:\\a\\b\\"), "b");
    EXPECT_EQ(JoinPath("a/", "/b"), "a/b");
}

TEST(Files, ReferencedFilesAreSoughtThreeLevelsDown) {
    const test::TempFolder folder;
    const std::string near = folder.Write("a/b/c/wood.png", "");
    folder.Write("a/b/c/d/stone.png", "");
    const std::string referrer = folder.Path("chair.mtl");

    // The search goes by the leaf: the drive, the folder and the line ending are dropped, and
    // wood.png is met in a/b/c.
    EXPECT_EQ(ResolveReferencedPath("E:\\tex\\wood.png\r\n", referrer), near);
    // stone.png lies four levels down, out of reach, so the answer is the written path put after
    // the referrer's folder.
    EXPECT_EQ(ResolveReferencedPath("tex\\stone.png", referrer), folder.Path("tex/stone.png"));
}

TEST(Files, ReferencedFilesAreFoundWhereOneSearchOfTheTreeFindsThem) {
    const test::TempFolder folder;
    // Some names differ by case alone, so this needs a file system that tells case apart.
    // c/Tile.png and c/tile.png show the order of choice: tile.png gets its exact match, while
    // TILE.png has none and gets Tile.png.
    for (const char* name :
         {"Grain.PNG", "a/stone.png", "b/stone.png", "a/x/y/z/deep.png", "a/brick.png/inside.png",
          "b/brick.png", "c/Tile.png", "c/tile.png", "TEX.PNG/inside.png", "tex.png"}) {
        folder.Write(name, "");
    }
    const std::string referrer = folder.Path("model.mtl");
    const struct {
        const char* written;
        std::string expected;
    } cases[] = {
        {"deep.png", folder.Path("deep.png")},  // Four levels down is too deep.
        {"maps\\grain.png", folder.Path("Grain.PNG")},
        {"C:/old/brick.png", folder.Path("b/brick.png")},  // Past a folder of that name.
        {"stone.png", folder.Path("a/stone.png")},
        {"TILE.png", folder.Path("c/Tile.png")},
        {"tile.png", folder.Path("c/tile.png")},
        {"Grain.PNG", folder.Path("Grain.PNG")},
        {"GRAIN.png", folder.Path("Grain.PNG")},  // Spelled as on disk.
        {"Tex.png", folder.Path("tex.png")},      // Not the folder beside it, listed first.
        {"maps/Tex.png", folder.Path("tex.png")},
        {"", ""},
    };
    ReferencedFiles files(referrer);
    for (const auto& [written, expected] : cases) {
        EXPECT_EQ(files.Resolve(written), expected) << written;
        EXPECT_EQ(ResolveReferencedPath(written, referrer), expected) << written;
        // Only a file that is there is found.
        const bool isThere = !expected.empty() && expected != folder.Path("deep.png");
        // Resolve falls back to a path beside the referrer when nothing matches; Find gives an
        // empty string instead.
        EXPECT_EQ(files.Find(written), isThere ? expected : "") << written;
    }
}

TEST(Files, FolderListingsFindRegularFilesAsSpelledOnDisk) {
    const test::TempFolder folder;
    const std::string wood = folder.Write("Maps/Wood.png", "");
    folder.Write("Maps/Sub/x.png", "");
    const std::string tex = folder.Write("Maps/tex.png", "");
    folder.Write("Maps/TEX.PNG/x.png", "");
    folder.Write("Maps/sub.png", "");
    const struct {
        std::string named;
        std::string expected;
    } cases[] = {
        {wood, wood},
        {folder.Path("maps/WOOD.PNG"), wood},
        {folder.Path("MAPS\\wood.png"), wood},
        {folder.Path("maps/sub"), ""},  // A folder.
        // A folder named like the file, listed before it, hides neither the file nor the way.
        {folder.Path("Maps/Tex.png"), tex},
        {folder.Path("maps/Tex.png"), tex},
        {folder.Path("maps/SUB.png"), folder.Path("Maps/sub.png")},
        {folder.Path("maps/gone.png"), ""},
        {folder.Path("gone/wood.png"), ""},
    };
    FolderListings listings;
    for (const auto& [named, expected] : cases) {
        EXPECT_EQ(listings.FindRegularFile(named), expected) << named;
    }
    // What was listed is kept until it is cleared.
    const std::string late = folder.Write("Maps/Late.png", "");
    EXPECT_EQ(listings.FindRegularFile(folder.Path("maps/late.png")), "");
    listings.Clear();
    EXPECT_EQ(listings.FindRegularFile(folder.Path("maps/late.png")), late);
}

TEST(Folders, FollowTheVariableThenTheSettingThenTheDocuments) {
    const test::TempFolder home;
    setenv("HOME", home.Path("me").c_str(), 1);
    // No settings file exists here until one is written below, so until then the choice falls
    // through from the variable to HOME.
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    setenv("VOXTREL_USER_PATH", "/library/", 1);
    EXPECT_EQ(GetProductUserFolder(), "/library/Quillfen/");
    unsetenv("VOXTREL_USER_PATH");
    EXPECT_EQ(GetUserFolder(), home.Path("me/Documents"));
    unsetenv("HOME");
    EXPECT_EQ(GetProductUserFolder(), "Quillfen/");

    // The environment keeps a run apart from the installation's setting.
    home.Write("Quillfen/settings.conf", "VoxtrelUserPath=/installed\n");
    EXPECT_EQ(GetUserFolder(), "/installed");
    setenv("VOXTREL_USER_PATH", "/library/", 1);
    EXPECT_EQ(GetUserFolder(), "/library/");
    unsetenv("VOXTREL_USER_PATH");
}

}  // namespace
}  // namespace voxtrel
