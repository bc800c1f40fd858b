#pragma once

#include <array>
#include <memory>
#include <vector>

#include "foundation/math/Matrix4.h"
#include "foundation/scene/ModelSettings.h"
#include "foundation/scene/SceneMaterial.h"

namespace voxtrel {

class Scene;

struct MaterialSlot {
    std::shared_ptr<SceneMaterial> material;  ///< May be null.
    int32_t storedIndex = 0;  ///< As read from a preset: the `sceneIndex` of its material.
    bool enabled = true;
};

/// One item of the scene tree: a model, or a group folder with its children. Whoever edits it sets
/// `changed`.
class SceneModel : public ModelSettings, public Retained<SceneModel> {
public:
    /// The first record of a model; presets have no other mark for where one begins.
    static constexpr uint32_t kPathTag = 101;
    static constexpr uint32_t kMaterialSlotTag = 200;

    explicit SceneModel(SourceType type);

    /// A deep copy, with the same serial, parent link and materials.
    SceneModel(const SceneModel& other);
    ~SceneModel();

    /// Takes the settings, slots, serial, depth and parent link, and appends copies of the other's
    /// children and meshes.
    void CopyFrom(const SceneModel& other);

    /// Takes the settings alone: the place in the tree, the meshes and the slots stay.
    void CopySettingsFrom(const ModelSettings& other);

    /// `scene` turns the slots' materials into indexes.
    void WriteTags(ChunkWriter& writer, const Scene& scene) const;

    /// Applies one record of a stream of the given version. False for an unknown tag.
    bool ReadTag(const ChunkRecord& record, int version);

    /// Whether it and all its folders are enabled.
    bool IsEnabled() const;

    /// A mesh without a flag is drawn.
    bool IsMeshEnabled(size_t mesh) const {
        return mesh >= meshEnabled.size() || meshEnabled[mesh];
    }

    /// Appends the model and then its descendants, parents first.
    void CollectSubtree(std::vector<SceneModel*>& list);
    void UpdateChildDepths();

    /// From the placements of the model and its folders alone.
    Matrix4 GetWorldMatrix() const;

    /// Sets position, orientation and scale so that, with its anchor, they make this matrix.
    void SetLocalMatrix(const Matrix4& matrix);

    /// Moves a child to `index` of the scene's top level (outside the list: to its end), where it
    /// keeps its place in the world and takes this folder's groups and emitter role. Returns its
    /// former index, or -1 when it is no child.
    int DetachChild(SceneModel& child, Scene& scene, int index);

    SceneModel* parent = nullptr;
    std::vector<std::shared_ptr<SceneModel>> children;
    int32_t depth = 0;

    std::vector<std::unique_ptr<SceneMesh>> meshes;
    std::vector<uint8_t> meshEnabled;
    std::vector<MaterialSlot> materialSlots;
    std::array<std::shared_ptr<SceneMaterial>, kMaxBevelCopies> bevelMaterials;  ///< Not stored.

    int32_t serial;       ///< From 1, unique in the process, and kept by copies.
    bool changed = true;  ///< Cleared by the renderer when it uploads.
    UniformBufferSlot uniformBuffer;

private:
    bool ReadListTag(const ChunkRecord& record);

    int32_t bevelBeingRead_ = 0;
};

}  // namespace voxtrel
