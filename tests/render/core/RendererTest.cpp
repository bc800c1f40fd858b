/*
 * Implements the fixture that draws whole frames through a real OpenGL renderer, and tests the
 * renderer itself with it. A frame runs from Begin, which sets up the targets, through PaintDepths
 * for the surfaces and Store for the image, to End, which reads the result back; Finish joins the
 * last steps. The painting helpers draw into whatever pass was started last, so their order
 * matters. The tests cover startup, refused frames, rebuilt targets, shadow maps, picking and
 * textures.
 */
#include "render/core/RendererTest.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "foundation/images/PngFile.h"
#include "foundation/log/Log.h"
#include "platform/system/Process.h"
#include "render/gl/ActiveProgram.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"
#include "render/gl/ShaderProgram.h"
#include "render/shaders/ShaderSources.h"
#include "render/text/GLTextRenderer.h"
#include "render/textures/TextureManager.h"
#include "support/TestFiles.h"

namespace voxtrel::test {

// Throws because gtest's ASSERT macros cannot be used in a constructor. The paint program can only
// be made once InitGL has given a context.
RendererTest::RendererTest() {
    if (renderer.InitGL() != StartupResult::Ready) throw std::runtime_error("No OpenGL");
    paintProgram = CreateShaderProgram(GetShaderSource("composite/CopyColorPropertyShader.glsl"));
    renderer.output = {.frameWidth = kSize, .frameHeight = kSize};
    frame.projection = Projection();
}

Matrix4 RendererTest::Projection() {
    return Matrix4().SetPerspective(kPi / 4, 1, 1, 10000);
}

// Takes the centre of the pixel, scales it to -1 to 1 and multiplies by the depth. This fits only
// a projection whose edges lie at x = depth and y = depth, so it has to change along with
// Projection.
Float3 RendererTest::EyePosition(int x, int y, float depth) {
    return Float3{(x + 0.5f) / kMiddle - 1, (y + 0.5f) / kMiddle - 1, -1} * depth;
}

Picture RendererTest::Generate(const std::function<Rgba(int x, int y)>& colorAt) {
    Picture picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) picture.At(x, y) = colorAt(x, y);
    }
    return picture;
}

// Draws over the whole of the bound framebuffer, so the caller starts the pass first. Both
// textures live until the draw is done.
void RendererTest::Paint(const Picture& first, const Picture& second) const {
    const auto upload = [](int unit, const Picture& picture) {
        glActiveTexture(GL_TEXTURE0 + unit);
        GLTexture texture =
            CreateTexture2D(GL_RGBA32F, picture.width, picture.height, picture.Data());
        SetClampedSampling(GL_TEXTURE_2D, GL_NEAREST);
        return texture;
    };
    // A braced list is evaluated from left to right, so unit 0 is uploaded last and stays the
    // active one.
    const GLTexture textures[] = {upload(1, second), upload(0, first)};
    const ActiveProgram program(paintProgram);
    program.Set("propertyTexture", 1);
    renderer.GetQuad().Draw();
}

// Fills both property targets as a surface facing the eye would. The first holds the normal and
// one over the depth, so a depth of 100 gives 0.01; the second holds an id of 1 and the position
// in eye space. A depth of 0 leaves both clear.
void RendererTest::PaintDepths(const std::function<float(int x, int y)>& depthAt) {
    const auto normalAt = [&](int x, int y) {
        return depthAt(x, y) > 0 ? Rgba{0, 0, 1, 1 / depthAt(x, y)} : kClear;
    };
    const auto positionAt = [&](int x, int y) {
        const Float3 position = EyePosition(x, y, depthAt(x, y));
        return depthAt(x, y) > 0 ? Rgba{1, position.x, position.y, position.z} : kClear;
    };
    renderer.startPropertyPass(true);
    Paint(Generate(normalAt), Generate(positionAt));
}

