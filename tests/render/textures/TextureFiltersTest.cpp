/*
 * Runs the texture filters on small synthetic images whose filtered values can be predicted, then
 * reads single texels from chosen mip levels. Cube maps and reflections are checked for staying
 * sharp at first and blurring further down. The bump conversion is checked for its result and for
 * leaving the caller's OpenGL state intact.
 */
#include "render/textures/TextureFilters.h"

#include <cmath>

#include "render/fixture/GLTest.h"
#include "render/gl/GLDevice.h"
#include "render/gl/GLTextures.h"
#include "render/textures/TextureUpload.h"

namespace voxtrel::test {
namespace {

constexpr GLenum kPlusX = GL_TEXTURE_CUBE_MAP_POSITIVE_X;

class TextureFiltersTest : public GLTest {
protected:
    // Lets filtering blend across cube face edges, where sampling would otherwise stop at the
    // border of one face.
    TextureFiltersTest() { glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS); }

    static Rgba Centre(const GLTexture& texture, int level, GLenum target) {
        const Picture picture = ReadTexture(texture.Name(), level, target);
        return picture.At(picture.width / 2, picture.height / 2);
    }

    static int GetMaxLevel(const GLTexture& texture, GLenum target) {
        GLint level = 0;
        glBindTexture(target, texture.Name());
        glGetTexParameteriv(target, GL_TEXTURE_MAX_LEVEL, &level);
        return level;
    }

    TextureFilters filters;
};

TEST_F(TextureFiltersTest, AnEnvironmentKeepsItsDirectionsAndBlursLevelByLevel) {
    // Each texel's colour is its own direction, so blurring shortens it.
    Picture picture(128, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Longitude runs from -pi to pi and latitude from -pi/2 to pi/2, both at texel
            // centres. The middle of the image therefore looks along +z, and three quarters across
            // along +x.
            const float around = ((x + 0.5f) / 128 - 0.5f) * 2 * float(M_PI);
            const float up = ((y + 0.5f) / 64 - 0.5f) * float(M_PI);
            picture.At(x, y) = {std::cos(up) * std::sin(around), std::sin(up),
                                std::cos(up) * std::cos(around), 1};
        }
    }
    const GLTexture source = UploadRgbaFloat(picture.Data(), {128, 64}, {}).texture;
    const GLTexture cube = filters.EnvToCubeMap(source.Name());

    EXPECT_EQ(GetMaxLevel(cube, GL_TEXTURE_CUBE_MAP), 6);
    const Picture plusX = ReadTexture(cube.Name(), 0, kPlusX);
    EXPECT_EQ(plusX.width, 512);
    // The first texel of the +X face looks along {1, 1, 1}, which normalised is 0.577 on each
    // axis.
    EXPECT_TRUE(IsNear(plusX.At(0, 0), {0.577f, 0.577f, 0.577f, 1}, 0.01f));
    for (int face = 0; face < 6; ++face) {
        // Slightly above 1, so that rounding in the first level doesn't fail the comparison.
        float previous = 1.001f;
        for (int level = 1; level <= 6; ++level) {
            // Faces come in the order +X, -X, +Y, -Y, +Z, -Z, so face / 2 is the axis and odd
            // faces need their sign flipped. Face 3 reads -y, for example.
            const float length = Centre(cube, level, kPlusX + face)[face / 2] * (face % 2 ? -1 : 1);
            EXPECT_LE(length, previous) << face << " " << level;
            EXPECT_GT(length, level < 3 ? 0.95f : 0.3f) << face << " " << level;
            previous = length;
        }
        EXPECT_LT(previous, 0.6f);
    }
}

