/*
 * Renders spheres and walls with the material programs and compares chosen pixels with values
 * worked out from the lights, geometry and material. The tests change the fixture's request,
 * material, model, manager and environment, call Render, and read the picture back through At in
 * scene units. Settings last from one Render to the next within a test, so later steps build on
 * earlier ones and loops must reset what they add. GoogleTest constructs a new fixture for each
 * test, so these settings don't carry over. Pixel centres lie at odd coordinates, since a pixel
 * spans two units and the origin falls between pixels.
 */
#include "render/materials/MaterialStage.h"

#include "render/gl/GLTextures.h"

namespace voxtrel::test {
namespace {

// Used as a direction toward the light: the camera looks along +z, so a light placed this way
// meets a wall head-on.
constexpr Float3 kFromCamera(0, 0, -1);

Rgba Grey(float value, float alpha = 1) {
    return {value, value, value, alpha};
}

/// Red above the horizon; below it green behind the camera and blue in front.
Picture MakeEnvironment() {
    Picture picture(64, 32, {1, 0, 0, 1});
    // Red stops at row 12, four rows short of the middle, so that a level view direction lands
    // clearly in the lower colours and not on their border.
    for (int y = 12; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            picture.At(x, y) = x >= 16 && x < 48 ? Rgba{0, 0, 1, 1} : Rgba{0, 1, 0, 1};
        }
    }
    return picture;
}

using ShadingTest = MaterialStage;

TEST_F(ShadingTest, AMatteSphereFollowsTheCosineLawHoweverItIsTurned) {
    const Float3 toLight = Normalized(Float3(1, -1, -1));
    AddLight(LightKind::Parallel, toLight);
    // The three bits of the variant switch the flip, two-sided lighting and smoothing
    // independently. None of them may change the expected brightness.
    for (int variant = 0; variant < 8; ++variant) {
        model.flip[0] = variant & 1;
        material.twoSidedLighting = variant & 2;
        material.smoothing = variant & 4 ? 0 : 1;
        const Picture picture = Render({Sphere({}, 100)});
        for (const Float2 p : {Float2(1, 1), Float2(61, -41), Float2(-41, 11), Float2(-61, 61)}) {
            // Rebuilds the normal of the visible half of the sphere from x and y; z is negative
            // because that half faces the camera. For (1, 1) the cosine is about 0.58, while for
            // (-61, 61) it is about -0.41 and is clamped to 0. Without smoothing the tolerance is
            // wider, as a flat facet only approximates the sphere's normal.
            const Float3 normal = Float3(p.x, p.y, -std::sqrt(10000 - Dot(p, p))) / 100.0f;
            EXPECT_TRUE(IsNear(At(picture, p.x, p.y), Grey(std::max(0.0f, Dot(normal, toLight))),
                               variant & 4 ? 0.06f : 0.01f))
                << variant;
        }
    }
}

TEST_F(ShadingTest, ASpotFallsOffAndLightsNothingOutsideItsCone) {
    AddLight(LightKind::Spot, kFromCamera, 100);
    request.lightFalloff = 10;
    EXPECT_NEAR(At(Render({Wall()}), 1, 1)[0], 1 / 2.05f, 0.005f);

    // The light stays 100 in front of the wall but now points sideways at 45 degrees, so its axis
    // meets the wall near x = 100. The point straight below it falls outside the cone, and must
    // lose the highlight as well as the diffuse light.
    request.lights[0].direction = Normalized(Float3(1, 0, 1));
    material.specular = 1;
    const Picture picture = Render({Wall()});
    EXPECT_TRUE(IsNear(At(picture, 1, 1), Grey(0)));
    EXPECT_GT(At(picture, 101, 1)[0], 0.1f);
}

TEST_F(ShadingTest, EveryKindOfLightCastsAShadowWhereGeometrySays) {
    request.shadow.enabled = true;
    const std::vector scene = {Wall(), Sphere({-40, -30, -100}, 25)};
    for (const LightKind kind : {LightKind::Parallel, LightKind::Point, LightKind::Spot}) {
        // AddLight appends, so the previous kind has to be removed for its shadow not to be mixed
        // in.
        request.lights.clear();
        AddLight(kind, {-80, -60, -100}, 700);
        const Picture picture = Render(scene, MaterialPass::Shadows);
        // Parallel light moves the sphere's centre by (80, 60, 100) to (40, 30) on the wall. From
        // a light 700 away the rays spread, and the centre lands near (50, 38). The point (45, 35)
        // is inside the shadow in both cases.
        EXPECT_TRUE(IsNear(At(picture, 45, 35), Grey(0))) << int(kind);
        // The last point, (-51, -39), is on the sphere itself, on the side turned to the light, so
        // it also shows that the sphere doesn't shadow itself there.
        for (const Float2 lit : {Float2(45, -35), Float2(-100, 90), Float2(-51, -39)}) {
            EXPECT_TRUE(IsNear(At(picture, lit.x, lit.y), Grey(1))) << int(kind) << " " << lit.x;
        }
    }
}

TEST_F(ShadingTest, APointLightTakesNoLayerFromTheLightsAfterIt) {
    request.shadow.enabled = true;
    AddLight(LightKind::Point, kFromCamera, 700);
    AddLight(LightKind::Parallel, {-80, 0, -100});
    AddLight(LightKind::Parallel, {80, 0, -100});
    const Picture picture = Render({Wall(), Sphere({0, 0, -100}, 25)}, MaterialPass::Shadows);
    // Each parallel light throws the sphere's shadow to the opposite side, at x = 80 or x = -80,
    // while the point light's shadow stays around the centre. Each tested point therefore misses
    // one light of three, which leaves 2/3.
    for (const float x : {-80, 80}) EXPECT_TRUE(IsNear(At(picture, x, 0), Grey(2 / 3.0f)));
}

TEST_F(ShadingTest, DiffusionWidensThePenumbra) {
    request.shadow.enabled = true;
    AddLight(LightKind::Spot, {-80, 0, -100}, 700);
    // Counts the half-lit pixels under the current request. It renders anew at each call, so the
    // hard count has to be taken before the diffusion is set.
    const auto countPenumbra = [&] {
        const Picture picture = Render({Wall(), Sphere({-60, 0, -100}, 40)}, MaterialPass::Shadows);
        return std::ranges::count_if(picture.pixels,
                                     [](Rgba p) { return p[0] > 0.1f && p[0] < 0.9f; });
    };
    const auto hard = countPenumbra();
    request.lights[0].shadowDiffusion = 100;
    EXPECT_GT(countPenumbra(), 3 * hard);
}

TEST_F(ShadingTest, AMatteShowsOnlyItsShadow) {
    request.shadow.enabled = true;
    AddLight(LightKind::Parallel, {-80, 0, -100});
    material.matteShadow = true;
    request.matteShadow = {.enabled = true, .opacity = 0.5f, .tint = {1, 0, 0, 1}};
    const Picture picture = Render({Wall(), Sphere({-40, 0, -100}, 25)});
    // One fully blocked light gives a shadow of 1 x 0.5 = 0.5, which becomes the alpha; red is 0.5
    // x 0.5 = 0.25. A point outside the shadow stays wholly empty, alpha included.
    EXPECT_TRUE(IsNear(At(picture, 40, 0), {0.25f, 0, 0, 0.5f}));
    EXPECT_TRUE(IsNear(At(picture, 40, 90), {}));

    // Each light thins the shadows gathered before it: shadow (1 x 0.5 + 1) x 0.5 / 2 = 0.375, and
    // the colour is the tint times the shadow times the opacity.
    AddLight(LightKind::Parallel, {-80, 0, -100});
    const Picture twice = Render({Wall(), Sphere({-40, 0, -100}, 25)});
    EXPECT_TRUE(IsNear(At(twice, 40, 0), {0.140625f, 0, 0, 0.375f}));
}

TEST_F(ShadingTest, LightScattersThroughAThinBody) {
    request.subsurface.enabled = true;
    // The light stands behind the sphere, so the side seen is dark unless light passes through.
    // Enabling scattering in the request alone isn't enough; the material has to enable it too.
    AddLight(LightKind::Parallel, {0.1f, 0, 1});
    EXPECT_TRUE(IsNear(At(Render({Sphere({}, 30)}), 0, 0), Grey(0)));
    material.subsurface = {.enabled = true, .color = {255, 0, 0}};
    const Rgba thin = At(Render({Sphere({}, 30)}), 0, 0);
    EXPECT_GT(thin[0], 0.3f);
    EXPECT_EQ(thin[1], 0);
    // Four times the radius means a longer way through the body, so much less light may arrive.
    // The pass isolates the scattered term.
    EXPECT_LT(At(Render({Sphere({}, 120)}, MaterialPass::SubSurface), 0, 0)[0], thin[0] / 4);
}

TEST_F(ShadingTest, BothKindsOfMaterialReflectAndRefractTheEnvironment) {
    SetEnvironment(MakeEnvironment());
    for (const ShaderType type : {ShaderType::Standard, ShaderType::Physical}) {
        material.shaderType = type;
        // The two shader types read their strengths from different fields. Setting both lets one
        // loop body serve either type.
        material.reflection.intensity = material.physical.reflectivity = 1;
        material.refraction.intensity = material.physical.refraction = 0;
        const Picture chrome = Render({Sphere({}, 100)});
        // At the centre the view ray is thrown straight back, into the green. At y = -70 the
        // normal leans about 45 degrees, so the ray goes almost straight up, into the red. At y =
        // 85 it goes on forward and down, into the blue.
        EXPECT_TRUE(IsNear(At(chrome, 0, 0), {0, 1, 0, 1}, 0.02f));
        EXPECT_TRUE(IsNear(At(chrome, 0, -70), {1, 0, 0, 1}, 0.02f));
        EXPECT_TRUE(IsNear(At(chrome, 0, 85), {0, 0, 1, 1}, 0.02f));
        // Half the width of the environment is half a turn, which puts blue where green was. The
        // offset is cleared afterwards, or the second shader type would start with it.
        environment.uv.offset.x = 0.5f;
        EXPECT_TRUE(IsNear(At(Render({Sphere({}, 100)}), 0, 0), {0, 0, 1, 1}, 0.02f));
        environment.uv = {};

        material.reflection.intensity = material.physical.reflectivity = 0;
        material.refraction.intensity = material.physical.refraction = 1;
        // A ray through the middle of the sphere isn't bent, so it goes on to the blue in front.
        EXPECT_TRUE(IsNear(At(Render({Sphere({}, 100)}), 0, 0), {0, 0, 1, 1}, 0.02f));
    }
}

TEST_F(ShadingTest, TheTermsAddUpToTheComposite) {
    SetEnvironment(MakeEnvironment());
    AddLight(LightKind::Point, {1, -1, -2});
    material.specular = 1;
    material.reflection.intensity = material.physical.reflectivity = 0.3f;
    material.physical.refraction = 0.4f;
    material.physical.glossiness = 0.6f;
    // Additive blending keeps the composite a plain sum. A blend that weakened the other terms
    // would leave a remainder after the subtraction.
    material.refraction = {.intensity = 0.4f, .blend = ReflectionBlend::Add};
    material.reflection.blend = ReflectionBlend::Add;
    material.illumination.intensity = 0.2f;
    manager.shaderState.modelColor = {1, 0.5f, 0.25f, 1};
    for (const ShaderType type : {ShaderType::Standard, ShaderType::Physical}) {
        material.shaderType = type;
        Picture rest = Render({Sphere({}, 100)});
        for (const MaterialPass pass :
             {MaterialPass::Diffuse, MaterialPass::Specular, MaterialPass::Reflection,
              MaterialPass::Refraction, MaterialPass::Illumination}) {
            const Picture term = Render({Sphere({}, 100)}, pass);
            // Guards against a term that is merely black, which would subtract without notice. The
            // point lies where the normal is about halfway between the light and the camera, so
            // the highlight is strong there too.
            EXPECT_NE(At(term, 21, -21), Grey(0)) << int(pass);
            for (size_t i = 0; i < rest.pixels.size() * 4; ++i) {
                rest.pixels[i / 4][i % 4] -= term.pixels[i / 4][i % 4];
            }
        }
        // Only colour has to cancel out. Alpha isn't a sum of terms, so it is replaced by 0 before
        // the comparison.
        for (const Rgba& p : rest.pixels)
            ASSERT_TRUE(IsNear({p[0], p[1], p[2], 0}, {})) << int(type);
    }
}

TEST_F(ShadingTest, AMirrorPictureLiesOverTheEnvironment) {
    SetTexture(kEnvironmentUnit, Picture(2, 2, {0, 1, 0, 1}));
    Picture mirror(8, 1);
    // Fills the left half with half-covering red whose colour is already multiplied by its alpha.
    // Over green this gives (0.5, 0, 0) + 0.5 x (0, 1, 0) = (0.5, 0.5, 0).
    std::fill_n(mirror.pixels.begin(), 4, Rgba{0.5f, 0, 0, 0.5f});
    SetTexture(kDynamicReflectUnit, mirror);
    manager.shaderState.renderState.dynamicReflection = 1;
    // Brings the wall's coordinates, -128 to 128, into -1 to 1, so x = -64 falls in the red half
    // of the mirror picture and x = 64 in the empty one.
    manager.shaderState.dynamicPlaneMatrix = Matrix4::Scale(Float3(1.0f / kSize));
    material.reflection.intensity = 1;
    model.mirrorClip = MirrorClip::AbovePlane;
    const Picture picture = Render({Wall()});
    EXPECT_TRUE(IsNear(At(picture, -64, 30), {0.5f, 0.5f, 0, 1}));
    EXPECT_TRUE(IsNear(At(picture, 64, 30), {0, 1, 0, 1}));
    // Since y points down, y = -30 is above the plane, where the mirror picture is cut away and
    // the environment shows alone.
    EXPECT_TRUE(IsNear(At(picture, -64, -30), {0, 1, 0, 1}));
}

TEST_F(ShadingTest, ACubeOfTheSceneShowsOnAReflectingMatte) {
    const GLTexture cube = GLTexture::Create();
    // The texture has to be bound before its sampling and faces are set, because those calls act
    // on the bound texture.
    BindTexture(kDynamicReflectCubeUnit, GL_TEXTURE_CUBE_MAP, cube.Name());
    SetClampedSampling(GL_TEXTURE_CUBE_MAP, GL_NEAREST);
    for (int face = 0; face < 6; ++face) {
        // The +Y face holds what is above, which is -y.
        const Rgba color = face == 2 ? Rgba{1, 0, 0, 1} : Rgba{};
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA16F, 1, 1, 0, GL_RGBA,
                     GL_FLOAT, color.data());
    }
    // The value 2 selects the cube; the flat mirror picture is tested with 1.
    manager.shaderState.renderState.dynamicReflection = 2;
    material.reflection.intensity = material.physical.reflectivity = 1;
    material.matteReflection = true;
    for (const ShaderType type : {ShaderType::Standard, ShaderType::Physical}) {
        material.shaderType = type;
        const Picture picture = Render({Sphere({}, 100)});
        EXPECT_TRUE(IsNear(At(picture, 0, -70), {1, 0, 0, 1}));
        EXPECT_TRUE(IsNear(At(picture, 0, 70), {}));
        EXPECT_TRUE(IsNear(At(Render({Sphere({}, 100)}, MaterialPass::DynamicReflection), 0, -70),
                           {1, 0, 0, 1}));
    }
}

