/*
 * Supplies scene tests with models, lights, a camera and a render call on top of one renderer pair
 * that is built on first use and then shared. A test makes a model, places it as a draw item, and
 * may add lights. Render() then feeds the items to the scene, renders with the test's own request
 * and hands back the pixels. Because the renderers outlive a test, the constructor resets shared
 * state and the destructor gives back the GPU models. Lights must be added before EnableShadows(),
 * which counts those present.
 */
#include "render/scene/SceneTest.h"

#include "foundation/images/DefaultEnvironments.h"
#include "foundation/images/PngFile.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

constexpr int kDefaultSize = 128;
constexpr float kHalfFieldOfView = 0.35f;

// Members are built before the constructor body runs, in the order library, renderer, scene. They
// are destroyed in reverse, so the scene goes before the renderer it was given, and the temporary
// folder goes last.
struct Renderers {
    Renderers() {
        renderer.Startup();
        EXPECT_TRUE(InstallDefaultEnvironments(library.Path()));
        EXPECT_EQ(scene.Init(library.Path()), 0);
    }

    TempFolder library;
    Renderer renderer;
    VoxtrelRenderer scene{renderer};
};

/// Frees the renderers while the drivers are still loaded.
struct SharedRenderers : ::testing::Environment {
    // Building is put off until a test first asks, so a run that filters out the scene tests
    // doesn't pay for starting the renderers.
    Renderers& Get() { return renderers ? *renderers : renderers.emplace(); }
    // GoogleTest calls this after the last test, before static objects are destroyed. If no test
    // called Get(), the optional is empty and the reset does nothing.
    void TearDown() override { renderers.reset(); }

    std::optional<Renderers> renderers;
};

// Runs during static initialisation, since an environment must be registered before
// RUN_ALL_TESTS(). GoogleTest owns the object, so it must not be deleted here.
auto* const shared =
    static_cast<SharedRenderers*>(::testing::AddGlobalTestEnvironment(new SharedRenderers));

RenderRequest MakeRequest() {
    RenderRequest request;
    request.nearPlane = 10;
    request.farPlane = 10000;
    request.gamma = request.textureGamma = 1;
    request.specularCompression = 1;
    request.wireframeWidth = 0.5f;
    request.pointSize = 1;
    request.multisampleCount = 4;
    request.supersampling = 1;
    request.outputPass = OutputPass::Composite;
    request.rayTransparency = RayTransparency::Sample;
    request.requestBlock = {.exposure = 1,
                            .environmentGamma = 1,
                            .environmentTint{1, 1, 1, 1},
                            .fogFalloff = FogFalloff::Linear,
                            .sphericalMapSize = 64,
                            .mirrorQuality = MirrorQuality::Normal};
    // Render() sets request.subsurface.enabled, and EnableShadows() sets request.shadow.enabled
    // and the light counts. The sizes and sample counts in the blocks below stay as given unless a
    // test changes them.
    request.ambientOcclusion = {.color{0, 0, 0, 1},
                                .colorMode = OcclusionColorMode::Color,
                                .samples = 16,
                                .fxaa = true,
                                .radius = 4,
                                .cutOff = 0.5f,
                                .gamma = 4.46f,
                                .matteIntensity = 1,
                                .distribution = 9,
                                .blurAmount = 2,
                                .blurBlend = 0.42f,
                                .zThreshold = 6,
                                .normalThreshold = 1,
                                .rayMaxDistance = 300,
                                .raySpread = 1,
                                .rayBias = 0.1f};
    request.shadow = {.mapSize = 1024,
                      .samples = 2,
                      .blurRadius = 1,
                      .blurScale = 1,
                      .blurBias = 1,
                      .gamma = 1,
                      .depthBias = -0.3f,
                      .shadowDepth = 50,
                      .rayTracedSamples = 2,
                      .jitter = 1};
    request.subsurface = {.samples = 4,
                          .scattering = 0.2f,
                          .lightColorTint = 1,
                          .jitter = 1,
                          .intensity = 1,
                          .absorption = 1,
                          .falloff = 1,
                          .lightBlending = 1,
                          .depthBias = -0.3f};
    request.matteShadow = {.enabled = true, .opacity = 1};
    request.passMixer = {1, 1, 1, 1, 1, 1, 1, 1};
    return request;
}

}  // namespace

