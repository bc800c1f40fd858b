#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/context/SelectionSet.h"

namespace voxtrel {

class GpuModel;
class RenderQueue;

using GpuModelMap = std::unordered_map<const SceneModel*, const GpuModel*>;

/// The built models that one render used.
struct LoadedModels {
    /// Each is one reference in the renderer's cache, which only the worker may give back. They
    /// keep the three below valid.
    std::vector<const GpuModel*> references;

    GpuModelMap byItem;                     ///< By the items of the edited scene.
    std::vector<const GpuModel*> selected;  ///< Of the items that are selected whole.
    /// Parallel to `selected`: the first frame of a sequence, else null.
    std::vector<const GpuModel*> selectedFirstFrames;
    /// A line for the artist for each model that the render left out of its picture.
    std::vector<std::string> leftOut;
    /// What the readers said of each item whose file gives no model, or one without polygons,
    /// by the items of the edited scene; empty when they said nothing. An item without polygons
    /// has its model in `byItem` as well.
    std::unordered_map<const SceneModel*, std::string> unreadable;
};

/// What lay under the pointer.
struct PickResult {
    static constexpr int64_t kNotRequested = 0;
    static constexpr int64_t kNothing = -1;

    int64_t meshSerial = kNotRequested;  ///< Else the `SceneMesh::serial` of what was hit.
    int32_t part = 0;                    ///< An index into that mesh's `materialIndexes`.
    bool materialDrop = false;
};

/// A selection as the render worker gets it, with what its last render loaded. It keeps the
/// selected items alive, and is shared by its holder and its jobs. UI thread only.
///
///     auto model = std::make_shared<UIModel>(editor.GetRenderThread(), selection);
class UIModel : public Retained<UIModel> {
public:
    /// It may outlive the queue, but its built models are gone once the worker has stopped.
    UIModel(RenderQueue& queue, SelectionSet selection);
    ~UIModel();
    UIModel(const UIModel&) = delete;
    UIModel& operator=(const UIModel&) = delete;

    const SelectionSet& GetSelection() const { return selection_; }

    /// Empty before the first render. Each delivered render replaces them: keep no pointer.
    const LoadedModels& GetGpuModels() const { return loaded_; }
    /// Null when the item is a folder, is not loaded yet, or cannot be.
    const GpuModel* GetGpuModel(const SceneModel* item) const;

    /// Hands the former ones to the worker for release.
    void SetGpuModels(LoadedModels loaded);

    PickResult pick;       ///< Of the last delivered render.
    bool changed = false;  ///< A setting was edited that calls for new geometry.

private:
    std::weak_ptr<RenderQueue> queue_;
    SelectionSet selection_;
    std::vector<std::shared_ptr<SceneModel>> retainedItems_;
    LoadedModels loaded_;
};

}  // namespace voxtrel
