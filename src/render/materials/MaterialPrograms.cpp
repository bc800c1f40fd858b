/*
 * Builds the OpenGL program for a material key on demand and keeps it under the key's bits. The
 * constructor compiles the vertex stage and both geometry stages once; a build then adds a
 * fragment stage assembled from the key, links the stages, and stores the sampler units, block
 * bindings and term weights in the program. Those values stay with the program object, so a later
 * lookup only has to return its name.
 */
#include "render/materials/MaterialPrograms.h"

#include <utility>
#include <vector>

#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gl/ShaderProgram.h"
#include "render/materials/MaterialSources.h"

namespace voxtrel {
namespace {

constexpr std::pair<const char*, MaterialTextureUnit> kSamplers[] = {
    {"diffuseSampler", kDiffuseUnit},
    {"normalSampler", kNormalUnit},
    {"specularSampler", kSpecularUnit},
    {"occlusionSampler", kOcclusionUnit},
    {"emissiveSampler", kEmissiveUnit},
    {"reflectSampler", kReflectUnit},
    {"environmentSampler", kEnvironmentUnit},
    {"shadowMapSampler", kShadowMapUnit},
    {"shadowRaySampler", kShadowRayUnit},
    {"dynamicReflectSampler", kDynamicReflectUnit},
    {"dynamicReflectCubeSampler", kDynamicReflectCubeUnit},
    {"iblSampler", kIblUnit},
    {"shadowCubemapSampler", kShadowCubeUnit},
    {"ambientOcclusionSampler", kAmbientOcclusionUnit},
};

constexpr std::pair<const char*, MaterialBlockBinding> kBlocks[] = {
    {"TransformMatrices", kTransformMatricesBinding},
    {"Lights", kLightsBinding},
    {"RenderProperties", kRenderPropertiesBinding},
    {"ShaderState", kShaderStateBinding},
    {"ModelProperties", kModelPropertiesBinding},
    {"MaterialProperties", kMaterialPropertiesBinding},
};

GLShader CompileGeometryStage(std::string_view file) {
    return CompileShaderStage(GL_GEOMETRY_SHADER, {GetMaterialShader("Header.glsl"),
                                                   GetMaterialShader("stages/EdgeDistances.glsl"),
                                                   GetMaterialShader(file)});
}

/// OpenGL ignores a uniform that the program lacks.
void SetFixedUniforms(GLuint program, MaterialPass pass) {
    // The glUniform calls write to the program in use, so it must be bound first, and it stays
    // bound afterwards.
    glUseProgram(program);
    // Four passes have weights. For Specular, `pbrCoeff` gets 0, 0, 0 and 1, and the second
    // uniform, which puts reflection before refraction, gets 0 and 0.
    if (const std::optional<TermWeights> weights = GetTermWeights(pass)) {
        glUniform4f(glGetUniformLocation(program, "pbrCoeff"), weights->diffuse,
                    weights->refraction, weights->reflection, weights->specular);
        glUniform2f(glGetUniformLocation(program, "reflectionRefractionCoeff"), weights->reflection,
                    weights->refraction);
    }
    for (const auto& [name, unit] : kSamplers)
        glUniform1i(glGetUniformLocation(program, name), unit);
    for (const auto& [name, binding] : kBlocks) {
        const GLuint index = glGetUniformBlockIndex(program, name);
        // Unlike a uniform location of -1, an invalid block index is an error in
        // glUniformBlockBinding, so a block that the program lacks must be skipped.
        if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
    }
}

}  // namespace

MaterialPrograms::MaterialPrograms()
    : vertexStage_(CompileShaderStage(GL_VERTEX_SHADER, {GetMaterialShader("Header.glsl"),
                                                         GetMaterialShader("stages/Vertex.glsl")})),
      wireframeStage_(CompileGeometryStage("stages/WireframeGeometry.glsl")),
      cubeStage_(CompileGeometryStage("stages/CubeGeometry.glsl")) {}

uint32_t MaterialPrograms::GetProgram(ProgramKey key) {
    // This puts an empty program in the map before the build. A failed build leaves it there, so
    // the next call finds the entry and returns 0 without compiling.
    const auto [entry, isNew] = programCache_.try_emplace(key.Bits());
    if (isNew) entry->second = CompileShader(key);
    return entry->second.Name();
}

GLProgram MaterialPrograms::CompileShader(ProgramKey key) const {
    const std::vector<std::string_view> sources = GetFragmentSources(key);
    if (sources.empty()) return {};
    const GLShader fragmentStage = CompileShaderStage(GL_FRAGMENT_SHADER, sources);

    std::vector stages = {vertexStage_.Name(), fragmentStage.Name()};
    // The cube stage is chosen first because a program can hold just one geometry `main()`; for
    // this pass a wireframe key does not add the wireframe stage.
    if (key.pass == MaterialPass::CubeShadowMap) {
        stages.push_back(cubeStage_.Name());
    } else if (key.wireframe) {
        stages.push_back(wireframeStage_.Name());
    }
    GLProgram program = LinkShaderProgram(stages);
    if (program) SetFixedUniforms(program.Name(), key.pass);
    CheckGLError("RenderManager::CompileShader", 243);
    return program;
}

}  // namespace voxtrel
