// voxtrel-opencl-trial PARENT: builds the ray tracer's programs on every device, as the ray tracer
// does as it is made, and reports on its descriptor whether the OpenCL driver let it live to the
// end and whether a file passed the process's size limit on the way. Started by the library, never
// by hand; it ends with the thread that started it.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/system/HelperProcess.h"
#include "render/raytracer/FileSizeLimitTrial.h"
#include "render/raytracer/RayTracerErrors.h"
#include "render/raytracer/TracerDevice.h"
#include "render/raytracer/readback/FrameReadBack.h"

namespace voxtrel {
namespace {

/// Only a device that can share the OpenGL context builds the frame's read-back.
constexpr const char* kGLSharingExtension = "cl_khr_gl_sharing";

constexpr int kNoParent = 2;
constexpr int kFailed = 1;

/// The builds of the ray tracer's constructor, on every device, without the OpenGL context, which
/// belongs to the library's process. A build that fails is the constructor's to handle; only one
/// that ends the process matters here.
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

}  // namespace
}  // namespace voxtrel

int main(int argc, char** argv) {
    using namespace voxtrel;
    if (argc != 2 || !platform::EndWithParent(argv[1])) return kNoParent;
    platform::ReportWritesPastTheFileSizeLimit(kPastFileSizeLimitReport);
    try {
        BuildEveryProgram();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kFailed;
    }
    std::fflush(stdout);
    platform::ReportToCaller({&kBuildsEndedReport, 1});
    // The trial is over: what the drivers do as a process ends, and the sanitizers' leak check of
    // theirs, would only blur its answer.
    std::_Exit(0);
}
