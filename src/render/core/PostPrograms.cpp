/*
 * Builds the programs of the full-screen passes, most of them from one table. PostPrograms::Create
 * walks the table, Build compiles the source that a row names, and the result goes into the member
 * that the row points to. WithSamplerUnits ties the sampler names to texture units once, so that a
 * pass has only to bind its textures. Two programs with a separate vertex stage go through
 * BuildFromFragmentStage instead. A GL context must be current throughout.
 */
#include "render/core/PostPrograms.h"

#include <array>
#include <string>

#include "render/gl/ActiveProgram.h"
#include "render/gl/GL.h"
#include "render/gl/GLDevice.h"
#include "render/gl/ShaderProgram.h"
#include "render/shaders/ShaderSources.h"

namespace voxtrel {
namespace {

using Samplers = std::array<const char*, 3>;

// One row of the table: where the program goes, what it is built from and which samplers it has. A
// new pass needs a member in PostPrograms and a row here.
struct ProgramRecipe {
    // A pointer to member, so that the constant table can name a place in an object that does not
    // exist yet.
    GLProgram PostPrograms::*program;
    const char* file;
    // The position in the array is the unit. Unused places at the end are null.
    Samplers samplers;  ///< By texture unit.
    // Compiles the file with USE_CUSTOM_RESOLVE defined, which lets one source yield two programs,
    // as for ssao and ssaoMultisample.
    bool customResolve = false;
};

constexpr Samplers kColorAndProperty = {"colorTexture", "propertyTexture"};
constexpr Samplers kBlurAndNormals = {"blurTexture", "normalTexture"};

// clang-format off
constexpr ProgramRecipe kRecipes[] = {
    {&PostPrograms::copy, "composite/CopyShader.glsl", {"colorTexture"}},
    {&PostPrograms::copyColorProperty, "composite/CopyColorPropertyShader.glsl", kColorAndProperty},
    {&PostPrograms::positionCopy, "composite/PositionCopyShader.glsl", {"propertyTexture"}},
    {&PostPrograms::sampleResolve, "composite/SampleResolveShader.glsl",
     {"sampleTexture[0]", "sampleTexture[1]"}},
    {&PostPrograms::matte, "composite/MatteShader.glsl", kColorAndProperty},
    {&PostPrograms::fxaa, "composite/FxaaShader.glsl", {"mainTex"}},
    {&PostPrograms::finalBlend, "composite/FinalBlendShader.glsl", {"blendTexture"}},
    {&PostPrograms::dataGamma, "composite/DataGammaShader.glsl", {"data"}},

    {&PostPrograms::ssao, "occlusion/SsaoShader.glsl", {"normalTexture"}},
    {&PostPrograms::ssaoMultisample, "occlusion/SsaoShader.glsl", {"normalTexture"}, true},
    {&PostPrograms::ssaoBlur, "occlusion/SsaoBlurShader.glsl", kBlurAndNormals},
    {&PostPrograms::ssaoBlurMultisample, "occlusion/SsaoBlurShader.glsl", kBlurAndNormals, true},

    {&PostPrograms::dofPreview, "dof/DepthOfFieldPreviewBlurShader.glsl", kColorAndProperty},
    {&PostPrograms::dofPreviewUnrolled, "dof/DepthOfFieldPreviewBlurUnrolledShader.glsl",
     kColorAndProperty},
    {&PostPrograms::dofContinuous, "dof/DepthOfFieldContinuousBlurShader.glsl", kColorAndProperty},
    {&PostPrograms::dofContinuousUnrolled, "dof/DepthOfFieldContinuousBlurUnrolledShader.glsl",
     kColorAndProperty},
    {&PostPrograms::dofFocus, "dof/DepthOfFieldFocusShader.glsl", kColorAndProperty},
    {&PostPrograms::dofGather, "dof/DepthOfFieldGatherShader.glsl", kColorAndProperty},

    {&PostPrograms::gaussianBlur, "glow/GaussianBlurShader.glsl", {"colorTexture"}},
    {&PostPrograms::glowExtract, "glow/GlowExtractShader.glsl",
     {"colorTexture", "propertyTexture_Glow"}},
    {&PostPrograms::glowComposite, "glow/GlowCompositeShader.glsl",
     {"colorTexture", "glowTexture", "glowHighlightTexture"}},
};
// clang-format on

GLProgram WithSamplerUnits(GLProgram program, const Samplers& samplers) {
    const ActiveProgram active(program);
    // Stops at the first null name, so a gap in the list would hide the samplers behind it. For
    // kColorAndProperty it sets units 0 and 1.
    for (int unit = 0; unit < std::ssize(samplers) && samplers[unit]; ++unit) {
        active.Set(samplers[unit], unit);
    }
    // A program object keeps its uniform values, so the units still hold whenever it is used
    // again.
    return program;
}

GLProgram Build(const ProgramRecipe& recipe) {
    // The define has to stand before the source, since the preprocessor reads from the top.
    const char* defines = recipe.customResolve ? "#define USE_CUSTOM_RESOLVE\n" : "";
    return WithSamplerUnits(CreateShaderProgram(defines + GetShaderSource(recipe.file)),
                            recipe.samplers);
}

GLProgram BuildFromFragmentStage(const char* file, const char* sampler) {
    const GLShader vertex =
        CompileShaderStage(GL_VERTEX_SHADER, {GetShaderSource("common/PassThrough.vert")});
    const GLShader fragment = CompileShaderStage(GL_FRAGMENT_SHADER, {GetShaderSource(file)});
    // Both shader objects live until the function returns, so they still exist while the program
    // is linked. The one sampler gets unit 0.
    return WithSamplerUnits(LinkShaderProgram({vertex.Name(), fragment.Name()}), {sampler});
}

}  // namespace

PostPrograms PostPrograms::Create(const GLDevice& device) {
    PostPrograms programs;
    for (const ProgramRecipe& recipe : kRecipes) {
        // Without multisample textures the two such programs stay empty, and the passes must not
        // use them.
        if (recipe.customResolve && !device.hasMultisampleTextures) continue;
        programs.*recipe.program = Build(recipe);
    }
    // Not in the table, because its file holds just a fragment stage.
    programs.aoApply = BuildFromFragmentStage("occlusion/AoApply.frag", "aoSampler");
    return programs;
}

GLProgram CreateEquirectProgram() {
    return BuildFromFragmentStage("composite/Equirect.frag", "sceneSampler");
}

}  // namespace voxtrel
