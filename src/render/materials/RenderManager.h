#pragma once

#include <cstdint>

#include "render/gl/GLHandle.h"
#include "render/materials/MaterialBlocks.h"
#include "render/materials/MaterialPass.h"
#include "render/materials/MaterialPrograms.h"

namespace voxtrel {

struct RenderRequest;
struct TextureChannel;

/// Picks the program for each draw of a model, and owns the four uniform blocks that all material
/// programs share. It is created, used and destroyed with the context current.
///
///     for each sample:  SetRenderStateBlock()
///     for each pass:    SetPass(); SetTransformBlock()
///     for each draw:    ComputeModelTransformBlock(); fill the public fields; bind the textures
///                       (MaterialPass.h) and the model's and the material's block
///                       (PropertyBlocks.h); UseProgram(); draw
class RenderManager {
public:
    RenderManager();

    /// Also forgets which program is bound, since other code binds its own between the passes.
    void SetPass(MaterialPass pass);
    MaterialPass GetPass() const { return currentPass_; }

    /// The scale and the offset take a pixel of the viewport to its place in the whole frame.
    void SetTransformBlock(const Matrix4& view, const Matrix4& projection, Float3 eye,
                           Float2 viewportScale = {1, 1}, Float2 viewportOffset = {});

    /// Uploads the request's settings and its lights. `environment` is the scene's.
    void SetRenderStateBlock(const RenderRequest& request, const TextureChannel& environment);
    void UploadLights(const RenderRequest& request);

    /// Sets the matrices of `shaderState`. `base` is the instance's, which places a mirror's plane.
    void ComputeModelTransformBlock(const Matrix4& model, const Matrix4& base);

    /// Uploads `shaderState`, and binds the program for the pass and the material.
    void UseProgram();

    uint32_t GetProgram(ProgramKey key) { return programs_.GetProgram(key); }

    ShaderState shaderState;
    bool materialPhysical = false;
    bool materialWireframe = false;

private:
    MaterialPrograms programs_;
    GLBuffer transformBuffer_;
    GLBuffer lightsBuffer_;
    GLBuffer renderBuffer_;
    GLBuffer stateBuffer_;
    MaterialPass currentPass_ = MaterialPass::None;
    uint32_t currentProgram_ = 0;
    bool anyLightCasts_ = false;
};

}  // namespace voxtrel
