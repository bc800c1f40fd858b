/*
 * Gives each OpenCL device that accepts them a context and a queue. The constructor lists the
 * platforms, looks for the GPU behind the current OpenGL context if asked to, then adds the
 * remaining devices. That order is a rule: GLSharingDevice returns the front of devices_, so the
 * sharing device must go in first, and sharesGL_ must be set before AddOtherDevices, which reads
 * it to avoid adding that device twice. A platform or device that refuses a query or a context is
 * passed over, while a failure to list the platforms throws.
 */
#include "render/raytracer/opencl/OpenCLDeviceList.h"

#include <CL/cl_gl.h>

#include <optional>
#include <utility>

#include "foundation/text/Text.h"
#include "platform/gl/GLContext.h"
#include "render/gl/GL.h"
#include "render/raytracer/RayTracerErrors.h"

namespace voxtrel {
namespace {

constexpr std::pair<std::string_view, VendorClass> kVendorWords[] = {
    {"nvidia", VendorClass::Nvidia}, {"ati", VendorClass::Amd},
    {"amd", VendorClass::Amd},       {"advanced micro devices", VendorClass::Amd},
    {"intel", VendorClass::Intel},
};

/// Reads a text through clGetDeviceInfo or clGetPlatformInfo.
std::optional<std::string> QueryText(auto query, auto object, cl_uint what) {
    size_t size = 0;
    if (query(object, what, 0, nullptr, &size) != CL_SUCCESS) return std::nullopt;
    std::string text(size, '\0');
    if (query(object, what, size, text.data(), nullptr) != CL_SUCCESS) return std::nullopt;
    // The reported size counts the terminating zero, so going through c_str drops it from the
    // result.
    return text.c_str();
}

// A failed query gives a type that is not CL_DEVICE_TYPE_GPU, so such a device can't become the
// sharing one.
cl_device_type QueryType(cl_device_id id) {
    cl_device_type type = 0;
    const cl_int status = clGetDeviceInfo(id, CL_DEVICE_TYPE, sizeof type, &type, nullptr);
    return status == CL_SUCCESS ? type : CL_DEVICE_TYPE_DEFAULT;
}

std::vector<cl_platform_id> ListPlatforms() {
    cl_uint count = 0;
    if (clGetPlatformIDs(0, nullptr, &count) != CL_SUCCESS || count == 0) {
        throw kx_exception("no OpenCL platforms available");
    }
    std::vector<cl_platform_id> platforms(count);
    if (clGetPlatformIDs(count, platforms.data(), nullptr) != CL_SUCCESS) {
        throw kx_exception("error getting OpenCL platform ids");
    }
    return platforms;
}

// OpenCL reports a platform without devices as an error, so here an error means an empty list and
// the other platforms still get their turn.
std::vector<cl_device_id> ListDevices(cl_platform_id platform) {
    cl_uint count = 0;
    if (clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, 0, nullptr, &count) != CL_SUCCESS) return {};
    std::vector<cl_device_id> ids(count);
    if (clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, count, ids.data(), nullptr) != CL_SUCCESS) {
        return {};
    }
    return ids;
}

/// The platform's device that drives the OpenGL context in `properties`, or null.
cl_device_id FindDeviceOfGLContext(cl_platform_id platform,
                                   const cl_context_properties* properties) {
    // The function belongs to an extension and has to be looked up for each platform; the lookup
    // gives null where the platform lacks it.
    const auto getContextInfo = reinterpret_cast<decltype(&clGetGLContextInfoKHR)>(
        clGetExtensionFunctionAddressForPlatform(platform, "clGetGLContextInfoKHR"));
    if (!getContextInfo) return nullptr;

    // Some drivers report success and leave the id untouched.
    cl_device_id id = nullptr;
    const cl_int status =
        getContextInfo(properties, CL_CURRENT_DEVICE_FOR_GL_CONTEXT_KHR, sizeof id, &id, nullptr);
    return status == CL_SUCCESS ? id : nullptr;
}

VendorClass ClassifyGLVendor() {
    // OpenGL returns null here when no context is current, and a string_view must not be made from
    // null.
    const auto* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    return ClassifyVendor(vendor ? vendor : "");
}

bool IsFromVendor(cl_platform_id platform, std::string_view name, VendorClass wanted) {
    // The vendor text is queried only when the name doesn't settle it. If `wanted` is Other, a
    // name without a known word is already a match.
    if (ClassifyVendor(name) == wanted) return true;
    const auto vendor = QueryText(clGetPlatformInfo, platform, CL_PLATFORM_VENDOR);
    return vendor && ClassifyVendor(*vendor) == wanted;
}

