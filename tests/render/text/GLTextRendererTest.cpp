/*
 * Draws text into a small off-screen texture and reads it back to check where the ink falls and
 * how bright it is. Rows are counted from the bottom, as OpenGL does, so later lines of text have
 * smaller y. A separate test fills a glyph atlas until it has to start over.
 */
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
    // Each call draws on a fresh opaque black target, so ink from an earlier call can't be
    // measured. The pixels are read back before the texture and framebuffer go out of scope.
    Picture Draw(std::string_view text, Int2 origin, TextAlignment alignment,
                 Float4 color = {1, 1, 1, 1}) {
        const GLTexture target = CreateTexture2D(GL_RGBA8, kSize.x, kSize.y,
                                                 Picture(kSize.x, kSize.y, {0, 0, 0, 1}).Data());
        const GLFramebuffer framebuffer = GLFramebuffer::Create();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target.Name(), 0);
        glViewport(0, 0, kSize.x, kSize.y);
        renderer.DrawText(text, origin, color, alignment, kSize);
        return ReadTexture(target.Name());
    }

    /// The first and the last inked column of the line whose top is at `top`.
    static Int2 GetInk(const Picture& picture, int top) {
        // Starts as an empty range, so a line without ink returns {160, -1}, and a y of -1 means
        // blank.
        Int2 ink(picture.width, -1);
        // For a top of 40 this scans rows 31 to 37, which stay clear of the next line, whose top
        // is at 28.
        for (int y = top - 9; y < top - 2; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.At(x, y)[0] > 0.2f) ink = {std::min(ink.x, x), std::max(ink.y, x)};
            }
        }
        return ink;
    }

    GLTextRenderer renderer{"Arial"};
};

// The bold face that stands in for Arial has a line of 11.5 pixels at its size of 10.
constexpr int kLineStep = 12;

TEST_F(GLTextRendererTest, AlignsEachLineAtTheOrigin) {
    ASSERT_TRUE(renderer.IsReady());
    // The three lines have their tops at 40, 28 and 16. The middle one is empty and must still
    // take up a line step.
    const char* text = "Model (Åjg): H\n\nHH";
    const Picture left = Draw(text, {20, 40}, TextAlignment::Left);
    const Picture right = Draw(text, {120, 40}, TextAlignment::Right);
    for (const int top : {40, 40 - 2 * kLineStep}) {
        EXPECT_NEAR(GetInk(left, top).x, 20, 1);
        // The right origin is an exclusive edge: at 120 the last inked column is 119.
        EXPECT_NEAR(GetInk(right, top).y, 119, 1);
    }
    EXPECT_EQ(GetInk(left, 40 - kLineStep).y, -1);

    FloatImage image(kSize.x, kSize.y);
    for (int y = 0; y < kSize.y; ++y) {
        // The PNG starts with the top row and the readback with the bottom one, so rows are copied
        // in reverse.
        std::copy_n(left.At(0, kSize.y - 1 - y).data(), kSize.x * 4, image.Pixel(0, y));
    }
    EXPECT_TRUE(SavePng(PicturePath("text.png"), image));
}

TEST_F(GLTextRendererTest, DrawsTheBoldFaceWeightedByTheColoursAlpha) {
    EXPECT_TRUE(GlyphAtlas::Open(platform::FindFontFile("Arial", {.bold = true}), 10)->IsBold());
    for (const float alpha : {1.0f, 0.5f}) {
        const Picture picture = Draw("HH", {20, 40}, TextAlignment::Left, {1, 1, 1, alpha});
        float brightest = 0;
        for (const Rgba& pixel : picture.pixels) brightest = std::max(brightest, pixel[0]);
        // White at full coverage over black leaves exactly the alpha, so the brightest pixel
        // measures it. The tolerance covers 8-bit rounding.
        EXPECT_NEAR(brightest, alpha, 0.01f);
    }
}

TEST_F(GLTextRendererTest, BlankTextDrawsNothing) {
    for (const char* text : {"", "\n\n", "  "}) {
        EXPECT_EQ(GetInk(Draw(text, {20, 40}, TextAlignment::Left), 40).y, -1);
    }
}

TEST_F(GLTextRendererTest, AFullAtlasStartsOver) {
    // At this size the 26 letters don't fit together, so the generation must rise. Glyphs handed
    // out after a restart must still lie inside the atlas.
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
