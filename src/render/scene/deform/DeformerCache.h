#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "render/scene/deform/Deformer.h"
#include "render/scene/draw/DrawList.h"
#include "render/scene/draw/MaterialTextures.h"

namespace voxtrel {

/// The deformed copies of material groups. One lives for as long as every sample asks for it, so a
/// deformation is computed only when it changes. It is created, used and destroyed with the context
/// current.
class DeformerCache {
public:
    DeformerCache(const Renderer& renderer, MaterialTextures& textures,
                  const SceneMaterial& defaultMaterial);
    ~DeformerCache();

    bool HasPrograms() const { return deformer_.HasPrograms(); }

    /// Gives the instances the deformed buffers that they need, and drops all others.
    void BuildDeformerCache(std::span<DrawEntry> entries);

private:
    struct DeformCacheEntry {
        DeformKey key;
        uint64_t meshId = 0;  ///< By which the ray tracer knows the buffer.
        GLBuffer buffer;
        bool used = true;
    };

    /// One material group of one instance, with what decides its shape.
    struct Job {
        const MeshInstance& instance;
        const GpuMeshGroup& group;
        GroupMaterials materials;
        bool deforming;
        float blendRatio;
    };

    void ProcessDeformBuffers(DrawEntry& entry);
    DeformBufferRef FindOrBuild(const Job& job);
    DeformKey MakeKey(const Job& job) const;
    void PurgeUnusedDeformBuffers();

    const Renderer& renderer_;
    MaterialTextures& textures_;
    const SceneMaterial& defaultMaterial_;
    Deformer deformer_;
    std::unordered_map<uint64_t, std::vector<DeformCacheEntry>> deformBuffers_;  ///< By group.
};

}  // namespace voxtrel
