#pragma once

#include <memory>
#include <unordered_map>

#include "editor/context/RenderQueue.h"
#include "editor/context/UIModel.h"

namespace voxtrel {

/// An order with copies of all that the worker reads, so that the artist may go on editing. Made
/// and destroyed on the UI thread. The worker does not look into `model` or the scene's items.
struct RenderJob : JobOrder {
    explicit RenderJob(JobOrder order);

    /// The selection's root with its descendants and their materials; null for no selection.
    std::shared_ptr<SceneModel> workingCopy;
    SelectionSet selection;  ///< Of items of the working copy.
    /// The scene's item for each of the working copy.
    std::unordered_map<const SceneModel*, const SceneModel*> sources;

    // Filled by the worker.
    LoadedModels loaded;
    platform::Bitmap pixels;
    PickResult pick;
};

}  // namespace voxtrel
