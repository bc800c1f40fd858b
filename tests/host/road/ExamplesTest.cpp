/*
 * Renders each example project without its backdrop layer and checks that enough of the picture is
 * covered and that no GL error was logged.
 */
#include "EffectTest.h"
#include "foundation/files/Files.h"
#include "foundation/log/Log.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using Examples = EffectTest;

TEST_F(Examples, EachShowsSomethingInFrontOfItsBackdrop) {
    const auto examples = ListFolder(SourcePath("examples"));
    ASSERT_FALSE(examples.empty());
    for (const platform::FolderEntry& example : examples) {
        // Beside the projects lie the model files that the README's commands take.
        if (!example.name.ends_with(".json")) continue;
        SCOPED_TRACE(example.name);
        const LogCapture log;
        standalone::Project project =
            standalone::LoadProject(SourcePath("examples/" + example.name));
        // Checked before the removal, so that no other layer is dropped unnoticed.
        ASSERT_EQ(project.layers.back().name, "Backdrop");
        project.layers.pop_back();
        host_.Open(std::move(project));

        const FloatImage image = Render({.resolution = {{1, 8}, {1, 8}}});
        // The bound follows the reduced size: 240 by 135 pixels need a summed alpha above 972.
        EXPECT_GT(Coverage(image), 0.03 * image.width * image.height);
        EXPECT_FALSE(log.Contains("GL ERROR"));
    }
}

}  // namespace
}  // namespace voxtrel::test
