/*
 * Splits each shadow or ambient occlusion pass by image rows among the OpenCL devices and gathers
 * their rows in one float image on the host. SetOutputSize and SetScene give each usable device
 * the same buffers, seeds, geometry and placement; RenderAO and RenderShadow turn their parameters
 * into a TracerPass, which RunPassOnDevices runs as one task per device. The time that a device
 * took is kept in `loads_` and steers the next division of rows. `tracers_` and `loads_` run
 * parallel to the device list, so one index serves all three.
 */
#include "render/raytracer/RayTracerRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/system/Clock.h"
#include "render/raytracer/RayTracerErrors.h"
#include "render/raytracer/ThreadOrDefer.h"
#include "render/raytracer/readback/SharedGLFrame.h"

namespace voxtrel {
namespace {

constexpr float kProcessorStartWeight = 0.1f;
constexpr float kOtherStartWeight = 1.0f;
constexpr float kStartPassMs = 1.0f;

constexpr float kAOBiasScale = 0.005f;
constexpr float kShadowBias = 0.01f;
constexpr float kQuarterTurn = 1.5707964f;

constexpr uint32_t kSeedOfSeeds = 5000;

/// The kernels follow the rays through translucent surfaces as the bits of one 64-bit word.
constexpr uint32_t kMostTransparencySamples = 64;

/// A pixel index has the same seed in a list of any length.
std::vector<PixelSeed> MakeSeeds(size_t count) {
    // The fixed seed and the two draws for each pixel make the list repeatable: index 10 gets the
    // 21st and 22nd numbers, whether the list has 100 entries or a million. SetOutputSize relies
    // on this when it keeps a longer list for a smaller image.
    std::mt19937 generator(kSeedOfSeeds);
    std::vector<PixelSeed> seeds(count);
    for (PixelSeed& seed : seeds) {
        seed[1] = static_cast<uint32_t>(generator());
        seed[0] = static_cast<uint32_t>(generator());
    }
    return seeds;
}

/// A pixel counts the samples of all its positions in 16 bits.
uint32_t LimitSamplesPerAxis(int32_t wanted, size_t positions) {
    // One position may take all 65535 samples, whose root gives 255 per axis; 16 positions leave
    // 4095 each and so 63, and 63 * 63 * 16 = 63504 still fits. `positions` must not be 0, which
    // holds because no sample table is empty.
    const auto most = static_cast<int32_t>(std::sqrt(UINT16_MAX / positions));
    return static_cast<uint32_t>(std::clamp(wanted, 0, most));
}

}  // namespace

RayTracerRenderer::RayTracerRenderer() {
    if (devices_.Devices().empty()) throw kx_exception("no valid OpenCL devices");
    for (const OpenCLDevice& device : devices_.Devices()) SetupTracerDevice(device);
    NormalizeDeviceWeights(loads_);
    sampleTables_ = BuildSamplePositionTables();
}

void RayTracerRenderer::SetupTracerDevice(const OpenCLDevice& device) {
    // Both entries are added before anything can fail, so that a device whose programs do not
    // build still keeps its index. The references stay valid because neither vector grows again in
    // this call.
    std::unique_ptr<TracerDevice>& tracer = tracers_.emplace_back();
    DeviceLoad& load = loads_.emplace_back();
    try {
        tracer = std::make_unique<TracerDevice>(device, programs_);
        // Compared by address: `device` has to be the list's own element, as a copy would not
        // match.
        if (&device == devices_.GLSharingDevice()) {
            readBack_ = std::make_unique<FrameReadBack>(device, programs_);
        }
        const bool isProcessor = device.type == CL_DEVICE_TYPE_CPU;
        load = {.usable = true,
                .weight = isProcessor ? kProcessorStartWeight : kOtherStartWeight,
                .lastPassMs = kStartPassMs};
    } catch (const shader_compile_exception& error) {
        std::puts(error.what());
        // The tracer may already exist when the FrameReadBack throws, and the other methods know
        // an unusable device by its null tracer. Exceptions of other types pass through and end
        // the constructor.
        tracer.reset();
    }
}

RayTracerDeviceInfo RayTracerRenderer::GetDeviceInfo(uint64_t index) const {
    if (index >= GetDeviceCount()) return {};
    const OpenCLDevice& device = devices_.Devices()[index];
    return {.name = device.name.c_str(),
            .vendor = device.vendor.c_str(),
            .sharesGLContext = &device == devices_.GLSharingDevice(),
            .weightPercent = loads_[index].weight * 100,
            .usable = loads_[index].usable};
}

bool RayTracerRenderer::HasUsableDevice() const {
    return std::ranges::any_of(loads_, &DeviceLoad::usable);
}

void RayTracerRenderer::AddMesh(uint64_t meshId, const RayTracerMeshDesc& mesh) {
    scene_.AddMesh(meshId, mesh);
}

void RayTracerRenderer::SetOutputSize(RayTracerOutputSize size) {
    // A size without pixels becomes 0 by 0, so that -1 by 600 counts as no size at all and no
    // negative number reaches the product below.
    if (size.width <= 0 || size.height <= 0) size = {};
    if (size == size_) return;

    const size_t pixels = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    // The list only grows, so the device buffers made from it may hold more seeds than the image
    // has pixels.
    if (seeds_.size() < pixels) seeds_ = MakeSeeds(pixels);
    resultImage_ = std::vector<float>(pixels * 4);
    size_ = size;
    for (const auto& tracer : tracers_) {
        if (tracer) tracer->ResizeTracerBuffers(size, seeds_);
    }
}

void RayTracerRenderer::SetScene(const RayTracerSceneDesc& scene) {
    // Geometry goes up only when the scene hands some back; otherwise the devices go on with the
    // buffers they have.
    if (const auto geometry = scene_.GatherGeometry(scene.instances)) {
        for (const auto& tracer : tracers_) {
            if (tracer) tracer->UploadSceneGeometry(*geometry);
        }
    }

    const TracerPlacement placement = scene_.Place(scene);
    sceneIsEmpty_ = placement.instances.empty();
    transparencySamples_ = std::clamp(scene.transparencySamples, 1u, kMostTransparencySamples);
    if (sceneIsEmpty_) return;

    for (const auto& tracer : tracers_) {
        if (!tracer) continue;
        tracer->UploadPlacement(placement);
        if (scene.resetSeeds) tracer->UploadSeeds(seeds_);
    }
}

void RayTracerRenderer::RenderAO(const RayTracerAOParams& params) {
    const auto positions = SampleTable(params.sampleTable);
    // The spread becomes a cosine: 0 gives cos 0 = 1, 0.5 gives about 0.71 and 1 gives about 0. A
    // bias of 2 becomes 2 * 0.005 = 0.01, the same as the fixed shadow bias.
    RunPassOnDevices({
        .arguments = AOArguments{std::cos(params.spread * kQuarterTurn), params.maxDistance},
        .positions = positions,
        .samplesPerAxis = LimitSamplesPerAxis(params.samplesPerAxis, positions.size()),
        .rayBias = params.bias * kAOBiasScale,
        .intensity = params.intensity,
        .gamma = params.gamma,
        .transparencySamples = transparencySamples_,
    });
}

void RayTracerRenderer::RenderShadow(const RayTracerShadowParams& params) {
    const auto positions = SampleTable(params.sampleTable);
    const float* light = params.lightPosition;
    RunPassOnDevices({
        .arguments = ShadowArguments{{light[0], light[1], light[2], 0}, params.lightRadius},
        .positions = positions,
        .samplesPerAxis = LimitSamplesPerAxis(params.samplesPerAxis, positions.size()),
        .rayBias = kShadowBias,
        .intensity = 1,
        .gamma = params.gamma,
        .transparencySamples = transparencySamples_,
    });
}

std::span<const SamplePosition> RayTracerRenderer::SampleTable(uint32_t index) const {
    // An index past the last table gets the last one: 9 is read as 4.
    return sampleTables_[std::min<size_t>(index, sampleTables_.size() - 1)];
}

void RayTracerRenderer::RunPassOnDevices(const TracerPass& pass) {
    if (sceneIsEmpty_) return;
    // Works from the times of earlier passes, so it has to come before the tasks start to write
    // new ones.
    RebalanceDeviceWeights(loads_);
    const std::vector<RowSpan> shares = ShareRows(loads_, size_.height);

    // Each thread writes only its own device's rows and time, so none needs a lock.
    std::vector<std::future<void>> passes;
    for (size_t i = 0; i < shares.size(); ++i) {
        // TimedDevicePass uses the tracer without a null check, so an unusable device must have no
        // rows and be passed over here.
        if (shares[i].count == 0) continue;
        passes.push_back(StartThreadOrDefer([&, i] { TimedDevicePass(i, pass, shares[i]); }));
    }
    // The tasks hold references to `pass` and `shares`, so they must end before this returns.
    // `get` also runs a deferred task on this thread and rethrows what a pass threw; futures of
    // running threads then wait for them as they are destroyed.
    for (std::future<void>& devicePass : passes) devicePass.get();
}

void RayTracerRenderer::TimedDevicePass(size_t deviceIndex, const TracerPass& pass, RowSpan rows) {
    const double startMs = platform::GetTimeMs();
    tracers_[deviceIndex]->RunDevicePass(pass, rows, resultImage_);
    // RunDevicePass ends with a blocking read, so the time covers the device's work and not just
    // the queueing of it.
    loads_[deviceIndex].lastPassMs = static_cast<float>(platform::GetTimeMs() - startMs);
}

bool RayTracerRenderer::ReadBackFrame(const RayTracerReadBack& request) {
    if (!readBack_) return false;
    SharedGLFrame frame;
    return readBack_->Read(frame, request);
}

const float* RayTracerRenderer::GetResultImage() const {
    return resultImage_.empty() ? nullptr : resultImage_.data();
}

}  // namespace voxtrel
