/*
 * Renders small scenes with the ray tracer and compares the pixels with values worked out from the
 * geometry. Show hands over the mesh, the output size and the scene, and has to come before Shadow
 * or Occlusion, which render and return a copy of the result. The tracer is one shared instance,
 * which the fixture releases after each test so that the next starts afresh. Tests that need
 * another driver setting or a file-size limit do that part in a child process, since such state
 * would otherwise reach the tests after them.
 */
#include "render/raytracer/RayTracer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <numeric>

#include "render/fixture/GLTest.h"
#include "render/raytracer/SamplePositions.h"
#include "render/raytracer/TestMeshes.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

// The camera stands at z = 10 and looks down at the floor, z = 0, of which it sees -10 to 10. One
// size serves all tests, because drivers compile the kernels anew for each.
constexpr int kSize = 64;
constexpr float kEyeHeight = 10;
constexpr Matrix4 kView = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -kEyeHeight, 1};
// The scales of 1 give a view of 90 degrees, hence 10 to either side at a distance of 10. The near
// plane is at about 0.1 and the far one at about 100.
constexpr Matrix4 kProjection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.002f, -1, 0, 0, -0.2f, 0};
// Stands in the distance channel where no distance was found.
constexpr float kNoDistance = -100000;
constexpr uint64_t kCube = 1;

// Gives the centre of the pixel: pixel 32 is at (32.5 / 64 * 2 - 1) * 10 = 0.15625, and neighbours
// are 0.3125 apart.
float FloorCoordinate(int pixel) {
    return ((pixel + 0.5f) / kSize * 2 - 1) * kEyeHeight;
}

// Takes the pixel that contains the point: x = 4 gives 44.8, so pixel 44, whose centre is at
// 3.906. A coordinate must be below 10, which would already give pixel 64.
const Rgba& AtFloor(const Picture& picture, float x, float y) {
    const auto pixel = [](float at) { return static_cast<int>((at / kEyeHeight + 1) / 2 * kSize); };
    return picture.At(pixel(x), pixel(y));
}

RayTracerInstance Box(Position halfSize, Position centre) {
    return {.meshId = kCube, .sceneKey = kCube, .transform = ScaleThenMove(halfSize, centre)};
}

// Two units thick and centred at z = -1, so that its upper face is the plane z = 0.
RayTracerInstance Floor() {
    return Box({50, 50, 1}, {0, 0, -1});
}

/// Halfway up to the light, so that it shades x from 0 to 8 and y from -2 to 6. The camera looks
/// through it.
RayTracerInstance Slab() {
    // It covers x from 0 to 4 and y from -1 to 3 at z = 4; seen from the light at z = 8, these
    // spans double on the floor.
    RayTracerInstance slab = Box({2, 2, 0.001f}, {2, 1, 4});
    slab.visibleToCamera = false;
    return slab;
}
constexpr float kLight[] = {0, 0, 8};

class RayTracerTest : public GLTest {
protected:
    ~RayTracerTest() override { ReleaseRayTracer(); }

    static RayTracer& Tracer() {
        RayTracer* tracer = GetRayTracer();
        // Throwing makes the load error the message of the failed test, where a null reference
        // would crash.
        if (!tracer) throw std::runtime_error(GetRayTracerLoadError());
        return *tracer;
    }

    static void Show(const std::vector<RayTracerInstance>& instances, bool resetSeeds = true,
                     uint32_t transparencySamples = 1) {
        // The cube is added once for each tracer; after a release the new one lacks it again.
        if (!Tracer().HasMesh(kCube)) Tracer().AddMesh(kCube, Cube().Describe());
        Tracer().SetOutputSize({kSize, kSize});
        Tracer().SetScene(
            {instances, resetSeeds, kView.m.data(), kProjection.m.data(), transparencySamples});
    }

    static Picture Result() {
        Picture picture(kSize, kSize);
        // The copy lets a test hold one picture while it renders the next. The tracer must have an
        // image by now, as the pointer is null before an output size is set.
        std::copy_n(Tracer().GetResultImage(), kSize * kSize * 4, picture.Data());
        return picture;
    }

    static Picture Shadow(int samplesPerAxis, float radius = 0, uint32_t table = 0) {
        Tracer().RenderShadow({samplesPerAxis, table, kLight, 1, radius});
        return Result();
    }

    // The sample count and the bias are set here, whatever the caller put in them.
    static Picture Occlusion(RayTracerAOParams params) {
        params.samplesPerAxis = 16;
        params.bias = 1;
        Tracer().RenderAO(params);
        return Result();
    }
};

