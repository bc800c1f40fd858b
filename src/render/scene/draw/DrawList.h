#pragma once

#include <deque>
#include <span>
#include <vector>

#include "foundation/records/AuxChannel.h"
#include "foundation/records/RenderRequest.h"
#include "foundation/scene/SceneModel.h"
#include "render/gl/GLHandle.h"
#include "render/scene/DrawItem.h"

namespace voxtrel {

/// A deformed copy of one material group: three `ModelVertex` for each of its triangles.
struct DeformBufferRef {
    uint64_t meshId = 0;
    uint32_t buffer = 0;
};

/// One mesh of one draw item.
struct MeshInstance {
    /// Null when the group is drawn from its model's own buffers.
    const DeformBufferRef* FindDeformed(size_t group) const {
        const bool valid = group < deformedBuffers.size() && deformedBuffers[group].buffer != 0;
        return valid ? &deformedBuffers[group] : nullptr;
    }

    const DrawItem* item = nullptr;
    const MeshDrawState* state = nullptr;
    std::vector<DeformBufferRef> deformedBuffers;  ///< By group; empty when none is deformed.
};

/// A model or folder from which the scene is drawn once more, for its surfaces to reflect.
struct ReflectionSource {
    const SceneModel* model = nullptr;
    ReflectMode mode = ReflectMode::MirrorSurface;
    Matrix4 world;
    Matrix4 textureMatrix;  ///< From the world into a mirror's picture.
    GLTexture texture;      ///< Empty until it has been drawn.
};

/// Instances of one model that are drawn together.
struct DrawEntry {
    static DrawEntry Of(const DrawItem& item);
    void AddInstance(const DrawItem& item);

    SceneModel* model = nullptr;
    SceneModel* secondaryModel = nullptr;
    GpuModel* gpuModel = nullptr;
    const ReflectionSource* reflection = nullptr;
    std::vector<std::vector<MeshInstance>> instances;  ///< By mesh.
};

/// What a material group of an entry is drawn with.
struct GroupMaterials {
    /// `fallback` serves a group without a slot, and an empty slot.
    static GroupMaterials Of(const SceneModel& model, const SceneModel* secondaryModel,
                             int32_t slotIndex, const SceneMaterial& fallback);

    const SceneMaterial* material = nullptr;
    const SceneMaterial* blendTarget = nullptr;  ///< May be null.
    bool enabled = true;                         ///< In at least one of the two slots.
};

/// -1 on the axes on which the model is flipped, else 1.
Float3 GetFlipScale(const SceneModel& model);

/// How often the symmetry of the folders above a model draws it, the original included: each
/// mirror plane doubles the count. A double, since folders in folders multiply it past any integer.
double CountMirrorImages(const SceneModel* model);

/// What one draw item of so many meshes takes while a sample is drawn: the item, its mesh states
/// and their places in the draw entries.
double GetDrawItemBytes(size_t meshCount);

/// Whether flips and mirrors together turn the mesh's triangles over.
bool HasReversedWinding(const SceneModel& model, const MeshDrawState& state);

/// What one sample draws. It is emptied with the context current, once reflections have been drawn.
class DrawList {
public:
    const DrawItem& AddDrawItem(DrawItem item);
    void BuildMirrorCopies(const DrawItem& item, const Matrix4& parentTransform,
                           std::span<const AuxChannel> auxChannels);
    void RegisterReflectionSource(const SceneModel& model, const Matrix4& world);

    /// Merges the items into `entries`: all of one model, or, sorted from back to front, those that
    /// follow one another. Items without geometry are left out.
    void BuildDrawEntries(RenderOrder order);

    bool UsesSubsurfaceScattering() const;
    bool IsEmpty() const { return drawItems_.empty(); }
    void Clear();

    std::vector<DrawEntry> entries;
    std::vector<ReflectionSource> reflectionSources;

private:
    std::deque<DrawItem> drawItems_;
};

}  // namespace voxtrel
