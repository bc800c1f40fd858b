#pragma once

// Drivers that share with OpenGL are not all newer than this, so its calls must stay available.
#define CL_TARGET_OPENCL_VERSION 120
#define CL_USE_DEPRECATED_OPENCL_1_1_APIS
#include <CL/cl.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace voxtrel {

template <auto Release>
struct CLReleaser {
    void operator()(auto* object) const { Release(object); }
};

/// Owns one reference to an OpenCL object.
template <class Object, auto Release>
using CLHandle = std::unique_ptr<std::remove_pointer_t<Object>, CLReleaser<Release>>;

using CLContext = CLHandle<cl_context, clReleaseContext>;
using CLQueue = CLHandle<cl_command_queue, clReleaseCommandQueue>;
using CLProgram = CLHandle<cl_program, clReleaseProgram>;
using CLKernel = CLHandle<cl_kernel, clReleaseKernel>;
using CLMemory = CLHandle<cl_mem, clReleaseMemObject>;

/// A buffer of undefined content; empty on failure.
inline CLMemory CreateCLBuffer(const CLContext& context, cl_mem_flags access, size_t bytes) {
    return CLMemory(clCreateBuffer(context.get(), access, bytes, nullptr, nullptr));
}

/// A buffer with a copy of `items`; empty on failure.
template <class Item>
CLMemory CreateCLBuffer(const CLContext& context, cl_mem_flags access,
                        const std::vector<Item>& items) {
    return CLMemory(clCreateBuffer(context.get(), access | CL_MEM_COPY_HOST_PTR,
                                   items.size() * sizeof(Item), const_cast<Item*>(items.data()),
                                   nullptr));
}

template <class Value>
requires std::is_trivially_copyable_v<Value>
bool SetKernelArgument(cl_kernel kernel, cl_uint index, const Value& value) {
    return clSetKernelArg(kernel, index, sizeof value, &value) == CL_SUCCESS;
}

/// OpenCL would take a missing buffer as a null pointer, and a kernel that follows one on a
/// processor device brings down the host.
inline bool SetKernelArgument(cl_kernel kernel, cl_uint index, const CLMemory& memory) {
    return memory && SetKernelArgument(kernel, index, memory.get());
}

/// Binds consecutive arguments, from position `first` on.
bool SetKernelArguments(cl_kernel kernel, cl_uint first, const auto&... values) {
    return (SetKernelArgument(kernel, first++, values) && ...);
}

}  // namespace voxtrel
