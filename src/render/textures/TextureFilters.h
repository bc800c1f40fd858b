#pragma once

#include <cstdint>
#include <string_view>

#include "render/gl/FullScreenQuad.h"
#include "render/gl/GLHandle.h"
#include "render/textures/SampleTable.h"
#include "render/textures/TextureOptions.h"
#include "render/textures/TexturePixels.h"

namespace voxtrel {

/// The passes that make one texture from another on the graphics processor. It is created, used and
/// destroyed with its context current. A pass may run in the middle of drawing a scene: it works on
/// the texture units 30 and 31, and puts back all other state.
class TextureFilters {
public:
    static constexpr int kEnvironmentFaceSize = 512;

    TextureFilters();

    /// A prefiltered cube map of a repeating equirectangular texture, left bound to the active
    /// unit.
    GLTexture EnvToCubeMap(uint32_t source) const;

    /// Fills the roughness levels of a cube map whose faces have at least 64 pixels a side.
    /// `reduced` trades quality for the speed that a map needs which changes every frame.
    void PrefilterEnvironment(uint32_t cube, int faceSize, uint32_t internalFormat,
                              bool reduced) const;

    /// Fills the roughness levels of a mirror's GL_RGBA16F picture.
    void PrefilterReflection(uint32_t texture, TextureSize size, bool reduced) const;

    /// The normal map, with x in red, of a texture whose brightness is height. It is left bound to
    /// the active unit.
    GLTexture BumpToNormal(uint32_t source, const TextureOptions& options) const;

private:
    void UseSamples(const GLProgram& program, const SampleSet& samples) const;
    void DrawLevel(uint32_t target, uint32_t texture, int level, TextureSize size) const;
    void DrawCubeLevel(const GLProgram& program, uint32_t cube, int level, int faceSize) const;

    FullScreenQuad quad_;
    GLProgram equirectToCube_;
    GLProgram bumpToNormal_;
    GLProgram cubePrefilter_;
    GLProgram reflectionPrefilter_;
    GLProgram cubeLodCopy_;
    GLTexture sampleTable_;
};

/// The text of a file in this folder's `glsl`.
std::string_view GetTextureShader(std::string_view path);

}  // namespace voxtrel
