#pragma once

#include <cstdint>
#include <vector>

#include "foundation/scene/ModelSettings.h"

namespace voxtrel {

class GpuModel;
class GpuModelCache;

/// The models that instances hold, each with the number of its holders. One that has none stays
/// until `ReleaseUnusedModels`: the draw list may still name it, and an instance that is being
/// saved comes back for it.
class ModelReferences {
public:
    /// The cache must outlive this object, which is used with the renderer's context current.
    explicit ModelReferences(GpuModelCache& cache) : cache_(cache) {}
    ~ModelReferences();
    ModelReferences(const ModelReferences&) = delete;
    ModelReferences& operator=(const ModelReferences&) = delete;

    /// A model that shows the item; a new one has no holder yet. Null when there can be none.
    GpuModel* FindOrCreate(const ModelSettings& item);

    /// Both ignore a model that does not exist, for which `Hold` gives false.
    bool Hold(uint64_t id);
    void Drop(uint64_t id);

    void ReleaseUnusedModels();

private:
    struct Reference {
        GpuModel* model;
        SourceType sourceType;
        int32_t holders = 0;
    };

    Reference* Find(uint64_t id);

    GpuModelCache& cache_;
    std::vector<Reference> references_;
};

}  // namespace voxtrel
