/*
 * Mirrors the draw list into the ray tracer. SetRayTracerScene() first drops models that are gone,
 * then uploads the geometry that the tracer lacks, and at last sends a newly built list of
 * instances with the camera matrices. Geometry is recognised by model serial or mesh id, so a
 * sample that changes only placements or materials uploads none. The set of held serials records
 * which models have to be taken back, by RemoveDeadModels() or by the destructor.
 */
#include "render/scene/passes/RayTracerHandOff.h"

#include <algorithm>

#include "foundation/log/Profiler.h"
#include "render/gpumodel/GpuModelCache.h"
#include "render/raytracer/RayTracer.h"
#include "render/scene/draw/ModelBuffers.h"
#include "render/scene/passes/SampleContext.h"

namespace voxtrel {
namespace {

constexpr const char* kPlace = "VoxtrelRenderer::SetRayTracerScene";

bool TracesAnything(const FrameParameters& frame, const ShadowBlock& shadow) {
    using enum OutputPass;
    // The outputs for which ray-traced occlusion counts. With ZDepth, for instance, only
    // ray-traced shadows can still make the scene necessary.
    constexpr OutputPass kOccluded[] = {AmbientOcclusion, Shading,  Composite, Glow,
                                        BlendMode,        Wireframe};
    const bool occlusion = frame.ambientOcclusion.rayTraced &&
                           frame.ambientOcclusion.intensity > 0 &&
                           std::ranges::count(kOccluded, frame.outputPass) != 0;
    return occlusion || (shadow.enabled && shadow.rayTraced);
}

void AddModel(RayTracer& tracer, const GpuModel& model) {
    const MappedBuffer vertices(model.vertexBuffer.Name());
    const MappedBuffer indices(model.indexBuffer.Name());
    if (!vertices || !indices) return;

    // The pointers hold only while the two mappings above live, so the tracer has to be done with
    // them when AddMesh() returns.
    RayTracerMeshDesc mesh{.vertices = vertices.As<ModelVertex>().data(),
                           .indices = indices.As<uint32_t>().data(),
                           .vertexCount = model.vertexCount};
    // Makes one range per group, in mesh order and then group order. AddInstances() counts the
    // same way to find the range of a group, so the two orders must stay equal.
    for (const GpuMesh& part : model.meshes) {
        for (const GpuMeshGroup& group : part.groups) {
            mesh.ranges.push_back({group.firstTriangle, group.triangleCount});
        }
    }
    tracer.AddMesh(model.serial, mesh);
}

void AddDeformedGroup(RayTracer& tracer, const DeformBufferRef& deformed) {
    const MappedBuffer buffer(deformed.buffer);
    if (!buffer) return;
    const std::span<const ModelVertex> vertices = buffer.As<const ModelVertex>();
    // The buffer holds a single group without indices, so the mesh has one range, which its
    // instances address as 0.
    tracer.AddMesh(deformed.meshId, {.nonIndexed = true,
                                     .vertices = vertices.data(),
                                     .vertexCount = uint32_t(vertices.size()),
                                     .ranges = {{}}});
}

float GetOpacity(const SceneMaterial& material, RayTransparency transparency) {
    // A forced opacity of 0.4 becomes 1 under Opaque, 0 under Translucent, and stays 0.4
    // otherwise. From 1 upwards the transparency setting has no effect.
    if (material.forceOpacity >= 1) return material.forceOpacity;
    switch (transparency) {
        case RayTransparency::Opaque: return 1;
        case RayTransparency::Translucent: return 0;
        default: return material.forceOpacity;
    }
}

RayTracerInstance DescribeSurface(const SceneMaterial& material, RayTransparency transparency) {
    // Shadow casting does not depend on this value, so a surface hidden from the camera can still
    // cast a shadow.
    const bool seen = material.visibleToCamera && !material.invisibleToAoAndGlow;
    return {.castsShadows = material.castShadow,
            .castsAO = seen && material.aoMode != MaterialAoMode::ReceiveRayTraced,
            .visibleToCamera = seen,
            .opacity = GetOpacity(material, transparency)};
}

/// Also hands over the deformed groups that the tracer lacks.
void AddInstances(RayTracer& tracer, const SampleContext& sample, const DrawEntry& entry,
                  std::vector<RayTracerInstance>& instances) {
    const Matrix4 flip = Matrix4::Scale(GetFlipScale(*entry.model));
    uint64_t firstRange = 0;
    for (size_t mesh = 0; mesh < entry.instances.size(); ++mesh) {
        const std::vector<GpuMeshGroup>& groups = entry.gpuModel->meshes[mesh].groups;
        for (const MeshInstance& placed : entry.instances[mesh]) {
            for (size_t i = 0; i < groups.size(); ++i) {
                const GroupMaterials materials = GroupMaterials::Of(
                    *entry.model, nullptr, groups[i].material, sample.drawer.defaultMaterial);
                // A disabled group yields no instance but still takes up a range, because `i` goes
                // on counting.
                if (!materials.enabled) continue;
                const DeformBufferRef* deformed = placed.FindDeformed(i);
                if (deformed && !tracer.HasMesh(deformed->meshId))
                    AddDeformedGroup(tracer, *deformed);

                RayTracerInstance& instance = instances.emplace_back(
                    DescribeSurface(*materials.material, sample.request.rayTransparency));
                instance.meshId = deformed ? deformed->meshId : entry.gpuModel->serial;
                instance.sceneKey = deformed ? deformed->meshId : groups[i].serial;
                instance.rangeIndex = deformed ? 0 : firstRange + i;
                // What has faded out entirely is not drawn, and must leave no shadow behind.
                instance.enabled = placed.state->visible && placed.state->tint.w != 0;
                instance.transform = flip * placed.state->world;
            }
        }
        // After a first mesh of 2 groups, group 1 of the second mesh is range 2 + 1 = 3. The count
        // moves on even when a mesh has no instances.
        firstRange += groups.size();
    }
}

}  // namespace

RayTracerHandOff::~RayTracerHandOff() {
    if (RayTracer* tracer = renderer_.GetStartedRayTracer()) {
        for (const uint64_t serial : heldModels_) tracer->RemoveMesh(serial);
    }
}

void RayTracerHandOff::SetRayTracerScene(const SampleContext& sample, bool firstSample) {
    if (!TracesAnything(renderer_.frame, sample.request.shadow)) return;
    RayTracer* tracer = renderer_.GetUsableRayTracer();
    if (!tracer) return;

    std::vector<RayTracerInstance> instances;
    {
        const ProfileSection section("LoadRTScene", kPlace, 894);
        // Goes before the uploads, so that the geometry of a finished model need not sit in the
        // tracer beside that of its successor.
        RemoveDeadModels(*tracer, sample);
        for (const DrawEntry& entry : sample.list.entries) {
            if (!tracer->HasMesh(entry.gpuModel->serial)) AddModel(*tracer, *entry.gpuModel);
            heldModels_.insert(entry.gpuModel->serial);
            AddInstances(*tracer, sample, entry, instances);
        }
    }

    const ProfileSection section("SetRTScene", kPlace, 1110);
    tracer->SetOutputSize({renderer_.GetWidth(), renderer_.GetHeight()});
    // The transparency sample count is raised to at least 1 before the cast, since a negative one
    // would turn into a huge unsigned number.
    tracer->SetScene({.instances = instances,
                      .resetSeeds = firstSample,
                      .viewMatrix = sample.request.camera.view.m.data(),
                      .projectionMatrix = sample.request.camera.projection.m.data(),
                      .transparencySamples =
                          static_cast<uint32_t>(std::max(sample.request.transparencySamples, 1))});
}

// Without this, a model sequence would leave every one of its frames behind.
void RayTracerHandOff::RemoveDeadModels(RayTracer& tracer, const SampleContext& sample) {
    std::set<uint64_t> drawn;
    for (const DrawEntry& entry : sample.list.entries) drawn.insert(entry.gpuModel->serial);
    std::erase_if(heldModels_, [&](uint64_t serial) {
        // A model that has left the draw list but is still cached keeps its geometry, and needs no
        // new upload when it returns.
        if (drawn.contains(serial) || modelCache_.Holds(serial)) return false;
        tracer.RemoveMesh(serial);
        return true;
    });
}

}  // namespace voxtrel