// A failed ASSERT returns from this method only; the calling test goes on, with the failure
// recorded.
void RendererTest::Begin() {
    ASSERT_EQ(renderer.SetupRender(), SetupResult::Ready);
}

void RendererTest::Store(const Picture& image, ImageLayer layer) {
    renderer.startImagePass();
    Paint(image);
    renderer.storeImageResult({0, 0, renderer.GetWidth(), renderer.GetHeight()}, 1, layer);
}

// Reads the frame back through the path a host uses, as floats, so nothing is rounded to whole
// numbers. The size comes from the renderer, which may differ from kSize.
Picture RendererTest::End(bool alphaFirst) {
    Picture picture(renderer.GetWidth(), renderer.GetHeight());
    const OutputBufferDesc buffer{picture.width, picture.height, sizeof(float),
                                  int32_t(picture.width * sizeof(Rgba)), picture.Data()};
    renderer.output.buffer = &buffer;
    EXPECT_EQ(renderer.EndRender(alphaFirst, /*toScreen=*/false), EndResult::Done);
    // The descriptor and the pixels belong to this call, so the renderer must not keep a pointer
    // to them.
    renderer.output.buffer = nullptr;
    return picture;
}

Picture RendererTest::Finish(const Picture& image) {
    Store(image);
    renderer.BlendToFinal(1);
    return End();
}

void RendererTest::Save(std::string_view name, const Picture& picture) {
    FloatImage image(picture.width, picture.height);
    std::copy_n(picture.Data(), image.pixels.size(), image.pixels.begin());
    EXPECT_TRUE(SavePng(PicturePath(name), image));
}

