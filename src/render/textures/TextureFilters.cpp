/*
 * Draws full-screen quads into texture levels to turn pictures into cube maps, normal maps and
 * chains of ever blurrier levels. The constructor builds the programs and the sample table once.
 * Each pass opens a FilterPassScope, whose framebuffer DrawLevel attaches its target to; before it
 * draws, the pass has to bind its source to unit 31, allocate the levels and make its program
 * current. EnvToCubeMap runs PrefilterEnvironment while its own scope is still open, so scopes
 * nest.
 */
#include "render/textures/TextureFilters.h"

#include <algorithm>
#include <bit>

#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"
#include "render/gl/ShaderProgram.h"
#include "render/shaders/ShaderSources.h"
#include "render/textures/FilterPassScope.h"
#include "render/textures/TextureUpload.h"

namespace voxtrel {
namespace {

// Above every unit that a material uses.
constexpr int kSamplesUnit = 30;
constexpr int kSourceUnit = 31;

/// The pixel at (u, v) of a face lies in the direction initialCoord + u coordIncX + v coordIncY.
struct CubeFaceBasis {
    float initialCoord[3];
    float coordIncX[3];
    float coordIncY[3];
};

// In the order of the GL face targets, so that an index here can be added to
// GL_TEXTURE_CUBE_MAP_POSITIVE_X. The middle of +X, at u = v = 0.5, is (0.5, 0.5 - 0.5, 0.5 - 0.5)
// = (0.5, 0, 0).
constexpr CubeFaceBasis kCubeFaces[kCubeFaceCount] = {
    {{0.5f, 0.5f, 0.5f}, {0, 0, -1}, {0, -1, 0}},   // +X
    {{-0.5f, 0.5f, -0.5f}, {0, 0, 1}, {0, -1, 0}},  // -X
    {{-0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}},   // +Y
    {{-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}},  // -Y
    {{-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, -1, 0}},   // +Z
    {{0.5f, 0.5f, -0.5f}, {-1, 0, 0}, {0, -1, 0}},  // -Z
};

// A name that the program does not use gives -1, which the glUniform calls ignore.
GLint Uniform(const GLProgram& program, const char* name) {
    return glGetUniformLocation(program.Name(), name);
}

// The sampler units are part of a program's state, so setting them once here holds for each later
// pass. A failed link gives an empty program.
GLProgram BuildProgram(const GLShader& vertexStage, std::string_view fragmentFile) {
    const GLShader fragmentStage = CompileShaderStage(
        GL_FRAGMENT_SHADER, {GetTextureShader("Common.glsl"), GetTextureShader(fragmentFile)});
    GLProgram program = LinkShaderProgram({vertexStage.Name(), fragmentStage.Name()});
    if (!program) return {};
    glUseProgram(program.Name());
    glUniform1i(Uniform(program, "textureSampler"), kSourceUnit);
    glUniform1i(Uniform(program, "samplesSampler"), kSamplesUnit);
    glUseProgram(0);
    return program;
}

GLTexture BuildSampleTables() {
    // The vector is a temporary that lives to the end of this statement, long enough for the
    // upload to read it.
    GLTexture texture = CreateTexture2D(GL_RGBA16F, kSampleTableWidth, kSampleTableHeight,
                                        FillSampleTable().front().data());
    // Neighbouring entries are separate samples, and neighbouring rows separate roughnesses, so
    // filtering must not mix them.
    SetClampedSampling(GL_TEXTURE_2D, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The level at which the longer side has shrunk to one pixel: 512 gives 9, and 300 gives 8.
int GetLastLevel(int side) {
    return int(std::bit_width(unsigned(side))) - 1;
}

// Halves each side once per level, but not below one pixel: 300 x 5 at level 3 is 37 x 1.
TextureSize GetLevelSize(TextureSize size, int level) {
    return {std::max(size.width >> level, 1), std::max(size.height >> level, 1)};
}

// Asks about the texture bound to the active unit, so the caller binds it first.
int GetBaseLevelParameter(GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

// Reserves storage without filling it; a level's pixels are undefined until a pass draws them.
void AllocateLevel(GLenum target, int level, GLenum format, TextureSize size) {
    glTexImage2D(target, level, GLint(format), size.width, size.height, 0, GL_RGBA, GL_FLOAT,
                 nullptr);
}

void AllocateCubeLevel(int level, GLenum format, int faceSize) {
    for (int face = 0; face < kCubeFaceCount; ++face) {
        AllocateLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, format,
                      GetLevelSize({faceSize, faceSize}, level));
    }
}

/// Each level blurs the one before it, which is far cheaper than starting from the picture.
void SelectRoughness(const GLProgram& program, const SampleSet& samples, int roughness, int level) {
    // The program must be current. With a shift of 3, roughness 1 draws level 4 from level 0, and
    // roughness 2 draws level 5 from level 4.
    glUniform1f(Uniform(program, "sampleLod"), roughness == 1 ? 0.0f : float(level - 1));
    glUniform1i(Uniform(program, "roughnessLayer"), samples.firstRow + roughness - 1);
}

}  // namespace

// All five programs share one vertex stage, which is needed only until they are linked.
TextureFilters::TextureFilters() : sampleTable_(BuildSampleTables()) {
    const GLShader vertexStage =
        CompileShaderStage(GL_VERTEX_SHADER, {GetShaderSource("common/PassThrough.vert")});
    equirectToCube_ = BuildProgram(vertexStage, "EquirectToCube.glsl");
    bumpToNormal_ = BuildProgram(vertexStage, "BumpToNormal.glsl");
    cubePrefilter_ = BuildProgram(vertexStage, "CubePrefilter.glsl");
    reflectionPrefilter_ = BuildProgram(vertexStage, "ReflectionPrefilter.glsl");
    cubeLodCopy_ = BuildProgram(vertexStage, "CubeLodCopy.glsl");
}

GLTexture TextureFilters::EnvToCubeMap(uint32_t source) const {
    GLTexture cube = GLTexture::Create();
    {
        const FilterPassScope scope;
        BindTexture(kSourceUnit, GL_TEXTURE_2D, source);
        // A half-float picture keeps its range in the cube; other formats become 8-bit.
        const bool isFloat = GetBaseLevelParameter(GL_TEXTURE_INTERNAL_FORMAT) == GL_RGBA16F;
        const GLenum format = isFloat ? GL_RGBA16F : GL_RGBA8;
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube.Name());
        SetClampedSampling(GL_TEXTURE_CUBE_MAP, GL_LINEAR);
        AllocateCubeLevel(0, format, kEnvironmentFaceSize);

        // Repeating, the picture's bottom row would leave a spot at the zenith.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glUseProgram(equirectToCube_.Name());
        DrawCubeLevel(equirectToCube_, cube.Name(), 0, kEnvironmentFaceSize);
        // Puts back the wrapping that the source came with, since it is a property of the texture,
        // which the scope does not save.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Level 0 has to be drawn by now, as the blurring starts from it.
        PrefilterEnvironment(cube.Name(), kEnvironmentFaceSize, format, false);
    }
    // Bound only after the scope has ended and the caller's unit is active again, so that the cube
    // is left where the caller expects it.
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube.Name());
    CheckGLError("TextureManager::EnvToCubeMap", 930);
    return cube;
}

void TextureFilters::PrefilterEnvironment(uint32_t cube, int faceSize, uint32_t internalFormat,
                                          bool reduced) const {
    const FilterPassScope scope;
    const SampleSet& samples = reduced ? kReducedCubeSamples : kCubeSamples;
    UseSamples(cubePrefilter_, samples);
    // Bound after the sample table, because the allocations below go to the texture of the active
    // unit.
    BindTexture(kSourceUnit, GL_TEXTURE_CUBE_MAP, cube);
    const int lastLevel = GetLastLevel(faceSize);
    // Storage is made down to 1 x 1, before any level is attached to the framebuffer. A face of 64
    // pixels ends at level 6, the last that the unreduced loop draws.
    for (int level = 1; level <= lastLevel; ++level) {
        AllocateCubeLevel(level, internalFormat, faceSize);
    }

    // Reduced, the blurring happens in the six smallest levels, which are then enlarged.
    const int shift = reduced ? std::max(lastLevel - kRoughnessLevels, 0) : 0;
    for (int roughness = 1; roughness <= kRoughnessLevels; ++roughness) {
        SelectRoughness(cubePrefilter_, samples, roughness, roughness + shift);
        DrawCubeLevel(cubePrefilter_, cube, roughness + shift, faceSize);
        // Follows the draw, so that the next roughness can sample the level just finished.
        UseMipLevels(GL_TEXTURE_CUBE_MAP, roughness + shift);
    }
    // For 512-pixel faces the shift is 9 - 6 = 3: levels 4 to 9 hold the blurred pictures, and are
    // copied to levels 1 to 6. The order must ascend: level 4 is overwritten from level 7 only
    // after level 1 was copied from it. Without a shift the pictures are already in place.
    if (shift > 0) {
        glUseProgram(cubeLodCopy_.Name());
        for (int level = 1; level <= kRoughnessLevels; ++level) {
            glUniform1f(Uniform(cubeLodCopy_, "sampleLod"), float(level + shift));
            DrawCubeLevel(cubeLodCopy_, cube, level, faceSize);
        }
        // Levels past the sixth hold only leftovers of the blurring.
        UseMipLevels(GL_TEXTURE_CUBE_MAP, kRoughnessLevels);
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

void TextureFilters::PrefilterReflection(uint32_t texture, TextureSize size, bool reduced) const {
    const FilterPassScope scope;
    const SampleSet& samples = reduced ? kReducedPlaneSamples : kPlaneSamples;
    UseSamples(reflectionPrefilter_, samples);
    BindTexture(kSourceUnit, GL_TEXTURE_2D, texture);
    // The longer side decides: 1280 x 720 has levels up to 10, and the shorter side stays at one
    // pixel once it gets there. A 1 x 1 picture gives 0, and neither loop runs.
    const int lastLevel = GetLastLevel(std::max(size.width, size.height));
    for (int level = 1; level <= lastLevel; ++level) {
        AllocateLevel(GL_TEXTURE_2D, level, GL_RGBA16F, GetLevelSize(size, level));
    }

    // A picture of less than 64 pixels runs out of levels.
    for (int level = 1; level <= std::min(kRoughnessLevels, lastLevel); ++level) {
        SelectRoughness(reflectionPrefilter_, samples, level, level);
        DrawLevel(GL_TEXTURE_2D, texture, level, size);
        UseMipLevels(GL_TEXTURE_2D, level);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

GLTexture TextureFilters::BumpToNormal(uint32_t source, const TextureOptions& options) const {
    GLTexture normals = CreateRepeatingTexture(options);
    {
        const FilterPassScope scope;
        BindTexture(kSourceUnit, GL_TEXTURE_2D, source);
        const TextureSize size{GetBaseLevelParameter(GL_TEXTURE_WIDTH),
                               GetBaseLevelParameter(GL_TEXTURE_HEIGHT)};
        glBindTexture(GL_TEXTURE_2D, normals.Name());
        AllocateLevel(GL_TEXTURE_2D, 0, GL_RGBA16F, size);

        // Both textures take turns at the same binding: the normal map needed it for its
        // allocation, and the shader now reads the source from it.
        glBindTexture(GL_TEXTURE_2D, source);
        glUseProgram(bumpToNormal_.Name());
        // One pixel's step in texture coordinates, 1/1024 for a width of 1024.
        glUniform2f(Uniform(bumpToNormal_, "pixelSize"), 1.0f / float(size.width),
                    1.0f / float(size.height));
        DrawLevel(GL_TEXTURE_2D, normals.Name(), 0, size);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The smaller levels are averaged from level 0, so this waits until the pass has drawn it. The
    // binding is now on the caller's unit.
    glBindTexture(GL_TEXTURE_2D, normals.Name());
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter needs the levels just generated; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    CheckGLError("TextureManager::BumpToNormal", 1379);
    return normals;
}

// Leaves the program current, which SelectRoughness and DrawCubeLevel rely on when they set
// uniforms.
void TextureFilters::UseSamples(const GLProgram& program, const SampleSet& samples) const {
    glUseProgram(program.Name());
    glUniform1i(Uniform(program, "numSamples"), samples.sampleCount);
    BindTexture(kSamplesUnit, GL_TEXTURE_2D, sampleTable_.Name());
}

// Needs a live FilterPassScope, or the attachment would change the caller's framebuffer. The size
// is that of level 0, from which the viewport is derived: level 3 of a 512-pixel face draws 64 x
// 64.
void TextureFilters::DrawLevel(uint32_t target, uint32_t texture, int level,
                               TextureSize size) const {
    const TextureSize levelSize = GetLevelSize(size, level);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture, level);
    glViewport(0, 0, levelSize.width, levelSize.height);
    quad_.Draw();
}

// The program has to be current already, as glUniform acts on the current one; the parameter only
// serves to look up locations.
void TextureFilters::DrawCubeLevel(const GLProgram& program, uint32_t cube, int level,
                                   int faceSize) const {
    for (int face = 0; face < kCubeFaceCount; ++face) {
        glUniform3fv(Uniform(program, "initialCoord"), 1, kCubeFaces[face].initialCoord);
        glUniform3fv(Uniform(program, "coordIncX"), 1, kCubeFaces[face].coordIncX);
        glUniform3fv(Uniform(program, "coordIncY"), 1, kCubeFaces[face].coordIncY);
        DrawLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, cube, level, {faceSize, faceSize});
    }
}

}  // namespace voxtrel
