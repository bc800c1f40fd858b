#pragma once

#include <vector>

#include "foundation/records/RenderRequest.h"
#include "foundation/scene/SceneModel.h"
#include "render/fixture/GLTest.h"
#include "render/materials/RenderManager.h"
#include "render/textures/TextureManager.h"

namespace voxtrel::test {

/// Draws spheres and squares with the material programs alone. As in the host, y points down and
/// the camera looks along +z; it is orthographic, with two units to a pixel and the origin in the
/// centre.
class MaterialStage : public GLTest {
protected:
    static constexpr int kSize = 128;
    static constexpr float kEyeDistance = 5000;

    struct Object {
        bool isSphere = false;
        Matrix4 world;
    };

    static Object Sphere(Float3 centre, float radius);
    /// Fills the picture, at the given depth.
    static Object Wall(float z = 0);

    MaterialStage();

    /// `toLight` need not be of unit length.
    void AddLight(LightKind kind, Float3 toLight, float distance = 1000);

    /// Binds a float texture to a unit for the rest of the test.
    void SetTexture(int unit, Picture picture);
    void SetEnvironment(const Picture& picture);

    /// Draws the shadow maps that the request calls for, then the objects.
    Picture Render(const std::vector<Object>& objects, MaterialPass pass = MaterialPass::Composite);

    /// The pixel that shows the point (x, y).
    static Rgba At(const Picture& picture, float x, float y);

    RenderManager manager;
    TextureManager textures{{}};
    RenderRequest request;
    TextureChannel environment{.gamma = 1};
    SceneMaterial material;
    SceneModel model{SourceType::Parametric};

private:
    void CreateMeshes();
    void RenderShadowMaps(const std::vector<Object>& objects);
    void Draw(const std::vector<Object>& objects);

    std::shared_ptr<DeferredDeleteList> deletes_ = std::make_shared<DeferredDeleteList>();
    std::vector<GLTexture> bound_;
    GLVertexArray vertexArray_ = GLVertexArray::Create();
    GLBuffer vertices_ = GLBuffer::Create();
    GLFramebuffer framebuffer_ = GLFramebuffer::Create();
    GLTexture shadowMaps_ = GLTexture::Create();
    GLTexture shadowCube_ = GLTexture::Create();  ///< Each point light is drawn into it in turn.
    GLTexture shadowCubes_ = GLTexture::Create();
    int vertexCount_ = 0;
};

}  // namespace voxtrel::test
