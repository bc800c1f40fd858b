/*
 * Hands out shared, reference-counted models for scene items. A request searches the entries under
 * the item's path for one whose kind, settings and source still match, and adds a reference to it;
 * otherwise it builds a model and stores it with one reference. When an item's settings or file
 * change, the old entry stays beside the new one until its holders release it. A build that runs
 * out of memory also leaves an entry, without geometry but with the reason.
 */
#include "render/gpumodel/GpuModelCache.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/files/Paths.h"
#include "foundation/log/Log.h"
#include "foundation/log/Losses.h"
#include "geometry/ModelBudget.h"
#include "models/LibraryPaths.h"
#include "models/ModelLoader.h"

namespace voxtrel {
std::string DisplayName(const ModelSettings& item) {
    if (!item.name.empty()) return item.name;
    return item.path.empty() ? "A model" : GetPathStem(item.path);
}

namespace {

/// What a user lowers to make the item's model smaller. A file has no segments.
std::string_view SettingsToLower(const ModelSettings& item) {
    if (!item.IsModelFile()) return kShapeSettings;
    return item.subdivisionLevel > 0 ? kSubdividedFileSettings : kFileSettings;
}

std::string DescribeLackOfMemory(const ModelSettings& item) {
    const std::string_view lower = item.sourceType == SourceType::Parametric ? kShapeSettings
                                   : item.IsExtrusion()                      ? kExtrusionSettings
                                                        : kSubdividedFileSettings;
    return fmt::format("there was not enough memory to build it; lower {}", lower);
}

/// Kept without geometry, so that the next frame does not build it again, and says why.
void KeepWithoutGeometry(GpuModel& model, const ModelSettings& item, std::string_view reason) {
    model.meshes.clear();
    model.normalGroups = {};
    model.materials.clear();
    model.vertexCount = model.triangleCount = 0;
    // `Build` may have thrown before it set this. With the default settings left in place, an item
    // with other settings would not match the entry, and each request would build again.
    model.geometry = GeometrySettings::Of(item);
    model.buildError = fmt::format("{} is left out: {}.", DisplayName(item), reason);
    NoteLoss(model.buildError);
}

}  // namespace

GpuModelCache::GpuModelCache(Renderer& renderer, const ModelLoader& loader)
    : renderer_(renderer), loader_(loader) {}

GpuModel* GpuModelCache::GetGpuModel(const ModelSettings* item) {
    if (!item || item->IsGroupFolder()) return nullptr;

    // The lock covers search, build and insertion, so two threads that ask for the same item
    // cannot both build it. Requests for other items wait during a build as well.
    const std::lock_guard lock(modelMutex_);
    if (GpuModel* shared = FindGpuModel(*item)) return shared;
    return InsertGpuModel(*item, CreateGpuModel(*item));
}

void GpuModelCache::ReleaseGpuModel(const GpuModel* model) {
    if (!model) return;

    const std::lock_guard lock(modelMutex_);
    // The name equals the entry's key, because `CreateGpuModel` sets it to the item's path. It is
    // read before the model is known to be the cache's, so the pointer must refer to a live model.
    for (auto [at, end] = entries_.equal_range(model->name); at != end; ++at) {
        if (at->second.model.get() != model) continue;
        // With two holders the first release leaves a count of 1 and the second erases the entry,
        // which destroys the model. Erasing invalidates `at`, so the loop must end here.
        if (--at->second.referenceCount <= 0) entries_.erase(at);
        return;
    }
}

// The comparisons in memory come first; the source comes last because it may have to look at
// files.
bool GpuModelCache::GpuModelMatches(const ModelSettings* item, const GpuModel* model) const {
    if (!item || !model || GeometrySettings::Of(*item) != model->geometry) return false;
    if (item->IsExtrusion() && !item->extrusion.BuildsSameModelAs(model->extrusion)) return false;
    return SourceMatches(*item, *model);
}

bool GpuModelCache::Holds(uint64_t serial) {
    const std::lock_guard lock(modelMutex_);
    return std::ranges::any_of(
        entries_, [serial](const auto& entry) { return entry.second.model->serial == serial; });
}

bool GpuModelCache::IsModelFileChanged(const GpuModel& model) const {
    const std::string path = loader_.GetLibrary().GetAbsolutePath(model.name);
    return StampFile(path) != model.source || !AreUnchanged(model.sideFiles);
}

bool GpuModelCache::SourceMatches(const ModelSettings& item, const GpuModel& model) const {
    switch (item.sourceType) {
        case SourceType::Parametric: return item.parametric == model.parametric;
        case SourceType::LayerExtrusion: {
            // Without a host outline for the path, no model matches.
            const OutlineShape* outline = loader_.FindHostOutline(item.extrusion.customPath);
            return outline && *outline == model.outline;
        }
        case SourceType::FileExtrusion:
            if (item.HasStoredOutline()) return item.outline == model.outline;
            // A model built from a stored outline can have the same path, but its shape did not
            // come from the file. Only one that was read from the file goes on to the comparison
            // of path and file stamps.
            if (!model.outlineIsFromFile) return false;
            [[fallthrough]];
        default: return model.name == item.path && !IsModelFileChanged(model);
    }
}

GpuModel* GpuModelCache::FindGpuModel(const ModelSettings& item) {
    for (auto [at, end] = entries_.equal_range(item.path); at != end; ++at) {
        GpuModelCacheEntry& entry = at->second;
        // `GpuModelMatches` judges by the item's kind alone, and every model carries a copy of its
        // item's parametric settings. Without this test an extrusion could pass for a parametric
        // shape under the same path. Model file types count as one kind.
        const bool sameKind = entry.sourceType == item.sourceType ||
                              (IsModelFileType(entry.sourceType) && item.IsModelFile());
        if (sameKind && GpuModelMatches(&item, entry.model.get())) {
            ++entry.referenceCount;
            return entry.model.get();
        }
    }
    return nullptr;
}

std::unique_ptr<GpuModel> GpuModelCache::CreateGpuModel(const ModelSettings& item) const {
    auto model = std::make_unique<GpuModel>(&renderer_);
    // These are set before the build, so that a model kept without geometry can still be matched
    // and released.
    model->name = item.path;
    model->parametric = item.parametric;
    model->extrusion = item.extrusion;

    const bool isOutlineFile = item.sourceType == SourceType::FileExtrusion;
    model->outlineIsFromFile = isOutlineFile && !item.HasStoredOutline();
    if (item.IsModelFile() || isOutlineFile) {
        // Before reading, so that a file which is rewritten meanwhile counts as newer.
        model->source = StampFile(loader_.GetLibrary().GetAbsolutePath(item.path));
    }

    // What the readers note goes with the model, which is read once; a file that gives no model
    // leaves it to the caller.
    LossScope readers;
    try {
        std::optional<ModelData> data =
            loader_.BuildModelData(item, &model->outline, &model->sideFiles);
        // Nothing is stored for an unreadable source, so the next request reads it again.
        if (!data) return nullptr;
        model->Build(std::move(*data), GeometrySettings::Of(item), loader_.memoryBudget,
                     SettingsToLower(item));
    } catch (const ModelTooLargeError& error) {
        KeepWithoutGeometry(*model, item, error.what());
    } catch (const std::bad_alloc&) {
        // The weigh let it pass, but others hold what it counted on.
        KeepWithoutGeometry(*model, item, DescribeLackOfMemory(item));
    } catch (const std::length_error&) {
        // A container asked to grow past its maximum size throws this instead of `bad_alloc`; both
        // are reported as a lack of memory.
        KeepWithoutGeometry(*model, item, DescribeLackOfMemory(item));
    }
    model->losses = readers.Take();
    return model;
}

GpuModel* GpuModelCache::InsertGpuModel(const ModelSettings& item,
                                        std::unique_ptr<GpuModel> model) {
    if (!model) return nullptr;
    GpuModelCacheEntry entry{.sourceType = item.sourceType, .model = std::move(model)};
    // A multimap inserts even when the path is already present. The model lives on the heap, so
    // the returned pointer stays valid when the table grows.
    return entries_.emplace(item.path, std::move(entry))->second.model.get();
}

}  // namespace voxtrel
