#include "render/raytracer/FileSizeLimitTrial.h"

#include <fmt/format.h>

#include <cstring>

#include "platform/system/FileSizeLimit.h"
#include "platform/system/FileSystem.h"
#include "platform/system/ForkedCall.h"
#include "render/raytracer/RayTracerErrors.h"
#include "render/raytracer/TracerDevice.h"
#include "render/raytracer/readback/FrameReadBack.h"

namespace voxtrel {
namespace {

using platform::ForkedEnding;

/// A first build takes a few seconds, and several times that on a busy machine.
constexpr std::chrono::seconds kBuildDeadline{120};

/// Only a device that can share the OpenGL context builds the frame's read-back.
constexpr const char* kGLSharingExtension = "cl_khr_gl_sharing";

/// The builds of the ray tracer's constructor, on every device, without the OpenGL context, which
/// belongs to the parent. A build that fails is the constructor's to handle; only one that ends
/// the process matters here.
void BuildEveryProgram() {
    try {
        const OpenCLDeviceList devices(OpenCLDeviceList::GLSharing::Skip);
        OpenCLProgramStore programs;
        bool readBackBuilt = false;
        for (const OpenCLDevice& device : devices.Devices()) {
            try {
                const TracerDevice tracer(device, programs);
                if (!readBackBuilt && device.HasExtension(kGLSharingExtension)) {
                    const FrameReadBack readBack(device, programs);
                    readBackBuilt = true;
                }
            } catch (const shader_compile_exception&) {
            }
        }
    } catch (const kx_exception&) {
    }
}

std::string DescribeEnding(const ForkedEnding& ending) {
    const std::string said = ending.lastLine.empty() ? "" : ": " + ending.lastLine;
    switch (ending.kind) {
        case ForkedEnding::Kind::Returned: return {};
        case ForkedEnding::Kind::Threw:
        case ForkedEnding::Kind::Exited: return said;
        case ForkedEnding::Kind::Signalled:
            return fmt::format(": it ended by the signal \"{}\"{}", strsignal(ending.code), said);
        case ForkedEnding::Kind::TimedOut:
            return fmt::format(": it did not finish within {} seconds", kBuildDeadline.count());
        case ForkedEnding::Kind::NotStarted:
            return fmt::format(": no process could be made to try them: {}",
                               platform::DescribeSystemError(ending.code));
        case ForkedEnding::Kind::Lost:
            return fmt::format(": how the process that tried them ended is unknown: {}",
                               platform::DescribeSystemError(ending.code));
    }
    return said;
}

/// A larger limit lets the same builds pass too.
std::optional<uint64_t> passedLimit;

}  // namespace

std::optional<std::string> TryProgramBuildsUnderFileSizeLimit() {
    const std::optional<uint64_t> limit = platform::GetFileSizeLimitBytes();
    if (!limit || (passedLimit && *limit >= *passedLimit)) return std::nullopt;

    const ForkedEnding ending = platform::RunForked(BuildEveryProgram, kBuildDeadline);
    if (ending.kind == ForkedEnding::Kind::Returned) {
        passedLimit = limit;
        return std::nullopt;
    }
    return fmt::format(
        "The OpenCL driver cannot build the ray tracer's programs where a file may hold at most {} "
        "bytes, so this process renders without ray tracing{}.",
        *limit, DescribeEnding(ending));
}

}  // namespace voxtrel
