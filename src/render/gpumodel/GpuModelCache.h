#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/system/CrashGuard.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {

class ModelLoader;

/// What a line for the artist calls the item: its name, else its file's.
std::string DisplayName(const ModelSettings& item);

/// Builds the models of scene items, and shares one between all items that would get the same
/// geometry. A model lives until the last reference to it is given back.
///
/// `GetGpuModel` and `ReleaseGpuModel` may make the renderer's context current. Whoever also holds
/// the render lock takes that first.
class GpuModelCache {
public:
    /// Both must outlive the cache.
    GpuModelCache(Renderer& renderer, const ModelLoader& loader);

    /// The caller owns one reference. Null for no item, for a group folder, and when the source
    /// cannot be read; the next request then tries again.
    GpuModel* GetGpuModel(const ModelSettings* item);

    /// Ignores null, and models that are not the cache's.
    void ReleaseGpuModel(const GpuModel* model);

    /// Whether a model that the caller holds still shows the item. Takes no lock.
    bool GpuModelMatches(const ModelSettings* item, const GpuModel* model) const;

    /// Whether the model of that serial is still among the cache's.
    bool Holds(uint64_t serial);

    /// Whether the model's file is no longer the one that it was built from, as it was then, at
    /// a later time or an earlier one, or a file beside it that made the model changed, went or
    /// came.
    bool IsModelFileChanged(const GpuModel& model) const;

private:
    struct GpuModelCacheEntry {
        SourceType sourceType;
        std::unique_ptr<GpuModel> model;
        int32_t referenceCount = 1;
    };

    GpuModel* FindGpuModel(const ModelSettings& item);
    std::unique_ptr<GpuModel> CreateGpuModel(const ModelSettings& item) const;
    GpuModel* InsertGpuModel(const ModelSettings& item, std::unique_ptr<GpuModel> model);
    bool SourceMatches(const ModelSettings& item, const GpuModel& model) const;

    Renderer& renderer_;
    const ModelLoader& loader_;

    platform::RecoverableMutex modelMutex_;
    /// By the item's path, under which may lie other settings, or a file's earlier contents.
    std::unordered_multimap<std::string, GpuModelCacheEntry> entries_;
};

}  // namespace voxtrel
