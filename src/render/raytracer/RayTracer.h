#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/math/Matrix4.h"

namespace voxtrel {

/// One OpenCL device. The texts belong to the ray tracer.
struct RayTracerDeviceInfo {
    const char* name = "";
    const char* vendor = "";
    bool sharesGLContext = false;
    float weightPercent = 0;  ///< Its present share of the image rows.
    bool usable = false;      ///< Its programs were built.
};

struct RayTracerMeshRange {
    uint32_t firstTriangle = 0;
    uint32_t triangleCount = 0;
};

/// Geometry to cache. The pointers need only last for the call.
struct RayTracerMeshDesc {
    /// Every three vertices are a triangle, and every range covers all of them.
    bool nonIndexed = false;
    /// 48 bytes each: the position at byte 0 and the normal at byte 20.
    const void* vertices = nullptr;
    /// Three for each triangle.
    const uint32_t* indices = nullptr;
    uint32_t vertexCount = 0;
    std::vector<RayTracerMeshRange> ranges;
};

struct RayTracerOutputSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const RayTracerOutputSize&) const = default;
};

/// One range of one mesh, placed in the world.
struct RayTracerInstance {
    uint64_t meshId = 0;
    /// Names the geometry on the devices: equal keys must mean the same mesh and range, also from
    /// one scene to the next.
    uint64_t sceneKey = 0;
    uint64_t rangeIndex = 0;
    bool enabled = true;
    bool castsShadows = true;
    bool castsAO = true;
    bool visibleToCamera = true;
    /// The chance that a ray stops at one of its triangles.
    float opacity = 1;
    Matrix4 transform;  ///< Object to world.
};

struct RayTracerSceneDesc {
    std::span<const RayTracerInstance> instances;
    /// Starts every pixel's random sequence again; set on the first sample of a frame.
    bool resetSeeds = false;
    /// The sixteen floats of a Matrix4 each.
    const float* viewMatrix = nullptr;
    const float* projectionMatrix = nullptr;
    /// How many rays each shadow and occlusion ray stands for beyond the first translucent surface
    /// that it meets: more give a smoother picture of what shines through. 1 to 64.
    uint32_t transparencySamples = 1;
};

struct RayTracerAOParams {
    int32_t samplesPerAxis = 0;
    /// 0 to 4, for 1, 2, 4, 8 or 16 positions within each pixel.
    uint32_t sampleTable = 0;
    float intensity = 1;
    float maxDistance = 0;
    float bias = 0;
    /// 0 sends every ray along the normal, 1 covers the hemisphere.
    float spread = 1;
    float gamma = 1;
};

struct RayTracerShadowParams {
    int32_t samplesPerAxis = 0;
    /// 0 to 4, for 1, 2, 4, 8 or 16 positions within each pixel.
    uint32_t sampleTable = 0;
    /// Three floats, in world space.
    const float* lightPosition = nullptr;
    float gamma = 1;
    float lightRadius = 0;
};

/// Which rectangle of the finished OpenGL frame goes where.
struct RayTracerReadBack {
    uint64_t frameWidth = 0;
    uint64_t frameHeight = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t bytesPerChannel = 4;  ///< 1, 2 or 4.
    void* destination = nullptr;
    uint64_t outputWidth = 0;
    uint64_t outputHeight = 0;
    uint64_t rowBytes = 0;
};

/// Computes shadows and ambient occlusion for a view, on every OpenCL device of the machine.
///
/// For each sample of a frame: AddMesh for every mesh that HasMesh denies, SetOutputSize, SetScene,
/// then any number of passes, each followed by GetResultImage. Calls come one at a time, from the
/// thread on which the renderer's OpenGL context is current.
class RayTracer {
public:
    virtual ~RayTracer() = default;

    virtual uint64_t GetDeviceCount() const = 0;
    virtual RayTracerDeviceInfo GetDeviceInfo(uint64_t index) const = 0;

    /// Without a usable device the passes compute nothing, so their callers must act as if there
    /// were no ray tracer. It can still describe its devices.
    virtual bool HasUsableDevice() const = 0;

    virtual bool HasMesh(uint64_t meshId) const = 0;
    /// Replaces any mesh of that id.
    virtual void AddMesh(uint64_t meshId, const RayTracerMeshDesc& mesh) = 0;
    virtual void RemoveMesh(uint64_t meshId) = 0;

    virtual void SetOutputSize(RayTracerOutputSize size) = 0;
    virtual void SetScene(const RayTracerSceneDesc& scene) = 0;

    /// A pass over a scene without instances leaves the result image as it was.
    virtual void RenderAO(const RayTracerAOParams& params) = 0;
    virtual void RenderShadow(const RayTracerShadowParams& params) = 0;

    /// Converts colour attachment 0 of the bound framebuffer into the destination. After false the
    /// caller must download the frame itself, and every later call gives false too.
    virtual bool ReadBackFrame(const RayTracerReadBack& request) = 0;

    /// Four floats for each pixel, bottom row first: the visibility and distance value of the first
    /// depth layer, then those of the second. Null until an output size is set.
    virtual const float* GetResultImage() const = 0;
};

/// The process's one ray tracer, made on first use with the OpenGL context current. Null when it
/// cannot be made: GetRayTracerLoadError then says why, and a later call tries again.
RayTracer* GetRayTracer();
const std::string& GetRayTracerLoadError();
void ReleaseRayTracer();

}  // namespace voxtrel