TEST_F(ShadingTest, InAMirrorTheFarSideIsClippedAndBrightnessIsCoverage) {
    request.lights = {{.color = Float3(0.25f)}};
    // With a gamma of 2 the light of 0.25 becomes its square root, 0.5, and this brightness is
    // also expected as the alpha.
    request.gamma = 2;
    manager.shaderState.renderState.clipPlane = manager.shaderState.renderState.blendOpacity = true;
    // Keeps points where x - 20 is positive: x = 10 is cut off and x = 30 stays.
    manager.shaderState.clipPlane = {1, 0, 0, -20};
    const Picture picture = Render({Wall()});
    EXPECT_TRUE(IsNear(At(picture, 10, 0), {}));
    EXPECT_TRUE(IsNear(At(picture, 30, 0), Grey(0.5f, 0.5f)));
}

TEST_F(ShadingTest, ATracedShadowComesFromTheSurfaceAtTheSameDistance) {
    request.shadow.enabled = request.shadow.rayTraced = true;
    AddLight(LightKind::Parallel, kFromCamera);
    const GLTexture traced = GLTexture::Create();
    BindTexture(kShadowRayUnit, GL_TEXTURE_2D_ARRAY, traced.Name());
    SetClampedSampling(GL_TEXTURE_2D_ARRAY, GL_LINEAR);
    // Each pixel holds two pairs of light and distance: 0.25 at 5000 and 0.75 at 5200. The walls
    // lie at 5000, 5100 and 5200, so the middle one must get the mean, 0.5.
    const Picture surfaces(kSize, kSize, {0.25f, kEyeDistance, 0.75f, kEyeDistance + 200});
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA32F, kSize, kSize, 1, 0, GL_RGBA, GL_FLOAT,
                 surfaces.Data());
    for (const auto& [z, light] :
         {std::pair(0, 0.25f), std::pair(100, 0.5f), std::pair(200, 0.75f)}) {
        EXPECT_TRUE(IsNear(At(Render({Wall(z)}, MaterialPass::Lighting), 0, 0), Grey(light)));
    }
}