/// The distance from the camera to the nearest triangle in a pixel, by planes and edge tests.
double NearestByBruteForce(const std::vector<std::array<double, 3>>& corners, int x, int y) {
    const double dx = FloorCoordinate(x) / kEyeHeight, dy = FloorCoordinate(y) / kEyeHeight;
    double nearest = INFINITY;
    for (size_t i = 0; i < corners.size(); i += 3) {
        // Shear the triangle so that the ray becomes the depth axis.
        double u[3], v[3], depth[3];
        // Moving each corner back by the ray's slope times its depth puts the ray at u = v = 0, so
        // the hit test becomes whether the origin lies in a flat triangle.
        for (int k = 0; k < 3; ++k) {
            depth[k] = kEyeHeight - corners[i + k][2];
            u[k] = corners[i + k][0] - dx * depth[k];
            v[k] = corners[i + k][1] - dy * depth[k];
        }
        // Twice the signed areas that the origin forms with each edge; they are also the weights
        // of the opposite corners.
        const double a = u[1] * v[2] - u[2] * v[1], b = u[2] * v[0] - u[0] * v[2],
                     c = u[0] * v[1] - u[1] * v[0];
        // Mixed signs mean that the origin is outside. Equal signs of either kind are a hit, so
        // the winding does not matter.
        if (std::min({a, b, c}) < 0 && std::max({a, b, c}) > 0) continue;
        // A triangle seen edge-on can make this 0 / 0. With nearest as the first argument,
        // std::min then keeps nearest, so the NaN is dropped.
        nearest = std::min(nearest, (a * depth[0] + b * depth[1] + c * depth[2]) / (a + b + c));
    }
    // Turns depth along the view axis into length along the slanted ray.
    return nearest * std::hypot(dx, dy, 1.0);
}

TEST_F(RayTracerTest, PrimaryHitsEqualBruteForce) {
    const TriangleSoup soups[] = {RandomTriangles(150, 1), RandomTriangles(300, 2)};
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::vector<RayTracerInstance> instances;
    std::vector<std::array<double, 3>> corners;

    for (uint64_t i = 0; i < 12; ++i) {
        const uint64_t id = 10 + i % 2;
        Matrix4 m = ScaleThenMove({}, {7 * unit(random), 7 * unit(random), unit(random)});
        // Random entries give shears and mirrorings, not just rotations. Corners reach 1.2, so z
        // stays below 3 * 2 * 1.2 + 1 = 8.2, under the camera at 10, and the brute force needs no
        // test for hits behind it.
        for (int entry : {0, 1, 2, 4, 5, 6, 8, 9, 10}) m[entry] = 2 * unit(random);
        Tracer().AddMesh(id, soups[i % 2].Describe());
        instances.push_back({.meshId = id, .sceneKey = id, .transform = m});

        for (const RayTracerVertex& vertex : soups[i % 2].vertices) {
            const auto [x, y, z] = vertex.position;
            auto& corner = corners.emplace_back();
            for (int k = 0; k < 3; ++k)
                corner[k] = x * m[k] + y * m[4 + k] + z * m[8 + k] + m[12 + k];
        }
    }
    Show(instances);
    const Picture picture = Shadow(1);  // With one sample, the distance value is the distance.

    int hits = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double distance = NearestByBruteForce(corners, x, y);
            hits += std::isfinite(distance);
            ASSERT_NEAR(picture.At(x, y)[1], std::isfinite(distance) ? distance : kNoDistance, 2e-3)
                << x << ", " << y;
        }
    }
    // Keeps the comparison from passing on a nearly empty picture: more than 409 of the 4096
    // pixels must hit.
    EXPECT_GT(hits, kSize * kSize / 10);
}

TEST_F(RayTracerTest, APointLightCastsAHardShadow) {
    Show({Floor(), Slab()});
    const Picture picture = Shadow(3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool shaded =
                std::abs(FloorCoordinate(x) - 4) < 4 && std::abs(FloorCoordinate(y) - 2) < 4;
            // Exact equality works because no pixel centre lies on the shadow's edge: next to x =
            // 8 they are at 7.97 and 8.28.
            ASSERT_EQ(picture.At(x, y)[0], shaded ? 0 : 1) << x << ", " << y;
        }
    }
    // With no samples the pixel counts as lit and gets no distance, although the floor is there.
    EXPECT_EQ(AtFloor(Shadow(0), 4, 2), (Rgba{1, kNoDistance, 1, kNoDistance}));
}

