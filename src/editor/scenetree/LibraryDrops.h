#pragma once

#include <memory>
#include <string>

#include "editor/context/panes/SceneTreePane.h"

namespace voxtrel {

class EditorContext;
class RowColumn;
struct RowKey;

/// Takes what is dragged out of the library browsers, to the tree or to the preview. The calls are
/// those of `SceneTreePane`.
class LibraryDrops {
public:
    LibraryDrops(EditorContext& editor, RowColumn& rows) : editor_(editor), rows_(rows) {}

    void TrackLibraryDrag(LibraryDrag kind);
    void DropMaterial(SceneMaterial& material);
    void DropModelFile(const std::string& path, const std::string& packPath);
    void DropBevelPreset(const std::string& path);

    /// Returns what the targets now hold; null when there are none.
    std::shared_ptr<SceneMaterial> AssignMaterial(const SelectionSet& targets,
                                                  SceneMaterial& material, bool allSlots);

private:
    bool IsOverPreview() const;
    /// A drop on a selected model or mesh is for all that is selected.
    SelectionSet GetTargets(const RowKey& row) const;

    EditorContext& editor_;
    RowColumn& rows_;
};

}  // namespace voxtrel
