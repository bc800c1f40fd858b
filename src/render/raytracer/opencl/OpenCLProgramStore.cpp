/*
 * Compiles OpenCL programs and keeps them and their kernels alive for callers that hold only raw
 * handles. BuildProgram puts the defines before the source, has CreateProgram store the program,
 * builds it, and then has CreateKernel store one kernel for each name.
 */
#include "render/raytracer/opencl/OpenCLProgramStore.h"

#include <string>

#include "foundation/log/Log.h"
#include "render/raytracer/RayTracerErrors.h"

namespace voxtrel {
namespace {

// Lets the compiler assume finite values, so kernels can't rely on tests for infinity or NaN.
constexpr char kBuildOptions[] = "-cl-fast-relaxed-math";

std::string ReadBuildLog(cl_program program, cl_device_id device) {
    size_t size = 0;
    clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size);
    std::string log(size, '\0');
    clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, size, log.data(), nullptr);
    return log;
}

}  // namespace

std::vector<cl_kernel> OpenCLProgramStore::BuildProgram(
    const OpenCLDevice& device, std::string_view source,
    std::initializer_list<const char*> kernelNames,
    std::initializer_list<std::string_view> defines) {
    std::string text;
    // "OUTPUT_BPC 8" becomes the line "#define OUTPUT_BPC 8", ahead of any source that tests it.
    for (std::string_view define : defines) text.append("#define ").append(define).append("\n");
    text.append(source);

    const cl_program program = CreateProgram(device, text);
    // Without a callback the call returns only when the build is over.
    if (clBuildProgram(program, 0, nullptr, kBuildOptions, nullptr, nullptr) != CL_SUCCESS) {
        // The log goes through "%s" because compiler output may itself contain percent signs.
        LogMessage("%s", ReadBuildLog(program, device.id).c_str());
        throw shader_compile_exception("could not build program");
    }

    std::vector<cl_kernel> kernels;
    // Kernels come back in the order of the names.
    for (const char* name : kernelNames) kernels.push_back(CreateKernel(program, name));
    return kernels;
}

cl_program OpenCLProgramStore::CreateProgram(const OpenCLDevice& device, const std::string& text) {
    const char* source = text.c_str();
    cl_int status = CL_SUCCESS;
    CLProgram program(
        clCreateProgramWithSource(device.context.get(), 1, &source, nullptr, &status));
    if (status != CL_SUCCESS || !program) {
        throw shader_compile_exception("could not create program");
    }
    // The lock covers just the list, so threads can compile for different devices at once.
    const std::lock_guard lock(mutex_);
    // Growth of the vector moves the owning handles, not the OpenCL objects, so raw handles given
    // out earlier stay valid.
    return programs_.emplace_back(std::move(program)).get();
}

cl_kernel OpenCLProgramStore::CreateKernel(cl_program program, const char* name) {
    cl_int status = CL_SUCCESS;
    CLKernel kernel(clCreateKernel(program, name, &status));
    if (status != CL_SUCCESS || !kernel) throw shader_compile_exception("could not create kernel");
    const std::lock_guard lock(mutex_);
    return kernels_.emplace_back(std::move(kernel)).get();
}

}  // namespace voxtrel
