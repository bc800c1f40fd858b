/*
 * Runs the ray tracing kernels on one OpenCL device and copies its rows of the result to the host.
 * The constructor builds the kernels; the output size, geometry and placement must then be
 * uploaded before RunDevicePass, which clears its rows, traces them for each position within the
 * pixel, converts the sums and reads them back. The kernels share the buffers in `pass_`,
 * `geometry_` and `placement_`, which are replaced a set at a time. A step that fails ends the
 * pass early and leaves the host image's rows as they were.
 */
#include "render/raytracer/TracerDevice.h"

#include <string>

namespace voxtrel {
namespace {

// Launches stay this short because a display driver resets a GPU that is busy for too long.
constexpr uint32_t kSamplesPerLaunch = 5;

// Where each kernel's scene arguments start, and the arguments of the pass after them.
constexpr cl_uint kIntersectionSceneArgument = 1;
// The ao and shadow kernels take three buffers as arguments 0 to 2, the ten that BindScene sets as
// 3 to 12, and their own from 13. Another argument in BindScene would move kPassArgument too, and
// change all three kernels' signatures.
constexpr cl_uint kPassSceneArgument = 3;
constexpr cl_uint kPassArgument = 13;

constexpr size_t kFloatsPerPixel = 4;

// The files are joined into one source, in which a later file can use what an earlier one
// declares. The prefix has to come first: on a device without cl_khr_fp64 its macros turn each
// `double` after it into a `float`.
std::string MainSource(const OpenCLDevice& device) {
    std::string source = device.HasExtension("cl_khr_fp64")
                             ? "#pragma OPENCL EXTENSION cl_khr_fp64 : enable\n"
                             : "#define double3 float3\n#define double float\n";
    for (const char* file : {"Records.cl", "Sampling.cl", "Traversal.cl", "Passes.cl"}) {
        source += OpenCLKernelSource(file);
    }
    return source;
}

}  // namespace

TracerDevice::TracerDevice(const OpenCLDevice& device, OpenCLProgramStore& programs)
    : device_(device) {
    clear_ = programs.BuildProgram(device, OpenCLKernelSource("Clear.cl"), {"clear"}).front();
    output_ = programs.BuildProgram(device, OpenCLKernelSource("Output.cl"), {"output"}).front();

    const std::vector<cl_kernel> kernels = programs.BuildProgram(
        device, MainSource(device), {"ao_kernel", "shadow_kernel", "intersection_kernel"},
        {"MAX_BVH_DEPTH " + std::to_string(kMaxBvhDepth),
         "SAMPLES_PER_LAUNCH " + std::to_string(kSamplesPerLaunch)});
    // The kernels are taken in the order of the names passed above, so the two lists must change
    // together.
    aoKernel_ = kernels[0];
    shadowKernel_ = kernels[1];
    intersectionKernel_ = kernels[2];

    // The camera has a fixed size, so its buffer is made once and overwritten by UploadPlacement,
    // while the buffers for lists are made again to fit.
    camera_ = CreateCLBuffer(device.context, CL_MEM_READ_ONLY, sizeof(s_camera));
}

// Each set of buffers is released before the next is made, since both might not fit.

void TracerDevice::ResizeTracerBuffers(RayTracerOutputSize size,
                                       const std::vector<PixelSeed>& seeds) {
    const size_t pixels = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    const auto create = [this](const auto& contents) {
        return CreateCLBuffer(device_.context, CL_MEM_READ_WRITE, contents);
    };
    size_ = size;
    pass_ = {};
    // These cover the whole image, although the device fills only its own rows, so its share can
    // move from pass to pass without new buffers.
    pass_ = {.intersections = create(pixels * sizeof(s_collision)),
             .output = create(pixels * sizeof(cl_float4)),
             .sampleCounts = create(pixels * sizeof(cl_ushort2)),
             .seeds = create(seeds)};
}

void TracerDevice::UploadSceneGeometry(const TracerGeometry& geometry) {
    const auto upload = [this](const auto& list) {
        return CreateCLBuffer(device_.context, CL_MEM_READ_ONLY, list);
    };
    geometry_ = {};
    // Filled by position, so the order here must be that of the struct's fields.
    geometry_ = {upload(geometry.vertices), upload(geometry.nodes), upload(geometry.triangles),
                 upload(geometry.meshes)};
}

void TracerDevice::UploadPlacement(const TracerPlacement& placement) {
    Write(camera_, &placement.camera, sizeof placement.camera);
    placement_ = {};
    placement_ = {CreateCLBuffer(device_.context, CL_MEM_READ_ONLY, placement.instances),
                  CreateCLBuffer(device_.context, CL_MEM_READ_ONLY, placement.nodes)};
}

void TracerDevice::UploadSeeds(const std::vector<PixelSeed>& seeds) {
    // The list must be no longer than the one last given to ResizeTracerBuffers, which set the
    // buffer's size.
    Write(pass_.seeds, seeds.data(), seeds.size() * sizeof(PixelSeed));
}

void TracerDevice::RunDevicePass(const TracerPass& pass, RowSpan rows, std::span<float> image) {
    if (!SetKernelArguments(clear_, 0, pass_.output, pass_.sampleCounts, size_)) return;
    if (!Enqueue(clear_, rows)) return;

    for (SamplePosition position : pass.positions) {
        if (!TracePosition(pass, position, rows)) return;
    }

    if (!SetKernelArguments(output_, 0, pass_.output, pass_.sampleCounts, size_, pass.intensity,
                            pass.gamma)) {
        return;
    }
    if (!Enqueue(output_, rows)) return;

    // The share lies at the same place in the device buffer and in `image`. With a width of 640 a
    // row is 2560 floats, so a share from row 100 starts at float 256000, which is byte 1024000.
    const size_t rowLength = size_.width * kFloatsPerPixel;
    const std::span<float> share = image.subspan(rows.first * rowLength, rows.count * rowLength);
    // Blocks until the rows have arrived, since the caller takes them as finished once this
    // function returns.
    clEnqueueReadBuffer(device_.queue.get(), pass_.output.get(), CL_TRUE,
                        rows.first * rowLength * sizeof(float), share.size_bytes(), share.data(), 0,
                        nullptr, nullptr);
}

/// Finds what the camera sees at one position within each pixel, then takes all samples from there.
bool TracerDevice::TracePosition(const TracerPass& pass, SamplePosition position, RowSpan rows) {
    const uint32_t samples = pass.samplesPerAxis * pass.samplesPerAxis;
    // No samples is not a failure: false would make RunDevicePass skip the output kernel and leave
    // an older picture in the image.
    if (samples == 0) return true;

    // Done once for each position: all launches below read the same intersections, and the next
    // position overwrites them.
    const bool intersected = SetKernelArguments(intersectionKernel_, 0, pass_.intersections) &&
                             BindScene(intersectionKernel_, kIntersectionSceneArgument, position) &&
                             Enqueue(intersectionKernel_, rows);
    if (!intersected) return false;

    // With 3 samples per axis there are 9 samples, traced in two launches that start at 0 and 5.
    for (uint32_t startSample = 0; startSample < samples; startSample += kSamplesPerLaunch) {
        const cl_kernel kernel = BindPassKernel(pass, position, startSample);
        if (!kernel || !Enqueue(kernel, rows)) return false;
        // Waits for each launch before the next is queued, and notices one that failed while it
        // ran.
        if (clFinish(device_.queue.get()) != CL_SUCCESS) return false;
    }
    return true;
}

/// The kernel of the pass, ready for one launch; null on failure.
cl_kernel TracerDevice::BindPassKernel(const TracerPass& pass, SamplePosition position,
                                       uint32_t startSample) {
    cl_kernel kernel = nullptr;
    bool bound = false;
    if (const auto* ao = std::get_if<AOArguments>(&pass.arguments)) {
        kernel = aoKernel_;
        // The two kernels order their arguments differently: the start sample follows the bias
        // here, but comes after the light's values for shadows.
        bound = SetKernelArguments(kernel, kPassArgument, pass.rayBias, startSample,
                                   pass.samplesPerAxis, ao->spreadCosine, ao->maxDistance,
                                   pass.transparencySamples);
    } else {
        // Whatever is not ambient occlusion is taken as a shadow pass; std::get would throw for a
        // further kind of arguments.
        const auto& shadow = std::get<ShadowArguments>(pass.arguments);
        kernel = shadowKernel_;
        bound = SetKernelArguments(kernel, kPassArgument, pass.rayBias, shadow.lightPosition,
                                   shadow.lightRadius, startSample, pass.samplesPerAxis,
                                   pass.transparencySamples);
    }
    bound = bound &&
            SetKernelArguments(kernel, 0, pass_.output, pass_.sampleCounts, pass_.intersections) &&
            BindScene(kernel, kPassSceneArgument, position);
    return bound ? kernel : nullptr;
}

bool TracerDevice::BindScene(cl_kernel kernel, cl_uint first, SamplePosition position) {
    // Sets ten arguments from `first` on, in the order in which the kernels declare them.
    return SetKernelArguments(kernel, first, size_, pass_.seeds, camera_, position,
                              geometry_.vertices, geometry_.nodes, geometry_.triangles,
                              geometry_.meshes, placement_.instances, placement_.nodes);
}

bool TracerDevice::Enqueue(cl_kernel kernel, RowSpan rows) {
    // The offset makes the second global id the row in the whole image: for 50 rows from row 100
    // it runs from 100 to 149, so a kernel can index full-size buffers with it. The null local
    // size leaves the work group size to OpenCL.
    const size_t offset[] = {0, static_cast<size_t>(rows.first)};
    const size_t extent[] = {static_cast<size_t>(size_.width), static_cast<size_t>(rows.count)};
    return clEnqueueNDRangeKernel(device_.queue.get(), kernel, 2, offset, extent, nullptr, 0,
                                  nullptr, nullptr) == CL_SUCCESS;
}

void TracerDevice::Write(const CLMemory& buffer, const void* data, size_t bytes) {
    // There is no seed buffer until an output size is set, and a scene may arrive before that.
    if (!buffer) return;
    // Blocks until the data is copied, so the caller may free it at once, as SetScene does with
    // its local placement.
    clEnqueueWriteBuffer(device_.queue.get(), buffer.get(), CL_TRUE, 0, bytes, data, 0, nullptr,
                         nullptr);
}

}  // namespace voxtrel
