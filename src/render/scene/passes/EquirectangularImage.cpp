/*
 * Draws square views around the eye into a temporary cube map, then turns that cube map into one
 * picture with a full-frame quad. Each face passes through the same sample target, so it is copied
 * out before the next one is drawn. The unwrapped picture then takes the place of what the last
 * face left there.
 */
#include "render/scene/passes/EquirectangularImage.h"

#include "render/gl/ActiveProgram.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"
#include "render/scene/passes/ImagePass.h"

namespace voxtrel {
namespace {

constexpr const char* kPlace = "VoxtrelRenderer::RenderEquirectangularImage";

/// A face is drawn stretched over the whole frame, where its layers and tiles are put together, and
/// then squeezed square.
void CopySampleToFace(const SampleContext& sample, const GLTexture& cube, int face, int edge) {
    const GLFramebuffer framebuffer = GLFramebuffer::Create();
    sample.renderer.GetTargets().sample.Bind();
    // Replaces only the draw binding, so that the blit reads the sample target and writes the
    // face.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, cube.Name(), 0);
    CheckGLError(kPlace, 1335);

    const Int2 size = sample.FrameSize();
    // An 800 x 600 frame becomes a 600 x 600 face here. The sizes differ, hence the linear filter.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, edge, edge, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    CheckGLError(kPlace, 1349);
}

void Unwrap(const SampleContext& sample, const GLTexture& cube, const GLProgram& equirectProgram) {
    sample.renderer.startImagePass();
    CheckGLError(kPlace, 1359);

    const ActiveProgram program(equirectProgram);
    program.Set("sceneSampler", 0);
    BindTexture(0, GL_TEXTURE_CUBE_MAP, cube.Name());
    CheckGLError(kPlace, 1366);

    // A point cloud may have left the polygon mode at points, which would reduce the quad to its
    // corners.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_DEPTH_TEST);
    sample.renderer.GetQuad().Draw();
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

void RenderEquirectangularImage(const SampleContext& sample, const ImagePass& imagePass,
                                const GLProgram& equirectProgram) {
    const Int2 size = sample.FrameSize();
    const int edge = std::min(size.x, size.y);
    glActiveTexture(GL_TEXTURE0);
    const GLTexture cube = CreateCubeTexture(GL_RGBA16F, edge);
    for (int face = 0; face < kCubeFaceCount; ++face) {
        imagePass.RenderImage(
            CubeFaceCamera(face, sample.request.camera.eyePosition, sample.request));
        CopySampleToFace(sample, cube, face, edge);
    }

    Unwrap(sample, cube, equirectProgram);
    // Supersampling has already gone into the faces, so the unwrapped frame is stored as one tile
    // with factor 1.
    sample.renderer.storeImageResult({0, 0, size.x, size.y}, 1, ImageLayer::Base);
    CheckGLError(kPlace, 1373);
}

}  // namespace voxtrel