TEST_F(ShadingTest, FogFollowsItsFalloff) {
    request.requestBlock.fogColor = {1, 1, 1, 1};
    // The wall is 100 into a fog 400 deep, a share of 0.25. Exponential expects its square,
    // 0.0625, and taper the square of the remainder, 0.75 x 0.75 = 0.5625. No light is added, so
    // the pixel shows the fog alone.
    request.requestBlock.fogStart = kEyeDistance - 100;
    request.requestBlock.fogEnd = kEyeDistance + 300;
    for (const auto& [falloff, expected] :
         {std::pair(FogFalloff::Linear, 0.25f), std::pair(FogFalloff::Exponential, 0.0625f),
          std::pair(FogFalloff::Taper, 0.5625f)}) {
        request.requestBlock.fogFalloff = falloff;
        EXPECT_TRUE(IsNear(At(Render({Wall()}), 0, 0), Grey(expected)));
    }
}

TEST_F(ShadingTest, OcclusionDarkensTowardItsColour) {
    request.lights = {{.color = Float3(1)}};
    request.ambientOcclusion = {
        .color = {1, 0, 0, 1}, .colorMode = OcclusionColorMode::Color, .intensity = 1};
    SetTexture(kAmbientOcclusionUnit, Picture(kSize, kSize, Grey(0.25f)));
    for (const MaterialPass pass :
         {MaterialPass::Composite, MaterialPass::AmbientOcclusion, MaterialPass::Shading}) {
        // An occlusion of 0.25 keeps a quarter of the white and takes three quarters from the red:
        // (0.25 + 0.75, 0.25, 0.25).
        EXPECT_TRUE(IsNear(At(Render({Wall()}, pass), 0, 0), {1, 0.25f, 0.25f, 1}));
    }
}

