// Builds and traces a million triangles of hilly ground, with Embree as the yardstick. Both use
// every processor, and both make their occlusion rays as they go.

#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>

#include "platform/gl/GLContext.h"
#include "render/raytracer/scene/TracerScene.h"

namespace voxtrel {
namespace {

// 708 * 708 cells of two triangles are 1,002,528 triangles, on 709 * 709 vertices.
constexpr int kCellsPerSide = 708;
constexpr float kHalfWidth = 500;
// The view reaches 45 degrees to each side, so at height 0 it spans 450 each way and at the
// deepest valley, -20, 470. Both stay within the half width of 500, so the view does not run past
// the edge of the ground.
constexpr float kEyeHeight = 450;
constexpr int kImageSize = 512;
constexpr int kSamplesPerAxis = 5;
constexpr int kRaysPerPixel = kSamplesPerAxis * kSamplesPerAxis;
// 512 * 512 * 25 = 6,553,600 rays. The 64-bit type leaves room for multiplying by the number of
// passes.
constexpr int64_t kRaysPerPass = int64_t{kImageSize} * kImageSize * kRaysPerPixel;
constexpr float kRayLength = 100;
constexpr float kRayBias = 0.05f;
constexpr double kMinSeconds = 3;

// Describe hands out pointers into the vectors, so a description is valid only while its Ground
// lives and is not changed.
struct Ground {
    std::vector<RayTracerVertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t TriangleCount() const { return static_cast<uint32_t>(indices.size() / 3); }
    RayTracerMeshDesc Describe() const {
        return {.vertices = vertices.data(),
                .indices = indices.data(),
                .vertexCount = static_cast<uint32_t>(vertices.size()),
                .ranges = {{0, TriangleCount()}}};
    }
};

// The height is 20 * sin(0.06x) * sin(0.06y), and the normal is (-slopeX, -slopeY, 1) scaled to
// length 1, the slopes being the derivatives of the height. Column 0 lies at x = -500, column 354
// at 0 and column 708 at 500.
RayTracerVertex GroundVertex(int column, int row) {
    constexpr float kHeight = 20, kFrequency = 0.06f;
    const float x = (2.0f * column / kCellsPerSide - 1) * kHalfWidth;
    const float y = (2.0f * row / kCellsPerSide - 1) * kHalfWidth;
    const float u = x * kFrequency, v = y * kFrequency;
    const float slopeX = kHeight * kFrequency * std::cos(u) * std::sin(v);
    const float slopeY = kHeight * kFrequency * std::sin(u) * std::cos(v);
    const float length = std::hypot(slopeX, slopeY, 1.0f);
    return {.position = {x, y, kHeight * std::sin(u) * std::sin(v)},
            .normal = {-slopeX / length, -slopeY / length, 1 / length}};
}

Ground MakeGround() {
    constexpr uint32_t kStride = kCellsPerSide + 1;
    Ground ground;
    for (int row = 0; row <= kCellsPerSide; ++row) {
        for (int column = 0; column <= kCellsPerSide; ++column) {
            ground.vertices.push_back(GroundVertex(column, row));
            // The last row and column add vertices but start no cell, as they have no neighbour
            // beyond them.
            if (row == kCellsPerSide || column == kCellsPerSide) continue;
            const uint32_t i = row * kStride + column;
            // Both triangles run counter-clockwise seen from above, so their right-handed normals
            // point up. The first cell gives 0, 1, 709 and 1, 710, 709.
            ground.indices.insert(ground.indices.end(),
                                  {i, i + 1, i + kStride, i + 1, i + kStride + 1, i + kStride});
        }
    }
    return ground;
}

// Embree reads the ground's arrays in place, so the ground must outlive the scene. Offset 0 with a
// stride of a whole vertex also means that the position has to stay the first member of
// RayTracerVertex.
class EmbreeScene {
public:
    EmbreeScene(RTCDevice device, const Ground& ground) : scene_(rtcNewScene(device)) {
        RTCGeometry mesh = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        rtcSetSharedGeometryBuffer(mesh, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                   ground.vertices.data(), 0, sizeof(RayTracerVertex),
                                   ground.vertices.size());
        rtcSetSharedGeometryBuffer(mesh, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                   ground.indices.data(), 0, 3 * sizeof(uint32_t),
                                   ground.TriangleCount());
        // The geometry is committed before the scene, and the scene before any ray is traced.
        // Attaching gives the scene its own reference, so ours can be released at once.
        rtcCommitGeometry(mesh);
        rtcAttachGeometry(scene_, mesh);
        rtcReleaseGeometry(mesh);
        rtcCommitScene(scene_);
    }
    ~EmbreeScene() { rtcReleaseScene(scene_); }

    /// How many rays leave the surface in a pixel freely.
    int TracePixel(int x, int y, std::minstd_rand& random) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        // Aims through the pixel's centre: x = 0 gives -0.998 and x = 511 gives 0.998. The
        // direction's z is -1 and it is not normalized, so the hit distance equals the depth below
        // the eye.
        const float dx = (x + 0.5f) * 2 / kImageSize - 1, dy = (y + 0.5f) * 2 / kImageSize - 1;
        RTCRayHit view{{0, 0, kEyeHeight, 0, dx, dy, -1, 0, INFINITY, ~0u},
                       {.geomID = RTC_INVALID_GEOMETRY_ID}};
        rtcIntersect1(scene_, &context, &view);
        if (view.hit.geomID == RTC_INVALID_GEOMETRY_ID) return kRaysPerPixel;