namespace {

TEST_F(RendererTest, StartsOnceAndCanStartAgainAfterShutdown) {
    // The program has to be deleted while its context still exists.
    paintProgram.Reset();
    renderer.Shutdown();
    EXPECT_FALSE(renderer.MakeCurrent());

    const LogCapture log;
    renderer.Startup();
    const std::string report = log.Text();
    EXPECT_TRUE(log.Contains(" Error Code:  0\n")) << report;
    EXPECT_FALSE(log.Contains("OpenCL")) << "The ray tracer starts when a frame first asks for it";
    // A second start must do nothing, which the unchanged log shows.
    renderer.Startup();
    EXPECT_EQ(log.Text(), report);
    EXPECT_EQ(renderer.GetStartedRayTracer(), nullptr);
    // Asking for a usable ray tracer starts it, whereas the call before only looks for a running
    // one.
    ASSERT_NE(renderer.GetUsableRayTracer(), nullptr);
    EXPECT_TRUE(log.Contains(" Error Code:  0\nRaytracer Init: ")) << log.Text();
    EXPECT_TRUE(log.Contains("ms\nOpenCL Renderer\n  Device 0\n")) << log.Text();

    EXPECT_TRUE(renderer.GetTextRenderer().IsReady());
    renderer.QueryGraphicsMemory();
    Begin();
}

TEST_F(RendererTest, AnImpossibleFrameIsRefusedAndTheNextOneWorks) {
    // One past the device's limit, empty and negative. Each leaves the renderer with targets one
    // pixel wide.
    for (const int width : {renderer.GetDevice().maxTextureSize + 1, 0, -5}) {
        renderer.output.frameWidth = width;
        EXPECT_EQ(renderer.SetupRender(), SetupResult::NoTargets) << width;
        EXPECT_EQ(renderer.GetWidth(), 1);
    }
    renderer.output = {.frameWidth = 1, .frameHeight = 1};
    Begin();
    EXPECT_TRUE(IsNear(Finish(Filled(kWhite)).At(0, 0), kWhite));
}

TEST_F(RendererTest, TargetsPastTheMemoryLeftAreRefusedBeforeAnyIsMade) {
    // Two terabytes of shadow maps, which a driver that promises memory might accept.
    renderer.frame.shadow.enabled = true;
    renderer.frame.shadow.mapSize = 16384;
    renderer.frame.shadow.shadowMapLightCount = 2048;
    // An unchanged count shows that the refusal came from arithmetic, not from a failed
    // allocation: 2^14 * 2^14 texels * 2^11 maps at 4 bytes is 2^41 bytes.
    const uint64_t errors = GetLoggedGLErrorCount();
    EXPECT_EQ(renderer.SetupRender(), SetupResult::OutOfMemory);
    EXPECT_EQ(renderer.GetWidth(), 1);
    EXPECT_EQ(GetLoggedGLErrorCount(), errors);

    renderer.frame.shadow.shadowMapLightCount = 1;
    renderer.frame.shadow.mapSize = 64;
    Begin();
}

// A plain TEST, because the fixture would start a driver in the parent before the fork.
TEST(RendererStartup, StartsNoDriverThatTheMemoryLeftCannotHold) {
    // Each in a process of its own, whose limit leaves too little: the drivers would abort it, or
    // wait for ever for their threads.
    const struct {
        decltype(RLIMIT_AS) resource;
        uint64_t (*left)();
        StartupResult result;
    } cases[] = {
        {RLIMIT_AS, &platform::GetAddressSpaceLeftBytes, StartupResult::OutOfAddressSpace},
        {RLIMIT_DATA, &platform::GetDataSegmentLeftBytes, StartupResult::OutOfDataSegment},
    };
    constexpr uint64_t kFar = uint64_t{1} << 44, kGigabyte = uint64_t{1} << 30;
    for (const auto& [resource, left, result] : cases) {
        const pid_t child = fork();
        if (child == 0) {
            // What the process holds is what a far limit does not leave.
            rlimit limit{};
            getrlimit(resource, &limit);
            limit.rlim_cur = kFar;
            setrlimit(resource, &limit);
            // As kFar - left() is what the process holds, the new limit leaves it an eighth of a
            // gigabyte.
            limit.rlim_cur = kFar - left() + kGigabyte / 8;
            setrlimit(resource, &limit);
            Renderer renderer;
            renderer.Startup();
            // Leaves without the exit handlers and static destructors copied from the parent; the
            // exit code carries the result, as an expectation failing in the child would not reach
            // the parent's report.
            _exit(renderer.GetStartupResult() == result ? 0 : 1);
        }
        // Reads as not exited, so the check below also fails if waitpid never fills it in.
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << resource << ": " << status;
    }
}

TEST_F(RendererTest, TargetsAreRebuiltOnlyForAnotherConfiguration) {
    // A label belongs to the object, whereas its name may be given out again.
    const auto survivesSetup = [&] {
        glObjectLabel(GL_TEXTURE, renderer.GetTargets().sample.texture.Name(), -1, "old");
        Begin();
        GLsizei length = 0;
        glGetObjectLabel(GL_TEXTURE, renderer.GetTargets().sample.texture.Name(), 0, &length,
                         nullptr);
        return length > 0;
    };
    Begin();
    // The map's size does not count while spherical reflections are off.
    frame.requestBlock.sphericalMapSize = 512;
    EXPECT_TRUE(survivesSetup());
    frame.requestBlock.sphericalReflections = true;
    EXPECT_FALSE(survivesSetup());
    renderer.picking = true;
    EXPECT_FALSE(survivesSetup());
}

TEST_F(RendererTest, SettingsAreFittedToWhatIsThere) {
    RenderSettings request;
    request.multisampleCount = 1024;
    request.ambientOcclusion = {.screenSpaceMultisampling = 1024, .intensity = 1};
    request.shadow = {.enabled = true, .rayTraced = true, .rayTracedLightCount = 2};
    renderer.SetFrameSettings(request);
    Begin();
    // A reference, so it also shows what the later Begin calls make of the configuration.
    const TargetConfig& config = renderer.GetTargets().config;
    EXPECT_EQ(config.samples, renderer.GetDevice().maxSamples);
    EXPECT_GT(config.normalSamples, 0);
    EXPECT_FALSE(frame.shadow.enabled) << "there is no ray tracer";
    // Nothing is expected of it but to return when there is no ray tracer.
    renderer.RenderRaytraceShadow(0, {});

    request.multisampleCount = 0;
    renderer.SetFrameSettings(request);
    Begin();
    EXPECT_EQ(config.normalSamples, 0);

    request.ambientOcclusion.rayTraced = true;
    renderer.SetRenderSettings(request.ambientOcclusion);
    // Ray traced occlusion needs no multisampled screen-space normals, and the setting is fitted
    // at once, without another Begin.
    EXPECT_EQ(frame.ambientOcclusion.screenSpaceMultisampling, 0);
}

TEST_F(RendererTest, ASphericalMapMayBeLargerThanTheFrame) {
    constexpr int kMapSize = 2 * kSize;
    frame.requestBlock = {.sphericalReflections = true, .sphericalMapSize = kMapSize};
    Begin();
    renderer.BindReflectionFramebuffer();
    // The viewport has to span the map, or its far corner, which is read below, would stay
    // unpainted.
    glViewport(0, 0, kMapSize, kMapSize);
    Paint(Filled(Grey(0.5f)));

    const GLTexture map = CreateTexture2D(GL_RGBA16F, kMapSize, kMapSize);
    renderer.ResolveReflectionFramebuffer(GL_TEXTURE_2D, map.Name(), {kMapSize, kMapSize});
    EXPECT_TRUE(IsNear(ReadTexture(map.Name()).At(kMapSize - 1, kMapSize - 1), Grey(0.5f)));
}

TEST_F(RendererTest, ShadowMapsCanBeDrawnInto) {
    frame.shadow = {.enabled = true, .mapSize = 32, .shadowMapLightCount = 2};
    Begin();
    // Two lights have maps 0 and 1, so index 2 is refused.
    EXPECT_FALSE(renderer.startShadowPass(2));
    EXPECT_TRUE(renderer.startShadowPass(1));
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // Passes clear to this depth, which gives the stored cube a value that can be told from the
    // default of 1.
    glClearDepth(0.25);
    renderer.startCubeShadowPass(2);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

    // The second point light's cube is kept in the second six layers.
    renderer.storeCubeShadow(1);
    const GLFramebuffer reader = GLFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, reader.Name());
    // Cube 1 takes layers 6 to 11, and its first and last are read.
    for (const int layer : {6, 11}) {
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                  renderer.GetTargets().cubeShadows.Name(), 0, layer);
        float depth = 0;
        glReadPixels(31, 31, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_NEAR(depth, 0.25f, 1e-6f) << layer;
    }
    // The context outlives these lines, so the binding and the clear depth go back to their
    // defaults.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearDepth(1);
}