TEST_F(ShadingTest, ANormalMapTiltsTheNormalWhereverItKeepsX) {
    TextureChannel& channel = material.Channel(ChannelId::NormalBump);
    channel.enabled = true;
    const auto normal = [&] { return At(Render({Wall()}, MaterialPass::Normals), 0, 0); };
    channel.hostLayer = 0;
    // Normals are shown as n x 0.5 + 0.5, so the wall's (0, 0, -1) gives (0.5, 0.5, 0). This comes
    // before any normal map is bound, as a bound texture stays for the rest of the test.
    EXPECT_TRUE(IsNear(normal(), {0.5f, 0.5f, 0, 1}));
    SetTexture(kNormalUnit, Picture(1, 1, {0.8f, 0.5f, 0.9f, 1}));
    EXPECT_TRUE(IsNear(normal(), {0.8f, 0.5f, 0.1f, 1}));

    channel.hostLayer = kNoHostLayer;
    material.normalMap.swapXY = true;
    // Here x is in alpha: 0.8 stands for 0.6. Blue is 1 and can't be the source of z, which
    // follows from unit length as 0.8 and shows as 0.1 because it points at the camera. The swap
    // then moves x into green.
    SetTexture(kNormalUnit, Picture(1, 1, {1, 0.5f, 1, 0.8f}));
    EXPECT_TRUE(IsNear(normal(), {0.5f, 0.8f, 0.1f, 1}));
}

