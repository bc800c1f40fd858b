#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/raytracer/opencl/OpenCL.h"

namespace voxtrel {

/// A device with a context and an in-order queue of its own.
struct OpenCLDevice {
    std::string name;
    std::string vendor;
    cl_device_id id = nullptr;
    cl_platform_id platform = nullptr;
    CLContext context;
    CLQueue queue;
    cl_device_type type = CL_DEVICE_TYPE_DEFAULT;

    bool HasExtension(std::string_view extension) const;
};

enum class VendorClass { Nvidia, Amd, Intel, Other };

/// Tells whose driver a vendor or platform text comes from.
VendorClass ClassifyVendor(std::string_view text);

/// Every OpenCL device of the machine that accepts a context. It never changes once made.
class OpenCLDeviceList {
public:
    /// `Look` first looks for a GPU that shares the calling thread's OpenGL context; `Skip` is for
    /// a process that must leave the context alone. Throws kx_exception when the platforms cannot
    /// be listed.
    enum class GLSharing { Look, Skip };
    explicit OpenCLDeviceList(GLSharing sharing = GLSharing::Look);

    std::span<const OpenCLDevice> Devices() const { return devices_; }

    /// The first device when it shares the OpenGL context, else null.
    const OpenCLDevice* GLSharingDevice() const { return sharesGL_ ? &devices_.front() : nullptr; }

private:
    bool FindGLSharingDevice(std::span<const cl_platform_id> platforms);
    void AddOtherDevices(std::span<const cl_platform_id> platforms);
    bool AddDevice(cl_platform_id platform, cl_device_id id,
                   const cl_context_properties* properties);

    std::vector<OpenCLDevice> devices_;
    bool sharesGL_ = false;
};

}  // namespace voxtrel