TEST_F(RayTracerTest, ALightWithARadiusCastsAPenumbra) {
    Show({Floor(), Slab()});
    const Picture picture = Shadow(12, 1, 2);
    const auto visibility = [&](float x) { return AtFloor(picture, x, 2)[0]; };
    // The slab's edge at x = 0 is halfway between floor and light, so a radius of 1 blurs the
    // shadow from x = -1 to 1. Points beyond that are fully lit or fully dark.
    EXPECT_EQ(visibility(-1.5f), 1);
    EXPECT_EQ(visibility(1.5f), 0);
    EXPECT_GT(visibility(-0.4f), visibility(-0.1f));
    EXPECT_GT(visibility(0.1f), visibility(0.4f));
    EXPECT_GT(visibility(0.4f), 0);
    // The two points fall on pixel centres at -0.156 and 0.156, mirrored about the edge, so what
    // one loses the other gains.
    EXPECT_NEAR((visibility(-0.1f) + visibility(0.1f)) / 2, 0.5f, 0.05f);
}

TEST_F(RayTracerTest, FlagsAndOpacityDecideWhatOccludes) {
    const struct {
        const char* name;
        void (*change)(RayTracerInstance&);
        bool castsAO;
        float lit;
    } cases[] = {
        {"as it is", [](RayTracerInstance&) {}, true, 0},
        {"no shadows", [](RayTracerInstance& slab) { slab.castsShadows = false; }, true, 1},
        {"no occlusion", [](RayTracerInstance& slab) { slab.castsAO = false; }, false, 0},
        {"disabled", [](RayTracerInstance& slab) { slab.enabled = false; }, false, 1},
        {"two half-clear faces", [](RayTracerInstance& slab) { slab.opacity = 0.5f; }, true, 0.25f},
        {"beyond the light", [](RayTracerInstance& slab) { slab.transform[14] = 9; }, true, 1},
    };
    for (const auto& c : cases) {
        RayTracerInstance slab = Slab();
        c.change(slab);
        Show({Floor(), slab});
        // The point is under the middle of the slab and inside its shadow, so both shadow rays and
        // occlusion rays meet it. A slab at z = 9 lies behind the light at z = 8 and still hides
        // sky.
        EXPECT_NEAR(AtFloor(Shadow(16), 2, 1)[0], c.lit, 0.08f) << c.name;
        EXPECT_EQ(AtFloor(Occlusion({.maxDistance = 100}), 2, 1)[0] < 1, c.castsAO) << c.name;
    }
}

TEST_F(RayTracerTest, TransparencySamplesSmoothWhatShinesThroughASurface) {
    // Each ray passes both faces of the slab, so a quarter of the light gets through.
    RayTracerInstance slab = Slab();
    slab.opacity = 0.5f;
    const auto shaded = [](const Picture& picture) {
        std::vector<float> values;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Stays one unit inside the shadow's edge, so that only the opacity varies the
                // values.
                const bool inside =
                    std::abs(FloorCoordinate(x) - 4) < 3 && std::abs(FloorCoordinate(y) - 2) < 3;
                if (inside) values.push_back(picture.At(x, y)[0]);
            }
        }
        return values;
    };
    const auto mean = [](const std::vector<float>& values) {
        return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    };
    Show({Floor(), Slab()});
    // The share of sky left by an opaque slab. If it were 0.8, the half-clear slab should give 0.8
    // + 0.2 * 0.25 = 0.85.
    const double open = mean(shaded(Occlusion({.maxDistance = 100})));
    for (const uint32_t samples : {1u, 50u, 1000u}) {
        Show({Floor(), slab}, true, samples);
        const std::vector<float> shadow = shaded(Shadow(1));
        const std::vector<float> occlusion = shaded(Occlusion({.maxDistance = 100}));
        EXPECT_NEAR(mean(shadow), 0.25, 0.04) << samples;
        // A single sample either passes or is stopped, so a pixel is 0 or 1 and only the mean
        // shows the quarter. More samples are averaged within the pixel, which brings each one
        // near 0.25.
        if (samples == 1) {
            for (const float value : shadow) ASSERT_TRUE(value == 0 || value == 1) << value;
        } else {
            for (const float value : shadow) ASSERT_TRUE(value > 0 && value < 0.5f) << value;
        }
        // Of the sky that an opaque slab hides, a quarter shows through.
        EXPECT_NEAR(mean(occlusion), open + (1 - open) * 0.25, 0.03) << samples;
    }
}

TEST_F(RayTracerTest, AnOpenFloorDoesNotOccludeItself) {
    Show({Floor()});
    for (const Rgba& pixel : Occlusion({.maxDistance = 100}).pixels) ASSERT_EQ(pixel[0], 1);
}

