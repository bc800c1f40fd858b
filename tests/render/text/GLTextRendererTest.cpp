#include "render/text/GLTextRenderer.h"

#include <algorithm>

#include "foundation/images/PngFile.h"
#include "platform/image/FontFiles.h"
#include "render/fixture/GLTest.h"
#include "render/gl/GLTextures.h"
#include "render/text/GlyphAtlas.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

constexpr Int2 kSize(160, 48);

class GLTextRendererTest : public GLTest {
protected:
    Picture Draw(std::string_view text, Int2 origin, TextAlignment alignment) {
        const GLTexture target = CreateTexture2D(GL_RGBA8, kSize.x, kSize.y,
                                                 Picture(kSize.x, kSize.y, {0, 0, 0, 1}).Data());
        const GLFramebuffer framebuffer = GLFramebuffer::Create();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target.Name(), 0);
        glViewport(0, 0, kSize.x, kSize.y);
        renderer.DrawText(text, origin, {1, 1, 1, 1}, alignment, kSize);
        return ReadTexture(target.Name());
    }

    /// The first and the last inked column of the line whose top is at `top`.
    static Int2 GetInk(const Picture& picture, int top) {
        Int2 ink(picture.width, -1);
        for (int y = top - 9; y < top - 2; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.At(x, y)[0] > 0.2f) ink = {std::min(ink.x, x), std::max(ink.y, x)};
            }
        }
        return ink;
    }

    GLTextRenderer renderer{"Arial"};
};

TEST_F(GLTextRendererTest, AlignsEachLineAtTheOrigin) {
    ASSERT_TRUE(renderer.IsReady());
    const char* text = "Model (Åjg): H\n\nHH";
    const Picture left = Draw(text, {20, 40}, TextAlignment::Left);
    const Picture right = Draw(text, {120, 40}, TextAlignment::Right);
    for (const int top : {40, 20}) {
        EXPECT_NEAR(GetInk(left, top).x, 24, 1);
        EXPECT_NEAR(GetInk(right, top).y, 119, 1);
    }
    EXPECT_EQ(GetInk(left, 29).y, -1);

    FloatImage image(kSize.x, kSize.y);
    for (int y = 0; y < kSize.y; ++y) {
        std::copy_n(left.At(0, kSize.y - 1 - y).data(), kSize.x * 4, image.Pixel(0, y));
    }
    EXPECT_TRUE(SavePng(PicturePath("text.png"), image));
}

TEST_F(GLTextRendererTest, BlankTextDrawsNothing) {
    for (const char* text : {"", "\n\n", "  "}) {
        EXPECT_EQ(GetInk(Draw(text, {20, 40}, TextAlignment::Left), 40).y, -1);
    }
}

TEST_F(GLTextRendererTest, AFullAtlasStartsOver) {
    const auto atlas = GlyphAtlas::Open(platform::FindFontFile("Arial"), 400);
    for (char32_t character = 'A'; character <= 'Z'; ++character) {
        const GlyphEntry glyph = atlas->GetGlyph(character);
        EXPECT_LT(std::max(glyph.corner.x + glyph.size.x, glyph.corner.y + glyph.size.y),
                  GlyphAtlas::kSize);
    }
    EXPECT_GT(atlas->GetGeneration(), 0);
    EXPECT_EQ(GlyphAtlas::Open("", 10), nullptr);
}

}  // namespace
}  // namespace voxtrel::test