TEST_F(RendererTest, PickingFindsTheSurfaceUnderAPoint) {
    frame.view = Matrix4::Translation({-10, 0, 0});
    renderer.picking = true;
    Begin();
    PaintDepths([](int x, int) { return x < kMiddle ? 100.0f : 0.0f; });
    Finish(Filled(kWhite));

    const auto hit = renderer.ReadPickingAt({16, 48});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, 1u);
    EXPECT_EQ(hit->normal, Float3(0, 0, 1));
    // The point at x = 16 lies halfway from the middle to the left edge, at -50 for a depth of
    // 100. Undoing the view's shift of -10 gives -40. The exact point counts, not the centre of
    // its pixel.
    EXPECT_LT(Length(hit->position - Float3(-40, 50, -100)), 0.01f);

    // Half a pixel outside still falls in column 0, while a whole pixel misses, as do the clear
    // half, NaN and numbers too large for an int.
    EXPECT_TRUE(renderer.ReadPickingAt({-0.5f, 0.5f}));
    for (const Float2 miss : {Float2{48, 48}, {-1, 0}, {0, kSize}, {NAN, 0}, {1e30f, 0}}) {
        EXPECT_FALSE(renderer.ReadPickingAt(miss)) << miss.x << ", " << miss.y;
    }

    renderer.picking = false;
    // Without picking, the data kept from the last frame is dropped.
    renderer.handlePickingData();
    EXPECT_FALSE(renderer.ReadPickingAt({16, 48}));
}