TEST_F(RayTracerTest, AWallHidesHalfTheSky) {
    const auto beside = [](const RayTracerAOParams& params) {
        // The wall's near face is at x = 5, about one unit from the point looked at, and it is
        // high enough to hide practically all of that side.
        Show({Floor(), Box({1, 500, 500}, {6, 0, 0})});
        return AtFloor(Occlusion(params), 4, 0);
    };
    const Rgba open = beside({.maxDistance = 500});
    EXPECT_TRUE(IsNear(open, {0.5f, kNoDistance, 1, kNoDistance}, 0.05f));
    // Gamma is applied before intensity: 0.5 becomes 0.25, then 0.25 * 0.5 + 0.5 = 0.625. The
    // tolerance can be this small because Show resets the seeds, so both renders use the same
    // noise.
    EXPECT_NEAR(beside({.intensity = 0.5f, .maxDistance = 500, .gamma = 2})[0],
                open[0] * open[0] * 0.5f + 0.5f, 1e-3f);
    // Rays of 0.8 end before the wall, and with no spread they run along the normal, parallel to
    // it.
    EXPECT_EQ(beside({.maxDistance = 0.8f})[0], 1);
    EXPECT_EQ(beside({.maxDistance = 100, .spread = 0})[0], 1);
}

TEST_F(RayTracerTest, ANormalAlongTheDiagonalStillGetsAHemisphere) {
    TriangleSoup floor = CoincidentTriangles(1);
    for (RayTracerVertex& vertex : floor.vertices) vertex.normal = {1, 1, 1};
    Tracer().AddMesh(2, floor.Describe());
    // The same scale on all axes keeps the normal's direction.
    Show({{.meshId = 2, .sceneKey = 2, .transform = ScaleThenMove({20, 20, 20}, {})}});

    // The floor hides the lune by which the hemisphere leans.
    const double hidden = std::acos(std::numbers::inv_sqrt3) / std::numbers::pi;
    EXPECT_NEAR(AtFloor(Occlusion({.maxDistance = 100}), 0, 0)[0], 1 - hidden, 0.1);
}

TEST_F(RayTracerTest, TracesTwentyThousandCoincidentTriangles) {
    // Equal triangles have equal boxes, so no split by position can part them.
    Tracer().AddMesh(2, CoincidentTriangles(20000).Describe());
    Show({{.meshId = 2, .sceneKey = 2}});
    EXPECT_TRUE(IsNear(AtFloor(Shadow(1), 0, 0), {1, kEyeHeight, 1, kNoDistance}, 0.01f));
}

TEST_F(RayTracerTest, NoiseRepeatsOnlyWhenTheSeedsAreReset) {
    Show({Floor(), Slab()}, /*resetSeeds=*/false);
    const Picture first = Shadow(2, 2);
    Show({Floor(), Slab()}, /*resetSeeds=*/false);
    EXPECT_NE(Shadow(2, 2).pixels, first.pixels);
    Show({Floor(), Slab()});
    // The first picture came from a new tracer without a reset, so this also shows that a new
    // tracer starts from the seeds that a reset restores.
    EXPECT_EQ(Shadow(2, 2).pixels, first.pixels);

    Show({});
    // The sample count differs from that of the last render, so an equal picture means that
    // nothing was drawn.
    EXPECT_EQ(Shadow(1).pixels, first.pixels) << "an empty scene leaves the image alone";
}

TEST_F(RayTracerTest, TheFactoryKeepsOneInstance) {
    RayTracer& tracer = Tracer();
    EXPECT_EQ(GetRayTracer(), &tracer);
    EXPECT_TRUE(tracer.HasUsableDevice());
    EXPECT_EQ(tracer.GetResultImage(), nullptr);
    // No driver here shares the OpenGL context.
    float percent = 0;
    for (uint64_t i = 0; i < tracer.GetDeviceCount(); ++i) {
        const RayTracerDeviceInfo device = tracer.GetDeviceInfo(i);
        EXPECT_TRUE(device.usable);
        EXPECT_FALSE(device.sharesGLContext);
        percent += device.weightPercent;
    }
    EXPECT_FLOAT_EQ(percent, 100);

    // Without a scene the kernels would follow null pointers.
    tracer.SetOutputSize({kSize, kSize});
    EXPECT_EQ(Shadow(1).At(0, 0), Rgba{});

    ReleaseRayTracer();
    EXPECT_EQ(GetRayTracerLoadError(), "instance unloaded");
    EXPECT_NE(GetRayTracer(), nullptr);
    EXPECT_EQ(GetRayTracerLoadError(), "");
}

