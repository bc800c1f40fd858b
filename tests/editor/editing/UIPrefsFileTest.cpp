/*
 * Writes interface preferences to bytes and reads them back, first whole and then with records
 * that make no sense. Reading fills an existing UIPrefs, so the values it held before matter in
 * both tests.
 */
#include "editor/editing/UIPrefsFile.h"

#include <gtest/gtest.h>

#include "foundation/files/ChunkFile.h"

namespace voxtrel::test {
namespace {

TEST(UIPrefsFile, ReadsWhatItWrote) {
    // The store visit, 2 to the power of 40, would not survive being stored in 32 bits.
    const UIPrefs written{
        .window = {-5, 6, 1200, 700},
        .maximized = true,
        .layout = GetBuiltInLayout(2),
        .favoriteFolders = "/a|/b",
        .editor = {.layoutIndex = 2,
                   .lastStoreVisit = 1LL << 40,
                   .showTooltips = false,
                   .transformShortcuts = TransformShortcuts::ERT,
                   .importOptions = {.opacity = true, .alignment = Alignment::Top},
                   .relinkSearchFolders = {"/x", "/y"},
                   .relinkLookupDepth = 2}};
    // The old folder must disappear, so reading has to replace the list and not add to it.
    UIPrefs read{.editor = {.relinkSearchFolders = {"/old"}}};
    ASSERT_TRUE(ReadUIPrefs(WriteUIPrefs(written), read));
    EXPECT_EQ(read.editor, written.editor);
    EXPECT_EQ(read.layout, written.layout);
    // Comparing the bytes also covers the fields that are not compared one by one above.
    EXPECT_EQ(WriteUIPrefs(read), WriteUIPrefs(written));
}

TEST(UIPrefsFile, IgnoresDamagedRecords) {
    PaneTree endless;
    // A tree made up of split marks alone has no leaf at which reading it could end.
    endless.fill(kSplitMark);
    const PaneTree trees[] = {
        {},
        endless,
        {0xFF, 0, 1, 1},
        {0xFF, 0xFF, 0, 3, 0, 0xFF, 0xFF, 1, 1, 0, 4, 1, 1},
        {0xFF, 0xFF, 0, 3, 0, 0xFF, 0xFF, 1, 2, 0, 5, 1, 1},
    };
    ChunkWriter writer;
    for (const PaneTree& tree : trees) writer.Write(20, tree);
    // The other records have a rectangle without width, a point with a negative coordinate, and
    // tag 53 in both four and eight bytes.
    writer.Write(1, KXRect(0, 0, 0, 650));
    writer.Write(10, KXPoint(-4, 100));
    writer.Write(53, int32_t{3});
    writer.Write(53, int64_t{1});
    writer.Write(88, int32_t{-1});

    const UIPrefs before{.window = {1, 2, 3, 4}, .layout = GetBuiltInLayout(0)};
    UIPrefs prefs = before;
    // Reading still succeeds: bad records are passed over one by one, and each setting keeps its
    // earlier value.
    ASSERT_TRUE(ReadUIPrefs(writer.Bytes(), prefs));
    EXPECT_EQ(WriteUIPrefs(prefs), WriteUIPrefs(before));
}

}  // namespace
}  // namespace voxtrel::test
