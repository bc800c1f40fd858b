/*
 * Checks path lookup, listing, reading and saving on real files, in a temporary folder made anew
 * for each test. The saving tests also look at what is left in the folder, since a failed save
 * must neither change the old file nor add another.
 */
#include "platform/system/FileSystem.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#include "platform/system/MappedFile.h"
#include "support/TestFiles.h"

namespace voxtrel::platform {
namespace {

using testing::ElementsAre;
using testing::Field;

TEST(FileSystem, FindsPathsWrittenOnWindows) {
    const test::TempFolder folder;
    const std::string path = folder.Write("Maps/Wood Grain.PNG", "wood");
    // Differs from the first only in case, so this needs a file system that tells the two apart;
    // an exact file name must then pick its own file, whatever the case of the folder.
    const std::string twin = folder.Write("Maps/wood grain.png", "twin");

    EXPECT_EQ(ResolveFileCase(folder.Path("MAPS\\Wood Grain.PNG")), path);
    EXPECT_EQ(ResolveFileCase(folder.Path("maps/wood grain.png")), twin);
    EXPECT_EQ(ResolveFileCase(folder.Path("maps/stone.png")), "");
    // Matches neither name exactly: the bytes show that the first file is taken, and the limit of
    // 2 cuts "wood" to "wo".
    EXPECT_EQ(ReadFile(folder.Path("maps/WOOD GRAIN.png"), 2), std::vector<uint8_t>({'w', 'o'}));
}

TEST(FileSystem, ListsWithoutRegardToCase) {
    const test::TempFolder folder;
    // By bytes the order would be A, C, b. The folder C is listed, but not what it holds.
    for (const char* name : {"b", "C/inner", "A"}) folder.Write(name, "");
    EXPECT_THAT(ListFolder(folder.Path()),
                ElementsAre(Field(&FolderEntry::name, "A"), Field(&FolderEntry::name, "b"),
                            Field(&FolderEntry::name, "C")));
    EXPECT_TRUE(ListFolder(folder.Path("missing/")).empty());
}

TEST(FileSystem, RefusesWhatIsNoRegularFile) {
    const test::TempFolder folder;
    // Opening a pipe to read can wait for a writer, and /dev/zero never ends, so refusing also
    // keeps these calls from hanging.
    ASSERT_EQ(mkfifo(folder.Path("pipe").c_str(), 0600), 0);
    for (const std::string& path : {folder.Path("pipe"), folder.Path(), std::string("/dev/zero")}) {
        EXPECT_FALSE(ReadFile(path)) << path;
        EXPECT_FALSE(MappedFile(path, MappedFile::Mode::Read).IsOpen()) << path;
        EXPECT_FALSE(SaveFile(path, "text")) << path;
    }
}

TEST(FileSystem, FailedSaveLeavesTheOldFileAndNothingElse) {
    const test::TempFolder folder;
    const std::string path = folder.Write("scene", "old");

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit fullDisk{.rlim_cur = 8, .rlim_max = usual.rlim_max};
    // Ignored, the signal lets a write past the 8-byte limit fail with EFBIG; by default it would
    // end the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const bool saved = SaveFile(path, "longer than the disk allows");
    // Taken at once, since a later call may overwrite it.
    const int error = errno;
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(saved);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(test::ReadText(path), "old");
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
    EXPECT_TRUE(SaveFile(path, "new"));
    EXPECT_EQ(test::ReadText(path), "new");
}

// Asked before the work, so that nothing made is lost to a save that cannot happen.
TEST(FileSystem, SaysWhyAFileCannotBeSavedWithoutSavingIt) {
    const test::TempFolder folder;
    const std::string kept = folder.Write("kept.json", "old");
    const struct {
        std::string path;
        std::string failure;
    } cases[] = {
        {kept, ""},
        {folder.Path("new.json"), ""},
        {folder.Path("no/such.json"), "No such file or directory"},
        {folder.Path(), "Is a directory"},
        {kept + "/inner.json", "Not a directory"},
    };
    for (const auto& [path, failure] : cases) {
        EXPECT_EQ(FindSaveFailure(path), failure) << path;
        // Saving these would change kept.json or add new.json, and the checks after the loop
        // expect neither.
        if (failure.empty()) continue;
        // A save that fails says the same.
        errno = 0;
        EXPECT_FALSE(SaveFile(path, "x")) << path;
        EXPECT_EQ(DescribeSystemError(errno), failure) << path;
    }
    EXPECT_EQ(test::ReadText(kept), "old");
    EXPECT_THAT(ListFolder(folder.Path()), ElementsAre(Field(&FolderEntry::name, "kept.json")));
}

}  // namespace
}  // namespace voxtrel::platform