cl_context_properties AsProperty(const void* handle) {
    return reinterpret_cast<cl_context_properties>(handle);
}

}  // namespace

// A list that can't be read counts as lacking the extension.
bool OpenCLDevice::HasExtension(std::string_view extension) const {
    const auto extensions = QueryText(clGetDeviceInfo, id, CL_DEVICE_EXTENSIONS);
    return extensions && extensions->find(extension) != std::string::npos;
}

VendorClass ClassifyVendor(std::string_view text) {
    const std::string lower = ToLower(text);
    for (const auto& [word, vendor] : kVendorWords) {
        if (lower.find(word) != std::string::npos) return vendor;
    }
    return VendorClass::Other;
}

OpenCLDeviceList::OpenCLDeviceList(GLSharing sharing) {
    const std::vector<cl_platform_id> platforms = ListPlatforms();
    // With `Skip` the && stops before FindGLSharingDevice, so no OpenGL call is made.
    sharesGL_ = sharing == GLSharing::Look && FindGLSharingDevice(platforms);
    AddOtherDevices(platforms);
}

// Needs the OpenGL context current on this thread. The first platform that passes all checks wins,
// and its device becomes the front of devices_.
bool OpenCLDeviceList::FindGLSharingDevice(std::span<const cl_platform_id> platforms) {
    const VendorClass glVendor = ClassifyGLVendor();
    const platform::NativeGLHandles gl = platform::CurrentNativeGLHandles();

    for (cl_platform_id platform : platforms) {
        // Pairs of key and value, ended by a 0. The same list serves the query for the device and
        // the creation of its context, which is what makes that context share with OpenGL.
        const cl_context_properties properties[] = {CL_GL_CONTEXT_KHR,   AsProperty(gl.context),  //
                                                    CL_EGL_DISPLAY_KHR,  AsProperty(gl.display),  //
                                                    CL_CONTEXT_PLATFORM, AsProperty(platform),   0};
        const cl_device_id id = FindDeviceOfGLContext(platform, properties);
        if (!id || QueryType(id) != CL_DEVICE_TYPE_GPU) continue;

        const auto name = QueryText(clGetPlatformInfo, platform, CL_PLATFORM_NAME);
        if (!name) continue;
        // Where several drivers are installed, one may claim a context that another has made.
        if (platforms.size() > 1 && !IsFromVendor(platform, *name, glVendor)) continue;
        // If the shared context or its queue is refused, the search goes on, and AddOtherDevices
        // later tries the device again without sharing.
        if (AddDevice(platform, id, properties)) return true;
    }
    return false;
}

void OpenCLDeviceList::AddOtherDevices(std::span<const cl_platform_id> platforms) {
    for (cl_platform_id platform : platforms) {
        const cl_context_properties properties[] = {CL_CONTEXT_PLATFORM, AsProperty(platform), 0};
        for (cl_device_id id : ListDevices(platform)) {
            // Asked anew for each device, because AddDevice may reallocate devices_ and leave an
            // earlier pointer dangling.
            const OpenCLDevice* sharing = GLSharingDevice();
            if (sharing && sharing->platform == platform && sharing->id == id) continue;
            AddDevice(platform, id, properties);
        }
    }
}

bool OpenCLDeviceList::AddDevice(cl_platform_id platform, cl_device_id id,
                                 const cl_context_properties* properties) {
    cl_int status = CL_SUCCESS;
    // The handles own what they receive, so the early returns below release the context without
    // further code.
    CLContext context(clCreateContext(properties, 1, &id, nullptr, nullptr, &status));
    if (status != CL_SUCCESS) return false;
    CLQueue queue(clCreateCommandQueue(context.get(), id, 0, &status));
    if (status != CL_SUCCESS || !queue) return false;

    // Reached only with both context and queue in hand. An unreadable name or vendor doesn't cost
    // the device its place.
    devices_.push_back({
        .name = QueryText(clGetDeviceInfo, id, CL_DEVICE_NAME).value_or("Unknown"),
        .vendor = QueryText(clGetDeviceInfo, id, CL_DEVICE_VENDOR).value_or("Unknown"),
        .id = id,
        .platform = platform,
        .context = std::move(context),
        .queue = std::move(queue),
        .type = QueryType(id),
    });
    return true;
}

}  // namespace voxtrel
