#pragma once

#include <initializer_list>
#include <mutex>
#include <string_view>
#include <vector>

#include "render/raytracer/opencl/OpenCLDeviceList.h"

namespace voxtrel {

/// The text of a file in kernels/.
std::string_view OpenCLKernelSource(std::string_view path);

/// Owns the programs and kernels of all devices.
class OpenCLProgramStore {
public:
    /// Builds `source` behind one "#define" line for each of `defines`, and returns the named
    /// kernels, which last as long as the store. Throws shader_compile_exception.
    std::vector<cl_kernel> BuildProgram(const OpenCLDevice& device, std::string_view source,
                                        std::initializer_list<const char*> kernelNames,
                                        std::initializer_list<std::string_view> defines = {});

private:
    cl_program CreateProgram(const OpenCLDevice& device, const std::string& text);
    cl_kernel CreateKernel(cl_program program, const char* name);

    std::mutex mutex_;
    std::vector<CLProgram> programs_;
    std::vector<CLKernel> kernels_;
};

}  // namespace voxtrel
