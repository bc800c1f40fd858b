/*
 * Keeps the state that decides which material program a draw uses, and fills the four shared
 * uniform buffers. The transforms, lights and settings are uploaded as they are set, whereas
 * `shaderState` gathers values in memory until UseProgram uploads it. UseProgram then makes a key
 * from the pass, the wireframe and physical flags and whether a light casts shadows, so the pass
 * and the lights have to be set before it.
 */
#include "render/materials/RenderManager.h"

#include <algorithm>
#include <utility>

#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/materials/FrameBlocks.h"

namespace voxtrel {
namespace {

GLBuffer CreateBlockBuffer(MaterialBlockBinding binding, size_t size) {
    GLBuffer buffer = GLBuffer::Create();
    // Binds the buffer to the general target as well as to its index, so the glBufferData below
    // reaches it. The contents are undefined until the first Upload.
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer.Name());
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(size), nullptr, GL_DYNAMIC_DRAW);
    return buffer;
}

template <class Block>
void Upload(const GLBuffer& buffer, const Block& block) {
    glBindBuffer(GL_UNIFORM_BUFFER, buffer.Name());
    // Writes into the storage that CreateBlockBuffer made, so `Block` must be no larger than the
    // size given there.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
}

/// The transposed inverse. A model scaled flat has no inverse; the adjugate, which the inverse is a
/// multiple of, still turns every normal to the flat side.
Matrix4 GetNormalMatrix(const Matrix4& model) {
    Matrix4 inverse;
    return (Matrix4::Invert(model, inverse) ? inverse : model.Adjugate()).Transposed();
}

}  // namespace

RenderManager::RenderManager()
    : transformBuffer_(CreateBlockBuffer(kTransformMatricesBinding, sizeof(TransformMatrices))),
      lightsBuffer_(CreateBlockBuffer(kLightsBinding, sizeof(LightsBlock))),
      renderBuffer_(CreateBlockBuffer(kRenderPropertiesBinding, sizeof(RenderProperties))),
      stateBuffer_(CreateBlockBuffer(kShaderStateBinding, sizeof(ShaderState))) {
    glUseProgram(0);
    CheckGLError("RenderManager::RenderManager", 60);
}

void RenderManager::SetPass(MaterialPass pass) {
    currentPass_ = pass;
    currentProgram_ = 0;
}

void RenderManager::SetTransformBlock(const Matrix4& view, const Matrix4& projection, Float3 eye,
                                      Float2 viewportScale, Float2 viewportOffset) {
    Upload(transformBuffer_,
           TransformMatrices{view, projection, {eye, 1}, viewportScale, viewportOffset});
}

void RenderManager::SetRenderStateBlock(const RenderRequest& request,
                                        const TextureChannel& environment) {
    UploadLights(request);
    Upload(renderBuffer_, BuildRenderProperties(request, environment));
}

void RenderManager::UploadLights(const RenderRequest& request) {
    const LightsBlock block = BuildLightsBlock(request);
    // Becomes the key's shadow flag. One light with a shadow id of 0 or above is enough to choose
    // programs with the full shadow functions.
    anyLightCasts_ =
        std::ranges::any_of(block.lights, [](auto& light) { return light.shadowId >= 0; });
    Upload(lightsBuffer_, block);
}

void RenderManager::ComputeModelTransformBlock(const Matrix4& model, const Matrix4& base) {
    shaderState.modelMatrix = model;
    shaderState.baseModelMatrix = base;
    shaderState.normalMatrix = GetNormalMatrix(model);
}

void RenderManager::UseProgram() {
    if (currentPass_ == MaterialPass::None) {
        glUseProgram(0);
        return;
    }
    Upload(stateBuffer_, shaderState);
    const bool wireframe = shaderState.renderState.globalWireframe || materialWireframe;
    const uint32_t program =
        GetProgram({currentPass_, wireframe, materialPhysical, anyLightCasts_});
    // Successive draws with the same program skip the bind. SetPass zeroes the remembered name, so
    // the first program built for a pass is bound anew.
    if (std::exchange(currentProgram_, program) != program) glUseProgram(program);
}

}  // namespace voxtrel