TEST_F(RendererTest, AHostLayerReplacesTheSlotsTexture) {
    // Alpha comes first in each pixel, so the first is opaque red and the second is blue with no
    // alpha.
    uint8_t argb[] = {255, 255, 0, 0, 0, 0, 0, 255};
    TextureSlot slot;
    renderer.UploadWorldTexture({2, 1, 1, sizeof argb, argb}, slot);
    EXPECT_EQ(slot.width, 2);
    EXPECT_EQ(ReadTexture(slot.texture).pixels, (std::vector<Rgba>{{1, 0, 0, 1}, {0, 0, 1, 0}}));

    const uint32_t old = slot.texture;
    // An empty layer deletes the old texture as well as clearing the slot.
    renderer.UploadWorldTexture({}, slot);
    EXPECT_EQ(slot.texture, 0u);
    EXPECT_FALSE(glIsTexture(old));
}

TEST_F(RendererTest, TexturesFollowTheirFilesAndTheSizeLimit) {
    const TempFolder folder;
    const std::string path = folder.Path("map.png");
    ASSERT_TRUE(SavePng(path, Bitmap(8, 8)));
    TextureManager& textures = renderer.GetTextureManager();
    const TextureCacheEntry* entry = textures.GetTexture(path, 0);
    ASSERT_TRUE(entry);

    ASSERT_TRUE(SavePng(path, Bitmap(1200, 200)));
    // Both saves may fall within one tick of the file clock, so the time is moved on to make the
    // change visible.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
    Begin();
    Finish(Filled(kWhite));
    EXPECT_EQ(textures.GetTexture(path, 0)->uploadSize.width, 1200);

    // Level 0 does not allow 1200, so the width is halved to 600; level 3 allows up to 8192. The
    // entry is updated in place, so the pointer from the first lookup shows both.
    for (const auto& [level, width] : {std::pair{0, 600}, {3, 1200}}) {
        renderer.SetTextureSizeLevel(level);
        textures.ReloadMarkedTextures();
        EXPECT_EQ(entry->uploadSize.width, width);
    }
}

TEST_F(RendererTest, TheEquirectangularPictureLooksAlongXInItsMiddle) {
    const GLTexture cube = GLTexture::Create();
    BindTexture(0, GL_TEXTURE_CUBE_MAP, cube.Name());
    SetClampedSampling(GL_TEXTURE_CUBE_MAP, GL_NEAREST);
    // Each face is a single texel holding its own index, in OpenGL's order of +x, -x, +y, -y, +z,
    // -z, so a colour read back names the face that was looked at.
    for (int face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA16F, 1, 1, 0, GL_RGBA,
                     GL_FLOAT, Grey(face).data());
    }
    Begin();
    const ColorTarget& target = renderer.GetTargets().sample;
    const GLProgram equirect = CreateEquirectProgram();
    const ActiveProgram program(equirect);
    target.Bind();
    renderer.GetQuad().Draw();

    const Picture faces = ReadTexture(target.texture.Name());
    EXPECT_EQ(faces.At(kMiddle, kMiddle), Grey(0)) << "+x";
    EXPECT_EQ(faces.At(kMiddle, 0), Grey(2)) << "+y";
    EXPECT_EQ(faces.At(kSize / 4, kMiddle), Grey(4)) << "+z";
    EXPECT_EQ(faces.At(kSize * 3 / 4, kMiddle), Grey(5)) << "-z";
}

}  // namespace
}  // namespace voxtrel::test
