/*
 * Runs the installer against a temporary library and checks that a file already there survives
 * while a missing one is written as a real picture.
 */
#include "foundation/images/DefaultEnvironments.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/scene/Scene.h"
#include "platform/image/ImageCodecs.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

TEST(DefaultEnvironmentsTest, FillInOnlyWhatALibraryLacks) {
    const TempFolder library;
    library.Write(kDefaultEnvironmentPath, "the artist's own");
    ASSERT_TRUE(InstallDefaultEnvironments(library.Path()));
    EXPECT_EQ(ReadText(library.Path(kDefaultEnvironmentPath)), "the artist's own");

    const auto picture = platform::DecodeImage(ReadBytes(library.Path(kThumbnailEnvironmentPath)));
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.width, 2 * picture.height);
    EXPECT_GT(std::ranges::min(picture.pixels), 30);

    // The library path given here is a regular file, so no folder can be made under it and the
    // call must report failure.
    EXPECT_FALSE(InstallDefaultEnvironments(library.Write("a file", "")));
}

}  // namespace
}  // namespace voxtrel::test
