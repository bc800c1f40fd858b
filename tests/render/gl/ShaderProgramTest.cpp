/*
 * Builds programs from one text that holds both shader stages and checks that good sources link
 * and draw, while broken ones come back as empty handles. CombinedSource supplies the vertex
 * stage, so a test writes just the fragment stage. The last test needs no program: it feeds
 * version and vendor texts straight to their parsers.
 */
#include "render/gl/ShaderProgram.h"

#include <string>

#include "render/fixture/GLTest.h"
#include "render/gl/FullScreenQuad.h"
#include "render/gl/GLDevice.h"
#include "render/gl/GLTextures.h"

namespace voxtrel::test {
namespace {

using ShaderProgramTest = GLTest;

std::string CombinedSource(const std::string& fragmentStage) {
    return R"(
#ifdef VERT_SHADER
in vec4 inVertex;
in vec2 inTexCoord;
out vec2 texCoords;
void main() { gl_Position = inVertex; texCoords = inTexCoord; }
#else
)" + fragmentStage +
           "\n#endif\n";
}

TEST_F(ShaderProgramTest, TheQuadFeedsEveryOutputOfAProgram) {
    const GLProgram program = CreateShaderProgram(CombinedSource(R"(
        in vec2 texCoords;
        out vec4 fragData[2];
        void main() { fragData[0] = vec4(texCoords, 0, 1); fragData[1] = vec4(7); })"));
    ASSERT_TRUE(program);

    const GLTexture targets[] = {CreateTexture2D(GL_RGBA32F, 2, 4),
                                 CreateTexture2D(GL_RGBA32F, 2, 4)};
    const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    const GLFramebuffer framebuffer = GLFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    for (int i : {0, 1}) glFramebufferTexture(GL_FRAMEBUFFER, buffers[i], targets[i].Name(), 0);
    glDrawBuffers(2, buffers);
    glViewport(0, 0, 2, 4);
    glUseProgram(program.Name());
    FullScreenQuad().Draw();

    // Texture coordinates are taken at pixel centres, so pixel (1, 0) of a 2 by 4 target reads
    // (1.5 / 2, 0.5 / 4) = (0.75, 0.125).
    EXPECT_TRUE(IsNear(ReadTexture(targets[0].Name()).At(1, 0), {0.75f, 0.125f, 0, 1}));
    EXPECT_TRUE(IsNear(ReadTexture(targets[1].Name()).At(0, 3), {7, 7, 7, 7}));
}

TEST_F(ShaderProgramTest, BrokenSourcesGiveNothing) {
    EXPECT_FALSE(CreateShaderProgram(CombinedSource("%s %n is no GLSL")));
    // The function is declared but has no body, so this stage compiles and the failure comes at
    // linking.
    EXPECT_FALSE(CreateShaderProgram(CombinedSource("void missing(); void main() { missing(); }")));

    const GLShader broken = CompileShaderStage(GL_VERTEX_SHADER, {"#version 150 core\n", "?"});
    EXPECT_FALSE(broken);
    EXPECT_FALSE(LinkShaderProgram({broken.Name()}));
}

TEST_F(ShaderProgramTest, TransformFeedbackNeedsItsVaryings) {
    const std::string source = CombinedSource("");
    const char* const present[] = {"texCoords"};
    // The vertex stage has no output of this name, and linking fails when a varying to capture
    // does not exist.
    const char* const absent[] = {"outNormal"};
    EXPECT_TRUE(CreateTransformFeedbackShaderProgram(source, present));
    EXPECT_FALSE(CreateTransformFeedbackShaderProgram(source, absent));
}

TEST(GLDevice, ReadsTheDriversTexts) {
    // The minor number fills the low byte and the major one sits above it: 2 * 256 + 1 = 0x201.
    // Without a minor number the result is 0.
    EXPECT_EQ(ParseGLVersion("2.1 Mesa"), 0x201);
    EXPECT_EQ(ParseGLVersion("4."), 0);
    EXPECT_TRUE(IsAtiVendor("ATI Technologies Inc."));
    EXPECT_FALSE(IsAtiVendor("Ati Technologies"));
    EXPECT_FALSE(IsAtiVendor("SOME CORPORATION"));
}

}  // namespace
}  // namespace voxtrel::test