TEST_F(ShadingTest, DataPassesDescribeTheSurface) {
    request.zDepthStart = kEyeDistance;
    request.zDepthEnd = kEyeDistance + 400;
    material.glowAmount = 0.5f;
    material.illumination.intensity = 2;
    // The picture is dropped. Keep this call ahead of the lines that derive the lens matrices from
    // request.camera.
    Render({});
    request.lensView = request.camera.view * Matrix4::Translation({kSize / 4.0f, 0, 0});
    request.lensProjection = request.camera.projection;
    request.dofSpread = 1;
    const std::pair<MaterialPass, Rgba> cases[] = {
        {MaterialPass::Draft, Grey(1)},
        {MaterialPass::Property, {0, 0, -1, 1 / (kEyeDistance + 100)}},
        {MaterialPass::GlowProperty, {0.5f, 2, 0, 1}},
        {MaterialPass::Depth, Grey(0.25f)},
        {MaterialPass::Focus, Grey(0.75f)},
        {MaterialPass::WorldPosition, {11, 5, 100, 1}},
    };
    for (const auto& [pass, expected] : cases) {
        material.alphaThreshold = 0;
        EXPECT_TRUE(IsNear(At(Render({Wall(100)}, pass), 11, 5), expected, 1e-4f)) << int(pass);
        // No opaque surface reaches an alpha of 2, so each pass has to discard the wall and leave
        // the pixel empty.
        material.alphaThreshold = 2;
        EXPECT_EQ(At(Render({Wall(100)}, pass), 11, 5), Rgba()) << int(pass);
    }
}