TEST_F(RayTracerTest, SampleTablesFallBackWhereTheDriverEnds) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &most);
    const SamplePositionTables tables = BuildSamplePositionTables();
    for (size_t k = 0; k < tables.size(); ++k) {
        // Table k holds 2^k positions up to the driver's limit: with a limit of 8, the sizes are
        // 1, 2, 4, 8 and then 8 again.
        EXPECT_EQ(std::ssize(tables[k]), std::min(1 << k, most));
    }
    EXPECT_NE(tables[2][0], tables[2][1]);
}

/// Drivers read their settings once, so these tests run their other half in a new process.
class RayTracerMachineTest : public RayTracerTest {
protected:
    static void OnMachineWith(const char* variable, const std::string& value, auto check) {
        // In this style the child starts the test program anew and runs the test up to
        // EXPECT_EXIT, so no driver has read its settings before setenv. It has to be set before
        // that macro.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const auto run = [&] {
            setenv(variable, value.c_str(), /*overwrite=*/1);
            const bool passed = check();
            // std::exit does not unwind the stack, so the fixture's destructor will not release
            // the tracer here.
            ReleaseRayTracer();
            std::exit(passed ? EXIT_SUCCESS : EXIT_FAILURE);
        };
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(EXIT_SUCCESS), "");
    }
};

TEST_F(RayTracerMachineTest, WithoutAPlatformThereIsNoInstance) {
    // The OpenCL loader looks for its vendor files in this folder, and the home folder is expected
    // to hold none.
    OnMachineWith("OCL_ICD_VENDORS", std::getenv("HOME"), [] {
        return !GetRayTracer() && GetRayTracerLoadError() == "no OpenCL platforms available";
    });
}

TEST_F(RayTracerMachineTest, ADeviceThatCannotBuildIsOnlyReported) {
    // The preprocessor replaces the kernel's name by 0, so the program does not compile.
    OnMachineWith("POCL_EXTRA_BUILD_FLAGS", "-Dao_kernel=0", [] {
        Show({Floor()});
        const RayTracerDeviceInfo device = Tracer().GetDeviceInfo(0);
        return Tracer().GetDeviceCount() == 1 && !device.usable && device.weightPercent == 0 &&
               !Tracer().HasUsableDevice() && Shadow(1).At(0, 0) == Rgba{} &&
               !Tracer().ReadBackFrame({});
    });
}

/// Limits the size of the files that this process writes.
void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes. The hard one stays, so the process may raise the limit again
    // afterwards.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The driver writes files of its own as it builds the programs, and where they cannot be that
// large it ends the process: the host's process goes on without a ray tracer, and hears why. One
// whose files fit gets its ray tracer.
TEST_F(RayTracerMachineTest, NoneStartsWhereTheDriversFilesPassTheFileSizeLimit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        // The tight limit comes first, because builds that passed once are let through from then
        // on. The second start also shows that a refusal does not last.
        LimitFileSize(100'000);
        const bool refused = !GetRayTracer() && GetRayTracerLoadError().find(
                                                    "at most 100000 bytes") != std::string::npos;
        LimitFileSize(64'000'000);
        const bool started = GetRayTracer() && Tracer().HasUsableDevice();
        ReleaseRayTracer();
        std::exit(refused && started ? EXIT_SUCCESS : EXIT_FAILURE);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(EXIT_SUCCESS), "at most 100000 bytes");
}

TEST_F(RayTracerMachineTest, TwoDevicesGiveThePictureOfOne) {
    const auto render = [] {
        Show({Floor(), Slab(), Box({1, 2, 1}, {-4, -1, 1})});
        const Picture picture = Shadow(3, 2);
        const auto* bytes = reinterpret_cast<const uint8_t*>(picture.Data());
        return std::vector(bytes, bytes + picture.pixels.size() * sizeof(Rgba));
    };
    const std::string path = BuildPath("two-devices.rgba");
    // Naming the driver twice makes the one processor appear as two devices.
    OnMachineWith("POCL_DEVICES", "pthread pthread", [&] {
        const std::vector<uint8_t> bytes = render();
        // The child shares no memory with the parent, so the picture goes through a file. The
        // stream is a temporary and closes at the end of this statement, before the child exits.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
        return Tracer().GetDeviceCount() == 2;
    });
    // The parent renders with its usual devices. Show resets the seeds, so the noise agrees and
    // the bytes can be compared exactly.
    EXPECT_EQ(ReadBytes(path), render());
    std::remove(path.c_str());
}

}  // namespace
}  // namespace voxtrel::test
