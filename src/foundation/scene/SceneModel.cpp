/*
 * Keeps the links of the model tree consistent. Folders hold their children by shared pointers and
 * children point back with a raw one, so copying and destroying a model must also set those back
 * links. Whether a model is enabled is found by walking up its folders, while depths are stored
 * and have to be pushed down with `UpdateChildDepths`.
 */
#include "foundation/scene/SceneModel.h"

#include <algorithm>
#include <atomic>

#include "foundation/scene/Scene.h"
#include "foundation/scene/Transforms.h"

namespace voxtrel {
namespace {

std::atomic<int32_t> lastSerial = 0;

}  // namespace

SceneModel::SceneModel(SourceType type) : ModelSettings(type), serial(++lastSerial) {}

SceneModel::SceneModel(const SceneModel& other) : ModelSettings(other.sourceType), Retained() {
    CopyFrom(other);
}

SceneModel::~SceneModel() {
    // A selection or a render job may hold a child for longer.
    for (const auto& child : children) {
        // A child that belongs to another folder by now keeps its link to that one.
        if (child->parent == this) child->parent = nullptr;
    }
}

void SceneModel::CopyFrom(const SceneModel& other) {
    CopySettingsFrom(other);
    parent = other.parent;
    depth = other.depth;
    serial = other.serial;
    meshEnabled = other.meshEnabled;
    materialSlots = other.materialSlots;
    bevelMaterials = other.bevelMaterials;
    for (const auto& child : other.children) {
        // The copy constructor recurses through the subtree and takes the parent link of the
        // original, so each copy must be pointed at this model.
        children.emplace_back(std::make_shared<SceneModel>(*child))->parent = this;
    }
    for (const auto& mesh : other.meshes) {
        meshes.emplace_back(std::make_unique<SceneMesh>(*mesh))->owner = this;
    }
}

void SceneModel::CopySettingsFrom(const ModelSettings& other) {
    ModelSettings::operator=(other);
    changed = true;
}

bool SceneModel::IsEnabled() const {
    return enabled && (!parent || parent->IsEnabled());
}

void SceneModel::CollectSubtree(std::vector<SceneModel*>& list) {
    list.push_back(this);
    for (const auto& child : children) child->CollectSubtree(list);
}

void SceneModel::UpdateChildDepths() {
    for (const auto& child : children) {
        child->depth = depth + 1;
        child->UpdateChildDepths();
    }
}

Matrix4 SceneModel::GetWorldMatrix() const {
    return ComputeModelWorldMatrix(this);
}

void SceneModel::SetLocalMatrix(const Matrix4& matrix) {
    orientation = matrix.DecomposeEuler() * kRadiansToDegrees;
    scale = {Length(matrix.Row(0)), Length(matrix.Row(1)), Length(matrix.Row(2))};

    // The anchor is the one point that the position alone moves.
    const Float3 pivot = FlipY(anchor);
    // With an anchor of (0, 10, 0) and a matrix that only moves by (5, 3, 0), the pivot (0, -10,
    // 0) goes to (5, -7, 0), and the position becomes (5, -3, 0).
    position = FlipY(matrix.TransformPoint(pivot) - pivot);
    changed = true;
}

int SceneModel::DetachChild(SceneModel& child, Scene& scene, int index) {
    const auto place = std::ranges::find(children, &child, &std::shared_ptr<SceneModel>::get);
    if (place == children.end()) return -1;
    // Worked out before the move, which takes the entry out of `children`.
    const int formerIndex = static_cast<int>(place - children.begin());

    child.renderGroups = renderGroups;
    child.emitterRole = emitterRole;
    scene.AttachModel(nullptr, *place, KeepPlace::InWorld, index);
    return formerIndex;
}

}  // namespace voxtrel
