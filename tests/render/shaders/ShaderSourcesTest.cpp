/*
 * Walks the shader folder, looks up each file's source by its relative path and builds a program
 * from those that qualify, reporting the captured log on failure.
 */
#include "render/shaders/ShaderSources.h"

#include <filesystem>

#include "foundation/log/Log.h"
#include "render/fixture/GLTest.h"
#include "render/gl/ShaderProgram.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using ShaderSourcesTest = GLTest;

TEST_F(ShaderSourcesTest, EveryFullScreenShaderBuilds) {
    const std::filesystem::path folder = SourcePath("src/render/shaders");
    int built = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder);
        const std::string source = GetShaderSource(path);
        // An unknown path yields an empty source, which is skipped here too. The minimum count
        // below keeps the test from passing when too little was built.
        if (!path.ends_with("Shader.glsl") || source.find("fragData") == source.npos) continue;

        const LogCapture log;
        EXPECT_TRUE(CreateShaderProgram(source)) << path << "\n" << log.Text();
        ++built;
    }
    EXPECT_GE(built, 20);
    EXPECT_EQ(GetShaderSource("NoSuchShader.glsl"), "");
}

}  // namespace
}  // namespace voxtrel::test
