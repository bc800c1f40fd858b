#pragma once

/// Which rows a scene has. The tree shows every list of items last first.

#include <compare>
#include <span>
#include <vector>

#include "editor/context/panes/SceneTreePane.h"
#include "foundation/scene/Scene.h"

namespace voxtrel {

inline constexpr int kTreeRowHeight = 24;
inline constexpr int kTreeRowGap = 1;
inline constexpr int kTreeRowPitch = kTreeRowHeight + kTreeRowGap;

/// What a row stands for: an item, one of its meshes, or one of its material slots.
struct RowKey {
    static constexpr int kNone = SelectionSet::kNone;

    SceneModel* model = nullptr;
    int mesh = kNone;  ///< Of a material row: the mesh that it stands under, if any.
    int slot = kNone;

    bool IsModel() const { return mesh == kNone && slot == kNone; }
    bool IsMesh() const { return mesh != kNone && slot == kNone; }
    bool IsMaterial() const { return slot != kNone; }

    // Null also when a loaded file has shortened the model's lists since the rows were listed.
    SceneMesh* FindMesh() const;
    MaterialSlot* FindSlot() const;
    SceneMaterial* FindMaterial() const;

    /// Where the row's arrow is, or would be.
    int GetIndent() const;
    /// Of this row alone.
    SelectionSet ToSelection() const;

    auto operator<=>(const RowKey&) const = default;
};

/// The items whose folders are all expanded, from the top row down.
std::vector<SceneModel*> CollectVisibleModels(const Scene& scene);

/// From the top down.
std::vector<RowKey> ListRows(const Scene& scene, SceneViewMode mode);

/// The places in `rows` of those that show the selection.
std::vector<size_t> FindSelectedRows(std::span<const RowKey> rows, const SelectionSet& selection);

/// What remains of a selection in another view.
SelectionSet ConvertSelection(SelectionSet selection, SceneViewMode mode);

}  // namespace voxtrel
