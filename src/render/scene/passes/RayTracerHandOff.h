#pragma once

#include <cstdint>
#include <set>

namespace voxtrel {

class GpuModelCache;
class RayTracer;
class Renderer;
struct DrawEntry;
struct SampleContext;

/// Keeps the ray tracer's copy of the scene current. Geometry is handed over once, and taken back
/// when its model has gone. It is used and destroyed with the context current.
class RayTracerHandOff {
public:
    RayTracerHandOff(const Renderer& renderer, GpuModelCache& modelCache)
        : renderer_(renderer), modelCache_(modelCache) {}
    ~RayTracerHandOff();

    /// Does nothing unless the sample traces shadows or ambient occlusion.
    void SetRayTracerScene(const SampleContext& sample, bool firstSample);

private:
    void RemoveDeadModels(RayTracer& tracer, const SampleContext& sample);

    const Renderer& renderer_;
    GpuModelCache& modelCache_;
    std::set<uint64_t> heldModels_;
};

}  // namespace voxtrel
