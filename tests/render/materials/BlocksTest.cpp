/*
 * Checks how render requests, materials and models are turned into the records that shaders read
 * as uniform blocks. Most tests build a record on the CPU and compare its fields. The last one
 * uploads a material's block, reads it back from GL and follows its buffer until the deferred
 * delete list is flushed.
 */
#include "foundation/records/RenderRequest.h"
#include "foundation/scene/SceneModel.h"
#include "render/fixture/GLTest.h"
#include "render/materials/FrameBlocks.h"
#include "render/materials/PropertyBlocks.h"

namespace voxtrel::test {
namespace {

TEST(FrameBlocks, KeepsEightLightsAndAllAmbientOnes) {
    RenderRequest request;
    request.lights.assign(9, {.kind = LightKind::Parallel, .castsShadows = true});
    request.lights[1] = {.kind = LightKind::Spot, .coneAngle = 90};
    request.lights.push_back({.color = Float3(0.25f)});
    request.lights.push_back({.color = {0.5f, 0, 0}});
    // With neither shadows nor subsurface scattering enabled there are no shadow maps to index,
    // even for a light that casts shadows. Subsurface alone is enough to bring the ids back.
    EXPECT_EQ(BuildLightsBlock(request).lights[0].shadowId, -1);

    request.subsurface.enabled = true;
    const LightsBlock block = BuildLightsBlock(request);
    EXPECT_EQ(block.numLights, 8);
    // The colours add up, 0.25 + 0.5 = 0.75 in red, and the last component counts the lights. They
    // come after nine others and still are not cut off.
    EXPECT_EQ(block.ambientLights, Float4(0.75f, 0.25f, 0.25f, 2));
    // The cosine is that of half the cone: 45 degrees for a cone of 90.
    EXPECT_FLOAT_EQ(block.lights[1].cosCone, 0.70710677f);
    EXPECT_EQ(block.lights[1].shadowId, -1);
    // Ids number the casters, not the lights. Light 1 casts none and is skipped, so light 2 has id
    // 1 and light 7 has id 6.
    EXPECT_EQ(block.lights[7].shadowId, 6);
}

TEST(FrameBlocks, TamesExtremeSettings) {
    RenderRequest request;
    request.requestBlock.fogStart = 100;
    request.requestBlock.fogEnd = 100.05f;
    request.supersampling = 3;
    request.shadow = {.enabled = true, .samples = 64};
    request.subsurface = {.enabled = true, .samples = 128};
    request.lights.assign(2, {.kind = LightKind::Spot, .castsShadows = true});
    RenderProperties block = BuildRenderProperties(request, {});
    // The fog spans about 0.05, which would give 20; the span is held to at least 0.1.
    EXPECT_FLOAT_EQ(block.fog.invDistance, 10);
    EXPECT_TRUE(std::isfinite(block.outputProperties.depthInvRange));
    EXPECT_EQ(block.lineWidthMultiplicator, 8);
    EXPECT_EQ(block.shadow.softSamples, 64);

    // Two lights keep their 64 samples, as 2 * (2 * 64^2 + 128^2) = 49152 stays under the bound.
    // Eight would need 196608, so the counts must come down.
    request.lights.resize(8, request.lights[0]);
    block = BuildRenderProperties(request, {});
    EXPECT_LT(
        8 * (2 * std::pow(block.shadow.softSamples, 2) + std::pow(block.subSurface.samples, 2)),
        65535);
}

TEST(PropertyBlocks, ChannelSlidersFollowTheirCurves) {
    const struct {
        float setting, middle, contrast, saturation, brightness, gamma;
    } cases[] = {
        {0, 0.5f, 0, 1, 1, 1},
        {0.5f, 0.25f, 2, 2, 2, 0.5f},
        {0.8f, 0.75f, 6.0629f, 6.0629f, 2.6f, 3.5f},
        {-0.25f, 0.5f, -0.25f, 0.75f, 0.75f, 1},
    };
    for (const auto& c : cases) {
        MaterialSettings material;
        material.channels.fill({.gamma = 1,
                                .contrast = c.setting,
                                .saturation = c.setting,
                                .brightness = c.setting,
                                .inputLevels = {.middle = c.middle}});
        const auto channels = BuildMaterialProperties(material, {2.2f, 4.4f}).channels;
        EXPECT_NEAR(channels[0].contrast, c.contrast, 1e-3f);
        EXPECT_NEAR(channels[0].saturation, c.saturation, 1e-3f);
        EXPECT_FLOAT_EQ(channels[0].brightness, c.brightness);
        // Diffuse is also multiplied by the ratio of the two gammas, 4.4 / 2.2 = 2. Specular
        // follows its middle level alone, and the normal map stays at 1 whatever the setting.
        EXPECT_FLOAT_EQ(channels[int(ChannelId::Diffuse)].gamma, 2 * c.gamma);
        EXPECT_FLOAT_EQ(channels[int(ChannelId::Specular)].gamma, c.gamma);
        EXPECT_FLOAT_EQ(channels[int(ChannelId::NormalBump)].gamma, 1);
    }
}

TEST(PropertyBlocks, AModelTakesItsMirrorFromItsFolder) {
    SceneModel folder(SourceType::GroupFolder), model(SourceType::Parametric);
    folder.reflectMode = ReflectMode::Spherical;
    folder.mirrorClip = MirrorClip::BelowPlane;
    folder.reflectOffset = {1, 2, 3};
    folder.disableEnvironment = true;
    model.parent = &folder;
    const auto inherited = BuildModelProperties(model).dynamicReflection;
    EXPECT_EQ(inherited.clipMirror, 2);
    // The height changes its sign on the way into the block.
    EXPECT_EQ(inherited.offset, Float4(1, -2, 3, 1));
    EXPECT_FALSE(inherited.disableEnvironment);

    // A reflect mode of the model's own takes the place of the folder's mirror.
    model.reflectMode = ReflectMode::Environment;
    EXPECT_EQ(BuildModelProperties(model).dynamicReflection.clipMirror, 0);
}

using PropertyUploadTest = GLTest;

TEST_F(PropertyUploadTest, UploadsOnlyWhatIsStaleAndLeavesTheBufferToTheList) {
    const auto deletes = std::make_shared<DeferredDeleteList>();
    auto material = std::make_unique<SceneMaterial>();
    GLuint buffer = 0;
    // Returns the opacity that the buffer holds after the call, which differs from the one just
    // set when the upload was skipped.
    const auto uploadOpacity = [&](float opacity, float gamma) {
        material->forceOpacity = opacity;
        buffer = UploadMaterialPropertiesBlock(*material, {gamma, 2.2f}, deletes);
        MaterialProperties block;
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glGetBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
        return block.opacity;
    };
    EXPECT_EQ(uploadOpacity(0.1f, 1), 0.1f);
    // Neither the gamma nor the changed flag differs, so the old value stays in the buffer.
    EXPECT_EQ(uploadOpacity(0.2f, 1), 0.1f);
    EXPECT_EQ(uploadOpacity(0.3f, 2), 0.3f);
    material->changed = true;
    EXPECT_EQ(uploadOpacity(0.4f, 2), 0.4f);

    // Destroying the material just queues the buffer's name; the GL call happens at the flush.
    material.reset();
    EXPECT_TRUE(glIsBuffer(buffer));
    deletes->Flush(glDeleteBuffers);
    EXPECT_FALSE(glIsBuffer(buffer));
}

}  // namespace
}  // namespace voxtrel::test