        // Stops a little short of the hit, so that the occlusion rays start above the surface and
        // do not strike the triangle they leave.
        const float t = view.ray.tfar - kRayBias;
        std::uniform_real_distribution<float> unit(-1, 1);
        int open = 0;
        for (int i = 0; i < kRaysPerPixel; ++i) {
            // A uniform height and a uniform angle spread the directions evenly over the sphere; z
            // = 0.6 gives r = 0.8.
            const float z = unit(random), angle = unit(random) * std::numbers::pi_v<float>;
            const float r = std::sqrt(1 - z * z);
            const float u = r * std::cos(angle), v = r * std::sin(angle);
            // Directions that point below the surface are mirrored to the normal's side. Only the
            // sign counts, so Embree's unnormalized normal will do.
            const float side =
                std::copysign(1.0f, u * view.hit.Ng_x + v * view.hit.Ng_y + z * view.hit.Ng_z);
            RTCRay ray{dx * t,   dy * t, kEyeHeight - t, 0,  u * side, v * side,
                       z * side, 0,      kRayLength,     ~0u};
            rtcOccluded1(scene_, &context, &ray);
            // Embree sets tfar to minus infinity when something is in the way and otherwise leaves
            // it at the ray length.
            open += ray.tfar > 0;
        }
        return open;
    }

private:
    RTCScene scene_;
};

using EmbreeDevice = std::unique_ptr<RTCDeviceTy, decltype(&rtcReleaseDevice)>;

void Build(benchmark::State& state) {
    const Ground ground = MakeGround();
    for (auto _ : state) TracerScene().AddMesh(1, ground.Describe());
}

void EmbreeBuild(benchmark::State& state) {
    const Ground ground = MakeGround();
    const EmbreeDevice device(rtcNewDevice(nullptr), rtcReleaseDevice);
    for (auto _ : state) EmbreeScene(device.get(), ground);
}

void Occlusion(benchmark::State& state) {
    // Declared first, so that the context outlives all use of the tracer, which is released
    // explicitly at the end.
    const auto context = platform::GLContext::Create();
    RayTracer* tracer = context && context->MakeCurrent() ? GetRayTracer() : nullptr;
    if (!tracer) return state.SkipWithError("no ray tracer");

    // Matches the rays of TracePixel: the eye is 450 up, looking down with 45 degrees to each
    // side. The ground point (450, 0, 0) gets w = 450 and so lands at 1, the image's edge.
    constexpr float kView[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -kEyeHeight, 1};
    constexpr float kProjection[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, -2, 0};
    const RayTracerInstance instance{.meshId = 1};
    const RayTracerAOParams params{
        .samplesPerAxis = kSamplesPerAxis, .maxDistance = kRayLength, .bias = 10};
    // The temporary ground is gone after this statement, so AddMesh must be done with its arrays
    // when it returns. The id has to match the instance's meshId.
    tracer->AddMesh(1, MakeGround().Describe());
    tracer->SetOutputSize({kImageSize, kImageSize});
    tracer->SetScene({{&instance, 1}, true, kView, kProjection});
    tracer->RenderAO(params);  // Some drivers finish compiling at the first launch.

    for (auto _ : state) tracer->RenderAO(params);
    state.SetItemsProcessed(state.iterations() * kRaysPerPass);
    ReleaseRayTracer();
}

void EmbreeOcclusion(benchmark::State& state) {
    const Ground ground = MakeGround();
    const EmbreeDevice device(rtcNewDevice(nullptr), rtcReleaseDevice);
    const EmbreeScene scene(device.get(), ground);

    for (auto _ : state) {
        std::atomic<int> nextRow = 0;
        // Declared after nextRow, so these are destroyed first: their destructors join at the end
        // of each pass, while the counter still exists, and the time covers every row.
        std::vector<std::jthread> threads(std::thread::hardware_concurrency());
        for (std::jthread& thread : threads) {
            thread = std::jthread([&] {
                // One generator per thread, so that none is shared and no locking is needed.
                std::minstd_rand random;
                // Each row is handed out once, to whichever thread is free. Every thread stops at
                // its first number past the end, so 8 threads leave the counter at 520.
                for (int y = nextRow++; y < kImageSize; y = nextRow++) {
                    for (int x = 0; x < kImageSize; ++x) {
                        benchmark::DoNotOptimize(scene.TracePixel(x, y, random));
                    }
                }
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * kRaysPerPass);
}

/// A build or a pass of ours takes over half a second: a few of them make a mean that one does not.
void SeveralRuns(benchmark::internal::Benchmark* benchmark) {
    // Wall time, because the work is done by other threads or by the GPU.
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(kMinSeconds);
}

BENCHMARK(Build)->Apply(SeveralRuns);
BENCHMARK(EmbreeBuild)->Apply(SeveralRuns);
BENCHMARK(Occlusion)->Apply(SeveralRuns);
BENCHMARK(EmbreeOcclusion)->Apply(SeveralRuns);

}  // namespace
}  // namespace voxtrel
