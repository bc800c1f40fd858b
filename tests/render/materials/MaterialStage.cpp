/*
 * Draws spheres and walls with the material programs and returns the picture as floats. The
 * constructor sets up neutral settings, textures and meshes; a test then changes the request or
 * material, adds lights and calls Render. Render fills the shadow maps first when something needs
 * them, then draws the objects again from a fixed eye. Both steps go through Draw, which works on
 * whatever framebuffer, pass and transform were set before it.
 */
#include "render/materials/MaterialStage.h"

#include "render/gl/GLTextures.h"
#include "render/materials/PropertyBlocks.h"

namespace voxtrel::test {
namespace {

constexpr int kMapSize = 512;
constexpr int kSquareVertices = 6;
// Textures are created and filled on this unit so that the bindings on the materials' units stay
// as they are.
constexpr int kScratchUnit = 20;

// Holds twelve floats without gaps. The order must agree with the attribute counts in
// CreateMeshes.
struct Vertex {
    Float3 position;
    Float2 texCoord;
    Float3 normal;
    Float4 tangent;
};

// Splits the unit square into cells by cells squares of two triangles and lets surface turn the
// coordinates of a corner into a vertex. With 48 cells, i = 49 is column 1 of row 1, and its far
// corner is (2 / 48, 2 / 48).
template <class Surface>
void AppendGrid(std::vector<Vertex>& vertices, int cells, Surface surface) {
    constexpr Int2 kClockwise[] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < cells * cells; ++i) {
        for (const Int2 corner : kClockwise) {
            vertices.push_back(
                surface(Float2(i % cells + corner.x, i / cells + corner.y) / float(cells)));
        }
    }
}

// Builds the view from eye through one cube face. Vectors multiply from the left, so the
// translation comes first and the axes, written as rows, are transposed into columns. The first
// axis is Cross(up, forward), which mirrors the usual camera: looking along -z, it is -x.
Matrix4 GetFaceView(Float3 eye, int face) {
    constexpr Float3 kForward[] = {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0},
                                   {0, 1, 0}, {0, 0, 1},  {0, 0, -1}};
    const Float3 forward = kForward[face];
    // The faces that look along y cannot use y as their up direction, so they take z: +z when
    // looking down and -z when looking up.
    const Float3 up = forward.y == 0 ? Float3(0, 1, 0) : Float3(0, 0, -forward.y);
    return Matrix4::Translation(-eye) *
           Matrix4().SetRow(0, Cross(up, forward)).SetRow(1, up).SetRow(2, -forward).Transposed();
}

}  // namespace

MaterialStage::Object MaterialStage::Sphere(Float3 centre, float radius) {
    // The scale comes first, so that it does not move the centre.
    return {true, Matrix4::Scale(Float3(radius)) * Matrix4::Translation(centre)};
}

MaterialStage::Object MaterialStage::Wall(float z) {
    // The square reaches from -1 to 1, so this scale makes it fill the view exactly.
    return {false, Matrix4::Scale(Float3(kSize)) * Matrix4::Translation({0, 0, z})};
}

MaterialStage::MaterialStage() {
    request.gamma = 1;
    request.textureGamma = 2.2f;
    request.passMixer = {1, 1, 1, 1, 1, 1, 1, 1};
    request.requestBlock = {.exposure = 1,
                            .environmentGamma = 1,
                            .environmentTint = {1, 1, 1, 1},
                            .fogFalloff = FogFalloff::Linear};
    request.shadow = {.mapSize = kMapSize,
                      .samples = 6,
                      .blurRadius = 1,
                      .blurScale = 1,
                      .blurBias = 1,
                      .gamma = 1,
                      .depthBias = -0.3f,
                      .shadowDepth = 80,
                      .smoothSampling = true,
                      .jitter = 1};
    request.subsurface = {.samples = 8,
                          .scattering = 1,
                          .lightColorTint = 1,
                          .jitter = 1,
                          .intensity = 1,
                          .absorption = 1,
                          .falloff = 1,
                          .lightBlending = 1,
                          .depthBias = -0.3f};
    request.matteShadow = {.enabled = true, .opacity = 1, .tint = {0, 0, 0, 1}};
    material.shaderType = ShaderType::Standard;
    material.specular = 0;
    manager.shaderState.renderState = {.globalEnvironment = true,
                                       .ambientOcclusion = true,
                                       .rayTracedShadows = true,
                                       .shadowMaps = true};
    manager.shaderState.frameBufferSize = {kSize, kSize};
    manager.shaderState.modelColor = {1, 1, 1, 1};

    // A unit without a complete texture reads as black, so these maps get one white pixel each.
    for (const int unit :
         {kDiffuseUnit, kSpecularUnit, kOcclusionUnit, kEmissiveUnit, kReflectUnit}) {
        SetTexture(unit, Picture(1, 1, {1, 1, 1, 1}));
    }
    SetTexture(kNormalUnit, Picture(1, 1, {0, 0.5f, 0, 0.5f}));
    CreateMeshes();
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glEnable(GL_DEPTH_TEST);
    // Matches the corner order in AppendGrid.
    glFrontFace(GL_CW);
}

