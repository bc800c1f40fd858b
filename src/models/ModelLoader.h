#pragma once

#include <optional>
#include <span>

#include "geometry/ModelBudget.h"
#include "geometry/ModelData.h"
#include "geometry/extrusion/ExtrudedModel.h"
#include "models/SideFiles.h"

namespace voxtrel {

class CacheFile;
class LibraryPaths;
struct ModelSettings;

/// The process's disk cache of imported models, "model_cache_2" in the data folder. The first
/// `ModelLoader` gives it that file, and the effect closes it when it shuts down.
CacheFile& GlobalModelCache();

/// Turns the source of a scene item into geometry. It needs no OpenGL, and keeps nothing in memory.
///
/// Any thread may load, as long as none changes the host's outlines meanwhile.
class ModelLoader {
public:
    /// The library must outlive the loader.
    explicit ModelLoader(const LibraryPaths& library);

    const LibraryPaths& GetLibrary() const { return library_; }

    /// The item's geometry, whatever its source; nothing when that cannot be had. For an extrusion,
    /// `extruded` receives the outline; for a model file, `sideFiles` the other files that made
    /// the model (models of other sources have none). A shape, extrusion or model file too large
    /// for memory throws ModelTooLargeError (geometry/ModelBudget.h).
    std::optional<ModelData> BuildModelData(const ModelSettings& item,
                                            OutlineShape* extruded = nullptr,
                                            FileStamps* sideFiles = nullptr) const;

    /// Replaces `vertices` by those of the item's geometry, if there is any. The unit plane, which
    /// only stands in for a layer, has none to offer. `meshOfVertex` receives, for each of them,
    /// the index of a mesh that uses it. Geometry too large for memory gives none.
    void GetModelVertices(const ModelSettings& item, VertexArray& vertices,
                          std::vector<uint32_t>* meshOfVertex = nullptr) const;

    /// Parses the item's file, and stores the result in the disk cache, unless the file names
    /// others that are missing. A failure leaves `model` and `sideFiles` as they were.
    bool LoadModel(const ModelSettings& item, ModelData& model,
                   FileStamps* sideFiles = nullptr) const;

    /// The disk cache's copy of the item's file, unless the file, or one of the files beside it
    /// that made the copy, has changed since.
    std::optional<ModelData> FindCachedModel(const ModelSettings& item,
                                             FileStamps* sideFiles = nullptr) const;

    /// Null when the host has no such path layer.
    const OutlineShape* FindHostOutline(int32_t customPath) const;

    /// The path layers of the effect instance that is being rendered or edited, which owns them.
    std::span<const OutlineShape> hostOutlines;
    /// The size and pixel aspect of that instance's layer.
    ExtrusionReference hostLayer;
    /// The bytes that one model may take, which the `GpuModelCache` also builds to.
    uint64_t memoryBudget = GetModelMemoryBudget();

private:
    std::optional<ModelData> ReadModelFile(const ModelSettings& item, FileStamps* sideFiles) const;
    std::optional<OutlineShape> ReadOutline(const ModelSettings& item) const;

    const LibraryPaths& library_;
};

}  // namespace voxtrel