// The request has to be filled before the body runs, because SetSize() reads its near and far
// planes.
SceneTest::SceneTest()
    : renderer(shared->Get().renderer), scene(shared->Get().scene), request(MakeRequest()) {
    // Picking and the environment channel belong to the shared renderers, so a value set by an
    // earlier test would carry over without these two lines.
    renderer.picking = false;
    scene.SetEnvironmentChannel(TextureChannel::Default(ChannelId::Environment));
    SetSize(kDefaultSize, kDefaultSize);
    LookFrom({0, 0, -kCameraDistance});
}

SceneTest::~SceneTest() {
    // Balances the GetGpuModel() call in Place(), once per item, so a model placed twice is
    // released twice. The models themselves are still alive here, as members are destroyed after
    // this body.
    for (const DrawItem& item : items) scene.GetModelCache().ReleaseGpuModel(item.gpuModel);
}

SceneModel& SceneTest::Make(ParametricKind kind) {
    // The model lives on the heap, so the returned reference stays valid when the vector grows.
    SceneModel& model = *models_.emplace_back(std::make_shared<SceneModel>(SourceType::Parametric));
    model.parametric.kind = kind;
    model.materialSlots.push_back({std::make_shared<SceneMaterial>()});
    MaterialOf(model).shaderType = ShaderType::Standard;
    MaterialOf(model).specular = 0;
    return model;
}

SceneModel& SceneTest::MakeUnlit(ParametricKind kind, Color8 color) {
    SceneModel& model = Make(kind);
    // With diffuse, ambient and the specular from Make() all at zero, lights add nothing and the
    // illumination colour is what remains.
    MaterialOf(model).diffuse = MaterialOf(model).ambient = 0;
    MaterialOf(model).illumination = {.intensity = 1, .color = color};
    return model;
}

DrawItem& SceneTest::Place(SceneModel& model, Float3 position, Float3 halfSize) {
    // A deque keeps references to its elements valid when more are appended, so a test can hold on
    // to the returned item while placing others.
    DrawItem& item = items.emplace_back();
    item.model = &model;
    item.gpuModel = scene.GetModelCache().GetGpuModel(&model);
    // The translation is set after scaling, so the position itself isn't scaled. The mesh entries
    // below start from this matrix, so it must be complete first.
    item.world = Matrix4::Scale(halfSize).SetTranslation(position);
    item.meshes.resize(item.gpuModel->meshes.size(), {.world = item.world});
    return item;
}

SceneModel& SceneTest::PlaceFloor(float y) {
    SceneModel& floor = Make(ParametricKind::Box);
    floor.parametric.box.chamfer = 0;
    // As y points down, the top is the smaller y: for y = 100 the centre is at 105 and the box
    // spans 100 to 110.
    Place(floor, {0, y + 5, 0}, {500, 5, 500});
    return floor;
}

SceneLight& SceneTest::AddLight(LightKind kind, Float3 position, Float3 color) {
    SceneLight light{.kind = kind, .color = color, .position = position, .coneAngle = 70};
    // A spot light shines from its position at the origin, while the other kinds store the
    // direction from the origin to the light. At {0, -300, 0} a spot gets {0, 1, 0} and a
    // directional light {0, -1, 0}. The shadow matrices are computed after this and don't follow
    // later changes to the returned light.
    light.direction = Normalized(kind == LightKind::Spot ? -position : position);
    light.view = light.ComputeShadowView();
    light.projection = light.ComputeShadowProjection(1500, 1500);
    return request.lights.emplace_back(light);
}

void SceneTest::EnableShadows(bool rayTraced) {
    ShadowBlock& shadow = request.shadow;
    shadow.enabled = true;
    shadow.rayTraced = rayTraced;
    // Counting restarts at zero, so calling this again after adding lights doesn't count the
    // earlier ones twice.
    shadow.rayTracedLightCount = shadow.shadowMapLightCount = 0;
    for (SceneLight& light : request.lights) {
        if (light.kind == LightKind::Ambient) continue;
        light.castsShadows = true;
        // The bool adds 0 or 1. One ambient, one point and one spot light give 2 ray-traced and 1
        // shadow-map light when ray tracing, and 0 and 1 otherwise.
        shadow.rayTracedLightCount += rayTraced;
        shadow.shadowMapLightCount += light.kind != LightKind::Point;
    }
}

