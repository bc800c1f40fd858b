#pragma once

#include <string>
#include <unordered_map>

#include "geometry/ModelBudget.h"
#include "geometry/ModelData.h"
#include "geometry/ModelTools.h"
#include "models/GpuModelInfo.h"
#include "models/SideFiles.h"
#include "render/gl/GLHandle.h"
#include "render/gpumodel/GeometrySettings.h"

namespace voxtrel {

class Renderer;
struct TextureCacheEntry;

/// One reference to a texture of the `TextureManager`.
struct GpuModelTexture {
    TextureCacheEntry* entry = nullptr;
    bool used = false;  ///< In this frame.
};

/// The drawable form of a model. It is built once and never changed: other settings make another
/// model. Those of scene items belong to the `GpuModelCache`.
///
/// `Build` and the destructor make the renderer's context current, so only the thread that holds
/// the renderer may call them.
class GpuModel : public GpuModelInfo {
public:
    /// Without a renderer, which must outlive it, the model gets no buffers.
    explicit GpuModel(Renderer* renderer);
    ~GpuModel();
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;

    /// Prepares the geometry as the settings ask, and uploads it. A model without vertices gets no
    /// buffers. Subdivision past `memoryBudget` bytes throws ModelTooLargeError, which tells the
    /// user to lower `lower`.
    void Build(ModelData data, const GeometrySettings& settings = {},
               uint64_t memoryBudget = GetModelMemoryBudget(),
               std::string_view lower = kShapeSettings);

    GLBuffer vertexBuffer;        ///< `vertexCount` of `ModelVertex`.
    GLBuffer indexBuffer;         ///< `triangleCount` times three 32-bit indices.
    GLBuffer displacementBuffer;  ///< For each vertex, the `Float3` along which it is displaced.

    /// Empty unless the normals are dynamic.
    NormalGroups normalGroups;

    /// The textures that it was last drawn with, by stored path. The renderer fills and sweeps it;
    /// the model gives back what is left when it goes.
    std::unordered_multimap<std::string, GpuModelTexture> textures;

    // What it was built from. `Build` sets `geometry`, and the creator the rest.
    GeometrySettings geometry;
    std::string name;      ///< The scene item's path.
    FileStamp source;      ///< A model or outline file's own file, as it was when it was read.
    FileStamps sideFiles;  ///< The other files that made a model file's model.
    ParametricSettings parametric;
    ExtrusionSettings extrusion;
    OutlineShape outline;
    bool outlineIsFromFile = false;

private:
    Renderer* renderer_;
};

}  // namespace voxtrel
