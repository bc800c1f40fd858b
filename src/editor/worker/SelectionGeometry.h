#pragma once

/// Where selected items stand and how much room they take. Pure computations, for any thread that
/// owns the items.

#include <cmath>

#include "editor/context/UIModel.h"
#include "foundation/math/Matrix4.h"
#include "foundation/records/PreviewState.h"

namespace voxtrel {

struct GpuMesh;
struct GpuModelInfo;

/// An axis-aligned box. It is inside out until something is added.
struct Bounds {
    Float3 min{INFINITY};
    Float3 max{-INFINITY};

    Float3 Centre() const { return (min + max) * 0.5f; }
};

/// Adds the eight corners of `box`, carried through `matrix`.
void ExpandBoundsByBox(const Bounds& box, const Matrix4& matrix, Bounds& bounds);

/// The mesh's box before any transform, mirrored on the axes that its model flips.
Bounds GetLocalBox(const GpuMesh& record, const ModelSettings& model);

Matrix4 WithUnitAxes(Matrix4 matrix);

/// An item of the scene, or one mesh of it, with its built geometry.
struct PlacedItem {
    static PlacedItem Whole(SceneModel* model, const GpuModelMap& models);
    /// The whole item when the model or its geometry has no such mesh.
    static PlacedItem Mesh(SceneModel* model, int mesh, const GpuModelMap& models);

    Placement& GetPlacement() const;
    /// Of the model, through its folders up to `stopAt`.
    Matrix4 GetModelMatrix(const SceneModel* stopAt = nullptr) const;
    /// Within the model. The identity for a whole item.
    Matrix4 GetMeshMatrix() const;
    /// The space that the placement is given in: the folder's, or for a mesh the model's.
    Matrix4 GetParentMatrix() const;

    SceneModel* model = nullptr;
    const GpuModelInfo* geometry = nullptr;  ///< Null for a folder, and for a model not yet built.
    SceneMesh* mesh = nullptr;               ///< This and `record` are null for a whole item.
    const GpuMesh* record = nullptr;
};

/// Each whole item once, and each selected mesh of the other entries.
std::vector<PlacedItem> ListPlacedItems(const SelectionSet& targets, const GpuModelMap& models);

/// The frame of the item's gizmo: at its anchor, with unit axes. With `translationOnly` they are
/// its parent's axes, not its own.
Matrix4 ComputeItemMatrix(bool translationOnly, const PlacedItem& item);

/// The frame of the only target, or the world's axes at the mean position of several.
Matrix4 ComputeSelectionPivot(bool translationOnly, const SelectionSet& targets,
                              const GpuModelMap& models);

/// The world box of every mesh that the selection covers. A point at the origin when nothing is
/// selected or built.
Bounds ComputeSelectionBounds(const SelectionSet& selection, const GpuModelMap& models);

/// Looks at `centre` from where the box fits a picture of `size`, in the camera's direction.
/// False, and no change, for an empty box.
bool FrameBounds(PreviewSettings& camera, Float2 size, Float3 centre, const Bounds& box);

}  // namespace voxtrel
