#include "editor/properties/edits/Pivot.h"

#include <algorithm>

#include "editor/context/panes/PropertyPane.h"
#include "foundation/math/Quaternion.h"
#include "foundation/scene/Transforms.h"
#include "models/GpuModelInfo.h"

namespace voxtrel {
namespace {

/// A model that is not normalised measures a hundredth of its file's units.
constexpr float kFileUnit = 0.01f;

/// A mesh's position is in the scene's units, while its model's geometry is normalised.
float GetPositionUnit(const PlacedItem& item) {
    const bool isScaled = item.mesh && item.geometry && !item.model->normalizeSize;
    return isScaled ? item.geometry->bounds.halfExtent * kFileUnit : 1;
}

/// `step` is along the parent's axes, with y down.
void ShiftPivot(const PlacedItem& item, Float3 step) {
    Placement& placement = item.GetPlacement();
    const Matrix4 scale = Matrix4::Scale(placement.scale);
    const Matrix4 rotation =
        Quaternion::FromEuler(placement.orientation * KXMath::kDegreesToRadians).ToMatrix();
    // An item that is scaled flat has no inverse, and its pivot then stays in its plane.
    Matrix4 toOwnAxes = scale;
    Matrix4::Invert(scale * rotation, toOwnAxes);

    const Float3 ownStep = FlipY(toOwnAxes.TransformPoint(FlipY(step)));
    placement.position += step * GetPositionUnit(item) - ownStep;
    placement.anchor += ownStep;
}

}  // namespace

PlacedItem PlaceEditedItem(const EditedObject& edited, const UIModel* current) {
    SceneModel* model = edited.model ? edited.model : edited.meshOwner;
    PlacedItem item{.model = model};
    if (current) item = PlacedItem::Whole(model, current->GetGpuModels().byItem);
    if (!edited.mesh) return item;

    item.mesh = edited.mesh;
    const auto place =
        std::ranges::find(model->meshes, edited.mesh, &std::unique_ptr<SceneMesh>::get);
    const auto index = size_t(place - model->meshes.begin());
    if (item.geometry && index < item.geometry->meshes.size()) {
        item.record = &item.geometry->meshes[index];
    }
    return item;
}

void CompensateAnchor(const PlacedItem& item, Float3 formerAnchor) {
    Float3& anchor = item.GetPlacement().anchor;
    const Float3 step = anchor - formerAnchor;
    anchor = formerAnchor;
    ShiftPivot(item, step);
}

Float3 GetWorldPivot(const PlacedItem& item) {
    if (!item.mesh || item.record) return ComputeItemMatrix(true, item).GetTranslation();

    // Until its geometry is built, a mesh is taken to lie at its model's origin.
    const Float3 pivot = FlipY(item.mesh->position + item.mesh->anchor) / GetPositionUnit(item);
    return item.GetParentMatrix().TransformPoint(pivot);
}

void MovePivot(const PlacedItem& item, Float3 worldPivot) {
    const Float3 worldStep = worldPivot - GetWorldPivot(item);
    ShiftPivot(item, FlipY(item.GetParentMatrix().Inverse().TransformDirection(worldStep)));
}

}  // namespace voxtrel