// Places the light at distance from the origin along toLight, whose length does not matter but
// must not be zero. The direction points to the light, except for a spot, where it is the way the
// light shines: for a spot towards (0, 0, -2), the direction is (0, 0, 1).
void MaterialStage::AddLight(LightKind kind, Float3 toLight, float distance) {
    toLight.Normalize();
    SceneLight light{.kind = kind,
                     .color = Float3(1),
                     .position = toLight * distance,
                     .direction = kind == LightKind::Spot ? -toLight : toLight,
                     .castsShadows = true,
                     .coneAngle = 60};
    // The matrices are computed from the light's own fields, so these have to be filled in first.
    light.view = light.ComputeShadowView();
    light.projection = light.ComputeShadowProjection(kMapSize, kMapSize);
    request.lights.push_back(light);
}

void MaterialStage::SetTexture(int unit, Picture picture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // The stage owns the texture from here on. One that is replaced on its unit stays alive until
    // the stage goes.
    bound_.push_back(textures.UploadRgbaFloat(picture.Data(), {picture.width, picture.height}));
    glBindTexture(GL_TEXTURE_2D, bound_.back().Name());
}

void MaterialStage::SetEnvironment(const Picture& picture) {
    SetTexture(kEnvironmentUnit, picture);
    // Nothing here binds the cube map afterwards, so its unit has to be active during the
    // conversion. At that point the last entry of bound_ is still the flat picture.
    glActiveTexture(GL_TEXTURE0 + kIblUnit);
    bound_.push_back(textures.EnvToCubeMap(bound_.back().Name()));
}

Picture MaterialStage::Render(const std::vector<Object>& objects, MaterialPass pass) {
    // Tests edit the fields directly, and without these flags the blocks from an earlier call
    // would be used again.
    material.changed = model.changed = true;
    manager.SetRenderStateBlock(request, environment);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    // Subsurface scattering reads the shadow maps too, even with shadows turned off.
    if (request.shadow.enabled || request.subsurface.enabled) RenderShadowMaps(objects);

    glActiveTexture(GL_TEXTURE0 + kScratchUnit);
    const GLTexture color = CreateTexture2D(GL_RGBA32F, kSize, kSize);
    const GLRenderbuffer depth = GLRenderbuffer::Create();
    glBindRenderbuffer(GL_RENDERBUFFER, depth.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
    // Takes the place of the shadow texture that the step above left as the depth attachment.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.Name());
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, color.Name(), 0);
    glViewport(0, 0, kSize, kSize);

    manager.SetPass(pass);
    // The eye stands at z = -kEyeDistance and looks along +z without perspective. A point at z = 0
    // goes to -kEyeDistance in eye space, and the projection makes that a depth of 0.5.
    request.camera.view = Matrix4::Translation({0, 0, kEyeDistance}) * Matrix4::Scale({1, 1, -1});
    request.camera.projection = Matrix4::Scale({1.0f / kSize, 1.0f / kSize, -0.5f / kEyeDistance});
    manager.SetTransformBlock(request.camera.view, request.camera.projection,
                              {0, 0, -kEyeDistance});
    Draw(objects);
    return ReadTexture(color.Name());
}

// Takes world coordinates, where the picture spans -kSize to kSize, so two units make a pixel and
// 0 is the middle. Both coordinates must stay below kSize, which would fall one pixel past the
// edge.
Rgba MaterialStage::At(const Picture& picture, float x, float y) {
    return picture.At(int(x + kSize) / 2, int(y + kSize) / 2);
}

