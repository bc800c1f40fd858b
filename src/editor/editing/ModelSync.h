#pragma once

/// Brings a scene item in line with what its file, shape or outline turned out to hold.

#include <string>
#include <string_view>

#include "foundation/scene/Scene.h"

namespace voxtrel {

class LibraryPaths;
struct GpuModelInfo;

struct SyncChanges {
    bool meshes = false;
    bool slots = false;
};

/// Gives the item one record for each mesh and one slot for each material. Empty slots of a list
/// that changed its length get new materials, which join the scene. `loadedOutline` is what an
/// extrusion was built from.
SyncChanges SyncModel(SceneModel& model, const GpuModelInfo& loaded,
                      const OutlineShape& loadedOutline, Scene& scene, const LibraryPaths& library);

/// Takes over whether the model has a rig and keyframes. Returns whether that changed anything.
bool SyncAnimation(SceneModel& model, const GpuModelInfo& loaded);

/// The title of a notice of a model, or of its mirror images, that is too large to be drawn.
constexpr std::string_view kTooLargeTitle = "Model Too Large";

/// Why a loaded item shows nothing: a title and a message for the artist, or two empty texts when
/// it shows something.
struct EmptyModelNotice {
    std::string title;
    std::string message;
};
EmptyModelNotice DescribeEmptyModel(const SceneModel& item, const GpuModelInfo& loaded);

/// The title of a notice of a file of the scene that gives no model.
constexpr std::string_view kUnreadableTitle = "Model Cannot Be Read";

/// Why the item's file, at `path` on disk, gives no model: what its reader said, else that it
/// cannot be read, with the system's reason where there is one.
std::string DescribeUnreadableModel(const SceneModel& item, const std::string& readerSaid,
                                    const std::string& path);

}  // namespace voxtrel
