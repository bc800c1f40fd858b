/*
 * Renders small scenes through the effect into a float picture and checks both the pixels and the
 * lifetime of the models behind them. The fixture starts OpenGL and the effect and fixes camera,
 * lights and linear colour; Render then takes one or more instances through a whole sample, from
 * output buffer and particles to the finished picture. The tests compare such pictures, or ask
 * afterwards which model ids the instances hold. Two plain tests do without the fixture: one runs
 * the effect with no OpenGL, the other checks driver strings.
 */
#include "host/effect/Voxtrel.h"

#include <gmock/gmock.h>

#include "foundation/images/PngFile.h"
#include "host/effect/LegacyDriver.h"
#include "render/fixture/GLTest.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

constexpr int kSize = 400;
constexpr Float3 kEye{0, 0, -1000};

/// A primitive in one group of the instance, which gets one particle of size 1.
SceneModel& AddPrimitive(InstanceRenderState& instance, int group, ParametricKind kind) {
    // The local pointer ends with this function, so the returned reference stays valid only while
    // the scene holds the model; clearing the scene ends it.
    const auto model = std::make_shared<SceneModel>(SourceType::Parametric);
    instance.settings.scene->AttachModel(nullptr, model);
    model->parametric.kind = kind;
    model->normalizeSize = true;
    // Clears the default groups first, so that the model stands in the given group alone.
    model->renderGroups = {};
    model->renderGroups[group] = true;
    instance.settings.groups[group].enabled = true;
    instance.settings.groups[group].particleCount = 1;
    return *model;
}

/// The camera looks along z, and sees one unit of the plane z = 0 in each pixel.
class VoxtrelTest : public testing::Test {
protected:
    // InitGL has to come before Init, which fails without OpenGL, as the test
    // DoesNothingWithoutOpenGL shows.
    VoxtrelTest() {
        effect.renderer.InitGL();
        EXPECT_TRUE(effect.Init());

        request.camera.view = Matrix4::Translation(-kEye) * Matrix4::Scale({1, 1, -1});
        // The plane z = 0 lies 1000 before the eye, so atan(200 / 1000) is half the angle of view:
        // 400 units span the 400 pixels.
        request.camera.projection.SetPerspective(std::atan(kSize / 2 / -kEye.z), 1, 10, 10000);
        request.camera.eyePosition = kEye;
        request.outputPass = OutputPass::Composite;
        request.gamma = request.textureGamma = request.requestBlock.environmentGamma = 1;
        request.supersampling = request.multisampleCount = 1;
        request.passMixer = {.diffuse = 1, .specular = 1, .ambientLighting = 1};
        request.lights = {
            {.kind = LightKind::Ambient, .color = Float3(0.2f)},
            {.kind = LightKind::Point, .color = Float3(1), .position = {-500, -500, -900}}};
    }

    /// One sample of the instances together, alpha first.
    Picture Render(const std::vector<InstanceRenderState*>& instances) {
        // The buffer description points into this picture, with rows of kSize pixels and no
        // padding. Picture and description must both live until EndRender is through.
        Picture picture(kSize, kSize);
        const OutputBufferDesc buffer{kSize, kSize, sizeof(float), kSize * sizeof(Rgba),
                                      picture.Data()};
        effect.renderer.output = {.buffer = &buffer, .frameWidth = kSize, .frameHeight = kSize};
        effect.renderer.SetFrameSettings(request);
        EXPECT_EQ(effect.renderer.SetupRender(), SetupResult::Ready);
        // Each instance needs its particles before SetRender registers it, here under its index as
        // id. Only then does one Render call draw them all together.
        for (size_t i = 0; i < instances.size(); ++i) {
            EXPECT_TRUE(effect.BuildParticles(*instances[i], kEye));
            effect.SetRender(int64_t(i), *instances[i], kEye);
        }
        EXPECT_TRUE(effect.Render(request, 1));
        EXPECT_EQ(effect.EndRender(), EndResult::Done);
        return picture;
    }