void SceneTest::LookFrom(Float3 eye, Float3 target) {
    const Float3 forward = Normalized(target - eye);
    // The line of sight must not be parallel to the y axis, where this cross product is zero. From
    // {0, 0, -1000} to the origin, forward is {0, 0, 1}, right {1, 0, 0} and the second row {0, 1,
    // 0}.
    const Float3 right = Normalized(Cross(Float3(0, 1, 0), forward));
    Matrix4 frame = Matrix4::Translation(eye);
    frame.SetRow(0, right).SetRow(1, Cross(forward, right)).SetRow(2, -forward);
    request.camera.view = frame.Inverse();
    request.camera.eyePosition = eye;
}

void SceneTest::SetSize(int width, int height) {
    size_ = {width, height};
    // The near and far planes are baked in here, so a test that changes them must call SetSize()
    // again.
    request.camera.projection.SetPerspective(kHalfFieldOfView, float(height) / float(width),
                                             request.nearPlane, request.farPlane);
}

void SceneTest::FillDrawList() {
    for (const DrawItem& item : items) {
        scene.BuildMirrorCopies(scene.AddDrawItem(item), {}, {});
        const ReflectMode mode = item.model->reflectMode;
        if (mode == ReflectMode::MirrorSurface || mode == ReflectMode::Spherical) {
            scene.RegisterReflectionSource(*item.model, item.world);
        }
    }
}

Picture SceneTest::Render() {
    Picture picture(size_.x, size_.y);
    const OutputBufferDesc buffer{size_.x, size_.y, sizeof(float), int32_t(size_.x * sizeof(Rgba)),
                                  picture.Data()};
    // The renderer is given the address of a local descriptor, which is valid only during this
    // call, so each render sets the output anew.
    renderer.output = {.buffer = &buffer, .frameWidth = size_.x, .frameHeight = size_.y};
    renderer.SetFrameSettings(request);
    EXPECT_EQ(renderer.SetupRender(), SetupResult::Ready);

    FillDrawList();
    // Asked once the draw list is filled and before the request is used for rendering. It
    // overwrites whatever a test put in this flag.
    request.subsurface.enabled = scene.UsesSubsurfaceScattering();
    EXPECT_TRUE(scene.Render(request, /*firstSample=*/true));
    renderer.BlendToFinal(1);
    EXPECT_EQ(renderer.EndRender(/*invertOrder=*/false, /*toScreen=*/false), EndResult::Done);
    return picture;
}

Picture SceneTest::Render(std::string_view name) {
    constexpr float kBackdrop = 0.2f;
    const Picture picture = Render();
    FloatImage image(picture.width, picture.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const Rgba& pixel = picture.pixels[i / 4];
        // Colour isn't premultiplied, so it is blended by its alpha: a channel of 1 at alpha 0.5
        // becomes 0.6. The file is opaque, while the returned picture keeps its own alpha.
        image.pixels[i] = i % 4 == 3 ? 1 : Lerp(kBackdrop, pixel[i % 4], pixel[3]);
    }
    EXPECT_TRUE(SavePng(PicturePath("scene-" + std::string(name) + ".png"), image));
    return picture;
}

Float2 SceneTest::PixelOf(Float3 point) const {
    const Float3 p = (request.camera.view * request.camera.projection).TransformPoint(point);
    // Maps -1..1 to the picture's size; in a 128 x 128 picture the origin lands on (64, 64) with
    // the default camera. There is no flip, because y points down in the scene and rows start at
    // the top.
    return {(p.x + 1) / 2 * float(size_.x), (p.y + 1) / 2 * float(size_.y)};
}

const Rgba& SceneTest::At(const Picture& picture, Float3 point) const {
    const Float2 pixel = PixelOf(point);
    // Rounds down to the pixel holding the point, which must be in view. The result refers into
    // the picture, so the picture has to outlive it.
    return picture.At(int(pixel.x), int(pixel.y));
}

}  // namespace voxtrel::test