TEST_F(TextureFiltersTest, AReducedCubeSpreadsOneBrightFace) {
    // Level 6 is a single texel for a side of 64 and 4 x 4 for 256, yet both must end at the same
    // level.
    for (const int side : {64, 256}) {
        const GLTexture cube = GLTexture::Create();
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube.Name());
        SetClampedSampling(GL_TEXTURE_CUBE_MAP, GL_LINEAR);
        for (int face = 0; face < 6; ++face) {
            const Picture picture(side, side, {face == 0 ? 1.0f : 0.0f, 0, 0, 1});
            glTexImage2D(kPlusX + face, 0, GL_RGBA16F, side, side, 0, GL_RGBA, GL_FLOAT,
                         picture.Data());
        }
        filters.PrefilterEnvironment(cube.Name(), side, GL_RGBA16F, true);

        EXPECT_EQ(GetMaxLevel(cube, GL_TEXTURE_CUBE_MAP), 6);
        EXPECT_TRUE(IsNear(Centre(cube, 1, kPlusX), {1, 0, 0, 1}, 0.01f));
        EXPECT_TRUE(IsNear(Centre(cube, 1, kPlusX + 2), {0, 0, 0, 1}, 0.01f));
        EXPECT_LT(Centre(cube, 6, kPlusX)[0], 0.6f);
        // The +Y face started without red, so any red here has spread from its neighbour +X.
        EXPECT_GT(Centre(cube, 6, kPlusX + 2)[0], 0.05f);
    }
}

TEST_F(TextureFiltersTest, AMirrorBlursAndCompressesItsHighlights) {
    // A side of 32 reaches one texel at level 5, so its chain ends there, while 128 stops at level
    // 6 with 2 x 2 texels left.
    for (const auto& [side, lastLevel] : {std::pair(128, 6), std::pair(32, 5)}) {
        Picture picture(side, side, {0, 4, 0, 1});
        // Red fills the first half of the rows, and its edge shows the blur. Green is 4
        // everywhere, so blurring can't change it and the 3 expected below comes from compression.
        for (int i = 0; i < side * side / 2; ++i) picture.pixels[i][0] = 1;
        const GLTexture texture = CreateTexture2D(GL_RGBA16F, side, side, picture.Data());
        filters.PrefilterReflection(texture.Name(), {side, side}, side == 32);

        EXPECT_EQ(GetMaxLevel(texture, GL_TEXTURE_2D), lastLevel);
        EXPECT_TRUE(IsNear(ReadTexture(texture.Name(), 1).At(0, 0), {1, 3, 0, 1}, 0.01f));
        EXPECT_LT(ReadTexture(texture.Name(), 4).At(0, 0)[0], 0.98f);
    }
}

TEST_F(TextureFiltersTest, BumpToNormalWorksInTheMiddleOfAnyPass) {
    Picture ramp(8, 4);
    // Height rises by 1/16 per column and is constant along y, so the normal can lean only along
    // x.
    for (size_t i = 0; i < ramp.pixels.size(); ++i) ramp.pixels[i].fill(float(i % 8) / 16);
    const GLTexture source = UploadRgbaFloat(ramp.Data(), {8, 4}, {}).texture;

    glActiveTexture(GL_TEXTURE1);
    // Any of these settings would spoil a draw that inherited it: the blend gives zero, the mask
    // stops colour writes and point mode leaves triangles unfilled. The filter has to override
    // them and put back the state checked below.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ZERO);
    glEnable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    const GLTexture normals = filters.BumpToNormal(source.Name(), {});

    EXPECT_TRUE(glIsEnabled(GL_BLEND) && glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetGLInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_EQ(GetGLInteger(GL_TEXTURE_BINDING_2D), int(normals.Name()));
    EXPECT_EQ(GetGLInteger(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    // Decoded with 2 * c - 1 this is about {-0.707, 0, 0.707}, a unit normal tilted 45 degrees
    // away from the rising side. Column 3 has neighbours on both sides, so the edges play no part.
    EXPECT_TRUE(IsNear(ReadTexture(normals.Name()).At(3, 2), {0.1464f, 0.5f, 0.8536f, 1}));
}

}  // namespace
}  // namespace voxtrel::test