    // Tells whether the effect still has the model, by attaching a throwaway instance to the id.
    // That instance is released again at once, so the question leaves no holder behind.
    bool Exists(uint64_t modelId) {
        InstanceRenderState other;
        effect.AttachInstanceModel(other, modelId);
        const bool attached = !other.modelReferences.empty();
        effect.ReleaseInstance(other);
        return attached;
    }

    // C++ destroys members in reverse order, so the effect outlives the instances that refer to
    // its models, and the error watch below goes first, while the effect still exists.
    Voxtrel effect;
    RenderRequest request;
    InstanceRenderState first, second;
    GLErrorWatch errors;
};

TEST_F(VoxtrelTest, DrawsTheGroupsOfSeveralInstancesIntoOnePicture) {
    constexpr ReplicatorShape kShapes[] = {ReplicatorShape::Grid3D, ReplicatorShape::Plane,
                                           ReplicatorShape::Sphere, ReplicatorShape::Ring,
                                           ReplicatorShape::Object3D};
    // The last group replicates over a 3D object, so it needs an emitter beside its visible model;
    // this torus is in group 4 for that.
    AddPrimitive(first, 4, ParametricKind::Torus).emitterRole = EmitterRole::Emitter;
    for (int g = 0; g < kGroupCount; ++g) {
        AddPrimitive(first, g, g % 2 ? ParametricKind::Cone : ParametricKind::Box);
        GroupSettings& group = first.settings.groups[g];
        group.replicatorShape = kShapes[g];
        // Integer division puts the groups in rows of three: group 0 goes to (-130, -65) and group
        // 4 to (0, 65). The place at (130, 65) stays free for the sphere of the second instance.
        group.position = Float3{g % 3 - 1.0f, g / 3 - 0.5f, 0} * 130;
        group.shapeRotation = Quaternion::FromEuler({0.9f, 0.3f, 0});
        group.shapeScale = g < 2 ? 3 : 2;
        group.particleSize = 0.12f;
        // Replaces the single particle that AddPrimitive has set, so it has to follow that call.
        group.particleCount = g == 2 ? 200 : 25;
        group.gridCount = {4, 4, 4};
        group.objectPercentage = 1;
    }
    AddPrimitive(second, 0, ParametricKind::Sphere);
    second.settings.groups[0].position = {130, 65, 0};

    const Picture picture = Render({&first, &second});
    FloatImage image(kSize, kSize);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // Turns alpha first into alpha last: value 0 of a pixel takes channel 1, and value 3 takes
        // channel 0.
        image.pixels[i] = picture.pixels[i / 4][(i + 1) % 4];
    }
    EXPECT_TRUE(SavePng(PicturePath("replicator_shapes.png"), image));

    // Something stands in each of the six places, and the sphere has the size of a particle.
    std::array<float, 6> coverage{};
    // Sums alpha over three columns and two rows. Pixel (300, 250), for instance, falls in column
    // 2 of row 1, which is entry 5.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            coverage[y * 2 / kSize * 3 + x * 3 / kSize] += picture.At(x, y)[0];
    }
    EXPECT_THAT(coverage, testing::Each(testing::Gt(200)));
    // The sphere covers a disc 50 pixels wide, about 1963 pixels in all; the tolerance of 50
    // allows for its jagged edge.
    EXPECT_THAT(coverage, testing::Contains(testing::FloatNear(kPi * 25 * 25, 50)));
    // A second sample of the same instances must match in every bit, so nothing of the first may
    // leak into it.
    EXPECT_EQ(Render({&first, &second}).pixels, picture.pixels);
}