TEST_F(ShadingTest, WireframesFollowTheEdges) {
    // The wall's diagonal runs through (-1, 1).
    request.lights = {{.color = Float3(0.5f)}};
    // The first point is on the diagonal and the second well away from all edges. The steps below
    // share state: global wireframe stays on to the end, which is why the fill is empty once the
    // material's own wireframe is off.
    const auto expectLineAndFill = [&](Rgba line, Rgba fill) {
        const Picture picture = Render({Wall()});
        EXPECT_TRUE(IsNear(At(picture, -1, 1), line));
        EXPECT_TRUE(IsNear(At(picture, 21, 21), fill));
    };
    request.wireframeWidth = 0.5f;
    manager.shaderState.renderState.globalWireframe = true;
    expectLineAndFill(Grey(0.5f), {});

    material.wireframe = {.enabled = true, .color = {255, 0, 0}};
    expectLineAndFill({1, 0, 0, 1}, Grey(0.5f));
    // Showing only wireframes blacks out the surfaces that have none.
    request.outputPass = OutputPass::Wireframe;
    expectLineAndFill({1, 0, 0, 1}, Grey(0.5f));
    material.wireframe.enabled = false;
    expectLineAndFill(Grey(0), {});
    material.wireframe.enabled = true;
    material.wireframe.fill = WireframeFill::LinesOnly;
    material.wireframe.transfer = WireframeTransfer::Add;
    // Adding the red line to the grey surface gives 1 + 0.5 in red, which is kept above 1.
    expectLineAndFill({1.5f, 0.5f, 0.5f, 1}, {});
}

TEST_F(ShadingTest, WireframesKeepTheirLinesWhenCornersLieBehindTheCamera) {
    material.wireframe = {.enabled = true, .width = 1.5f, .fill = WireframeFill::LinesOnly};
    // The depth of a square's centre in front of the camera, and its slopes along x and y.
    for (const Float3 tilt : {Float3(150, 100, 100), Float3(150, -100, 100), Float3(150, 100, -100),
                              Float3(150, -100, -100), Float3(0, 100, 0), Float3(0, 0, 100)}) {
        // The camera is at z = -5000, so the translation puts the centre tilt.x in front of it.
        // For the first tilt the corners have depths -50, 150, 150 and 350. The four sign
        // combinations put each corner behind the camera in turn, and the last two tilts a whole
        // edge.
        const Matrix4 world = Matrix4()
                                  .SetRow(0, {100, 0, tilt.y})
                                  .SetRow(1, {0, 100, tilt.z})
                                  .SetTranslation({0, 0, tilt.x - kEyeDistance});
        const Picture picture = Render({{false, world}});
        for (const Float2 onLine : {Float2(-1, 1), Float2(99, 21), Float2(21, 99)}) {
            EXPECT_EQ(At(picture, onLine.x, onLine.y)[3], 1);
        }
        for (const float between : {-41, 41}) EXPECT_EQ(At(picture, between, between)[3], 0);
    }
}

}  // namespace
}  // namespace voxtrel::test