void MaterialStage::CreateMeshes() {
    std::vector<Vertex> vertices;
    // The wall goes in first, as Draw expects its six vertices at the start of the buffer. Its
    // normal points at the eye.
    AppendGrid(vertices, 1, [](Float2 uv) {
        return Vertex{{2 * uv.x - 1, 2 * uv.y - 1, 0}, uv, {0, 0, -1}, {1, 0, 0, -1}};
    });
    AppendGrid(vertices, 48, [](Float2 uv) {
        const float around = uv.x * 2 * kPi, down = uv.y * kPi;
        // The sphere has radius 1, so the position is also the normal. The rows run from the pole
        // at -y to the one at +y, and the middle of the texture, (0.5, 0.5), lands on (0, 0, -1),
        // facing the eye.
        const Float3 p(-std::sin(down) * std::sin(around), -std::cos(down),
                       std::sin(down) * std::cos(around));
        return Vertex{p, uv, p, {-std::cos(around), 0, -std::sin(around), -1}};
    });
    vertexCount_ = int(vertices.size());

    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    glBufferData(GL_ARRAY_BUFFER, vertexCount_ * sizeof(Vertex), vertices.data(), GL_STATIC_DRAW);
    GLuint location = 0;
    size_t offset = 0;
    // The attributes start at bytes 0, 12, 20 and 32 of a vertex of 48.
    for (const int count : {3, 2, 3, 4}) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
        offset += count * sizeof(float);
    }
}

// Fills one layer for a parallel or spot light and six for a point light. The two arrays are
// counted apart: for a parallel, a point and a spot light, the maps use layers 0 and 1 and the
// cube uses layers 0 to 5. The arrays have room for the case that all lights are of one sort.
void MaterialStage::RenderShadowMaps(const std::vector<Object>& objects) {
    BindTexture(kShadowMapUnit, GL_TEXTURE_2D_ARRAY, shadowMaps_.Name());
    SetClampedSampling(GL_TEXTURE_2D_ARRAY, GL_NEAREST);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize,
                 GLsizei(request.lights.size()), 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    BindTexture(kShadowCubeUnit, GL_TEXTURE_2D_ARRAY, shadowCubes_.Name());
    SetClampedSampling(GL_TEXTURE_2D_ARRAY, GL_NEAREST);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize,
                 GLsizei(kCubeFaceCount * request.lights.size()), 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    BindTexture(kScratchUnit, GL_TEXTURE_CUBE_MAP, shadowCube_.Name());
    SetClampedSampling(GL_TEXTURE_CUBE_MAP, GL_NEAREST);
    for (int face = 0; face < kCubeFaceCount; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT24, kMapSize,
                     kMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    }

    glViewport(0, 0, kMapSize, kMapSize);
    int layer = 0;
    int cube = 0;
    for (const SceneLight& light : request.lights) {
        if (light.kind == LightKind::Point) {
            manager.SetPass(MaterialPass::CubeShadowMap);
            // Attaches the six faces together, so a single draw fills them with the six views set
            // below.
            glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowCube_.Name(), 0);
            for (int face = 0; face < 6; ++face) {
                manager.shaderState.cubeViewMatrix[face] = GetFaceView(light.position, face);
            }
        } else {
            manager.SetPass(MaterialPass::ShadowMap);
            glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowMaps_.Name(), 0,
                                      layer++);
        }
        manager.SetTransformBlock(light.view, light.projection, light.position);
        Draw(objects);
        if (light.kind == LightKind::Point) {
            // The next point light draws into the same cube, so its depths are copied out before
            // the loop goes on.
            CopyCubeDepthToLayers(shadowCube_.Name(), shadowCubes_.Name(), kCubeFaceCount * cube++,
                                  kMapSize);
            // The next light attaches its texture to whatever framebuffer is bound, which has to
            // be this one again after the copy.
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
        }
    }
}

void MaterialStage::Draw(const std::vector<Object>& objects) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(vertexArray_.Name());
    glBindBufferBase(GL_UNIFORM_BUFFER, kModelPropertiesBinding,
                     UploadModelPropertiesBlock(model, deletes_));
    glBindBufferBase(
        GL_UNIFORM_BUFFER, kMaterialPropertiesBinding,
        UploadMaterialPropertiesBlock(material, {request.gamma, request.textureGamma}, deletes_));
    // These flags are set before UseProgram, which has to pick the program that suits the
    // material.
    manager.materialPhysical = material.shaderType == ShaderType::Physical;
    manager.materialWireframe = material.wireframe.enabled;
    for (const Object& object : objects) {
        manager.ComputeModelTransformBlock(object.world, {});
        manager.UseProgram();
        // The sphere's vertices follow the six of the wall.
        glDrawArrays(GL_TRIANGLES, object.isSphere ? kSquareVertices : 0,
                     object.isSphere ? vertexCount_ - kSquareVertices : kSquareVertices);
    }
}

}  // namespace voxtrel::test