TEST_F(VoxtrelTest, KeepsAModelUntilTheLastInstanceDropsIt) {
    AddPrimitive(first, 0, ParametricKind::Box);
    // The other path must not matter: two boxes of equal shape share one model, whatever they are
    // called.
    AddPrimitive(second, 0, ParametricKind::Box).path = "Another Box";
    Render({&first, &second});
    const std::vector<uint64_t> ids = Voxtrel::GetInstanceModelIds(first);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(Voxtrel::GetInstanceModelIds(second), ids);

    // An instance drops a model only when its particles are built again, hence the new sample
    // after the scene is cleared. The second instance still holds the box.
    first.settings.scene->Clear();
    Render({&first});
    EXPECT_TRUE(first.modelReferences.empty());
    EXPECT_TRUE(Exists(ids[0]));

    // It outlasts the saving of its last holder, but not the next sample.
    effect.ReleaseInstance(second);
    EXPECT_TRUE(Exists(ids[0]));
    Render({&first});
    EXPECT_FALSE(Exists(ids[0]));
}

TEST_F(VoxtrelTest, ExtrudesAnEmitterFromTheInstancesOwnOutlineOnce) {
    AddPrimitive(first, 0, ParametricKind::Box);
    const auto emitter = std::make_shared<SceneModel>(SourceType::LayerExtrusion);
    emitter->emitterRole = EmitterRole::Emitter;
    // Picks pathLayers[0] of the instance, which is filled below with a closed triangle.
    emitter->extrusion.customPath = 0;
    first.settings.scene->AttachModel(nullptr, emitter);
    first.pathLayers[0].contours = {{{{0, 0}}, {{100, 0}}, {{0, 100}}}};
    first.compSize = {kSize, kSize};
    first.compPixelAspect = 1;
    first.settings.groups[0].replicatorShape = ReplicatorShape::Object3D;
    first.settings.groups[0].objectPercentage = 1;

    Render({&first});
    // The group asks for one particle, yet the emitter decides the number. A triangle with a front
    // and a back has six corners.
    EXPECT_GE(first.particles[0].size(), 6);
    const std::vector<uint64_t> ids = Voxtrel::GetInstanceModelIds(first);
    // One id is the box, the other the extruded emitter. Equal ids after the next sample show that
    // the outline was not extruded into a new model.
    EXPECT_EQ(ids.size(), 2);
    Render({&first});
    EXPECT_EQ(Voxtrel::GetInstanceModelIds(first), ids);
}

TEST(Voxtrel, DoesNothingWithoutOpenGL) {
    // Both kinds of process have to get through the whole cycle of calls when OpenGL is absent, so
    // a failed Init must not turn later calls into errors.
    for (const bool isRenderEngine : {true, false}) {
        Voxtrel effect;
        effect.isRenderEngine = isRenderEngine;
        EXPECT_FALSE(effect.Init());
        EXPECT_TRUE(effect.HasGLFailed());

        InstanceRenderState instance;
        AddPrimitive(instance, 0, ParametricKind::Box);
        EXPECT_TRUE(effect.BuildParticles(instance, kEye));
        effect.SetRender(0, instance, kEye);
        EXPECT_TRUE(effect.Render({}, 1));  // Draws nothing, and is no failure.
        EXPECT_TRUE(instance.modelReferences.empty());
        // Here the release comes after the shutdown, so that order has to work too, with an
        // instance that holds no models.
        effect.Shutdown();
        effect.ReleaseInstance(instance);
    }
}

// The limit lies between the two full version strings. The vendor is matched in either spelling,
// an empty version counts as old, and another vendor is let through however low its number.
TEST(LegacyDriver, IsAnAtiDriverBelowTheFirstSoundOne) {
    EXPECT_TRUE(
        IsOldAtiDriver("ATI Technologies Inc.", "4.2.11631 Core Profile Context 8.961.0.0"));
    EXPECT_TRUE(IsOldAtiDriver("Ati Technologies Inc.", ""));
    EXPECT_FALSE(IsOldAtiDriver("ATI Technologies Inc.", "4.2.11733 Core Profile Context 8.97"));
    EXPECT_FALSE(IsOldAtiDriver("Mesa", "4.5 (Core Profile) Mesa 7.0"));
}

}  // namespace
}  // namespace voxtrel::test
