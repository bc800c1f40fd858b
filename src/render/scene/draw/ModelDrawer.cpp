/*
 * Draws a list of entries in the manager's current pass. For each entry a Batch goes through
 * meshes, material groups and instances, drops what the pass does not want, and sets only the
 * state that differs from the draw before. What belongs to another phase than the one asked for is
 * not drawn but reported, so that the caller knows which phases are still to come. A Batch lasts
 * for one call of Draw, because other code may change the OpenGL state between calls. The picking
 * table and the counts of queued draws live in the drawer and carry on from call to call.
 */
#include "render/scene/draw/ModelDrawer.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "render/gl/GL.h"
#include "render/gpumodel/GpuModel.h"
#include "render/scene/draw/ModelBuffers.h"

namespace voxtrel {
namespace {

// Mesa's llvmpipe keeps every draw of a pass until the pass ends: measured at 160 x 90, 47 KB a
// draw and 9 bytes a triangle, and more in larger frames, so that 40,000 small copies took 2.1 GB.
// Waiting for it after a batch of this size keeps that near 100 MB, and costs no more than a few
// per cent of the time.
constexpr uint32_t kDrawsPerBatch = 2048;
constexpr uint64_t kTrianglesPerBatch = 4'000'000;

/// Remembers a piece of OpenGL state, so that it is set only when it differs.
template <typename Value>
class Latch {
public:
    // An empty latch differs from every value, so the first call returns true even for a null
    // pointer, and the state is set at least once.
    bool ChangeTo(const Value& value) { return std::exchange(value_, value) != value; }

private:
    std::optional<Value> value_;
};

// With no ancestor given the walk runs off the top and the answer is false, so that nothing is
// excluded by default.
bool IsAtOrBelow(const SceneModel* model, const SceneModel* ancestor) {
    while (model && model != ancestor) model = model->parent;
    return model != nullptr;
}

DrawPhase GetPhase(const GroupMaterials& materials, float opacity) {
    const SceneMaterial* target = materials.blendTarget;
    // The greater of the two blend modes decides, so the order of the values in BlendMode settles
    // which one wins when the materials differ. Without an add or screen mode, a blend target
    // alone makes the group translucent, even at full opacity, because it is laid over the first
    // material.
    switch (
        std::max(materials.material->blendMode, target ? target->blendMode : BlendMode::Normal)) {
        case BlendMode::Add: return DrawPhase::AddLayer;
        case BlendMode::Screen: return DrawPhase::ScreenLayer;
        default: return target || opacity < 1 ? DrawPhase::Translucent : DrawPhase::Opaque;
    }
}

/// Pushes the first material behind the blend target, whether the polygons fill or are drawn as
/// their points.
void SetBlendOffset(bool on) {
    for (const GLenum mode : {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_POINT}) {
        (on ? glEnable : glDisable)(mode);
    }
}

// All four components get the weight, so that blend factors of constant colour and of constant
// alpha give the same result. It has no effect unless the caller's blend function reads the
// constant.
void SetBlendWeight(float weight) {
    glBlendColor(weight, weight, weight, weight);
}

}  // namespace

/// One call of `Draw`, and the state that it has set so far.
class ModelDrawer::Batch {
public:
    Batch(ModelDrawer& drawer, const RenderSettings& request, const DrawOptions& options)
        : drawer_(drawer),
          state_(drawer.manager_.shaderState),
          request_(request),
          options_(options),
          pass_(drawer.manager_.GetPass()) {}

    void RenderDrawEntry(const DrawEntry& entry) {
        const SceneModel* secondary = IsShadowPass() ? nullptr : entry.secondaryModel;
        for (size_t mesh = 0; mesh < entry.instances.size(); ++mesh) {
            // The instance lists run parallel to the meshes of the GPU model, which must have at
            // least as many.
            const std::vector<GpuMeshGroup>& groups = entry.gpuModel->meshes[mesh].groups;
            // The order is worked out once for each mesh and shared by its groups. It holds
            // pointers into the entry's own list, which must not change while they are in use.
            OrderInstances(entry.instances[mesh]);
            for (size_t i = 0; i < groups.size(); ++i) {
                const Group group{groups[i], i, FindReflection(entry, mesh),
                                  GroupMaterials::Of(*entry.model, secondary, groups[i].material,
                                                     drawer_.defaultMaterial)};
                if (!IsDrawn(group.materials)) continue;
                for (const MeshInstance* instance : ordered_) DrawInstance(group, *instance);
            }
        }
    }

    DrawPhases deferred;

private:
    struct Group {
        const GpuMeshGroup& range;
        size_t index;
        const ReflectionSource* reflection;
        GroupMaterials materials;
    };

    /// Solid surfaces look the same in any order, and nearest first the hidden ones are not shaded.
    void OrderInstances(const std::vector<MeshInstance>& instances) {
        ordered_.clear();
        for (const MeshInstance& instance : instances) ordered_.push_back(&instance);
        // Blended surfaces keep the order in which they were given, since their result depends on
        // it.
        if (options_.phase != DrawPhase::Opaque) return;
        std::ranges::sort(ordered_, {}, [](const MeshInstance* instance) {
            // The sort is not stable, so the address breaks ties. The instances lie in one vector,
            // and those with equal keys therefore keep their order from frame to frame.
            return std::pair(instance->item->sortKey, instance);
        });
    }

    bool IsShadowPass() const {
        return pass_ == MaterialPass::ShadowMap || pass_ == MaterialPass::CubeShadowMap;
    }

    bool IsWantedByPass(const SceneMaterial& material) const {
        // The first matching test decides alone: a material hidden from the camera can still cast
        // a shadow and appear in reflections.
        if (IsShadowPass()) return material.castShadow;
        if (options_.reflectionPass) return material.visibleToReflections;
        if (options_.cameraVisibilityFilter && !material.visibleToCamera) return false;

        // What takes no part in occlusion and glow can still be picked.
        const bool properties =
            pass_ == MaterialPass::Property || pass_ == MaterialPass::GlowProperty;
        return !(properties && material.invisibleToAoAndGlow && !drawer_.renderer_.picking);
    }

    bool IsDrawn(const GroupMaterials& materials) const {
        const auto& [material, target, enabled] = materials;
        // Both materials of a blend must be wanted by the pass, but it is enough if one of them
        // has any opacity.
        return enabled && IsWantedByPass(*material) && (!target || IsWantedByPass(*target)) &&
               (material->forceOpacity != 0 || (target && target->forceOpacity != 0));
    }

    const ReflectionSource* FindReflection(const DrawEntry& entry, size_t mesh) const {
        const ReflectionSource* source = entry.reflection;
        // The mode's number is tested as a bit of the pass mask, so the default mask of 0 shows no
        // dynamic reflection.
        if (!source || !source->texture || !(uint32_t(source->mode) & options_.passMask)) {
            return nullptr;
        }
        const auto& meshes = entry.model->meshes;
        // A mesh index beyond the scene model's list counts as not opting out.
        const bool optsOut =
            mesh < meshes.size() && meshes[mesh]->reflectMode != MeshReflectMode::Default;
        return optsOut ? nullptr : source;
    }

    void DrawInstance(const Group& group, const MeshInstance& instance) {
        const MeshDrawState& mesh = *instance.state;
        // A hidden or fully transparent instance returns before its phase is worked out, so it
        // never makes the caller run a phase for nothing.
        if (!mesh.visible || mesh.tint.w == 0) return;

        const SceneMaterial& material = *group.materials.material;
        const SceneMaterial* target = group.materials.blendTarget;
        // The opacities multiply: a material at 0.5 on a mesh with a tint alpha of 0.5 gives 0.25,
        // which makes the instance translucent.
        const float opacity =
            material.forceOpacity * (target ? target->forceOpacity : 1) * mesh.tint.w;
        const DrawPhase phase = GetPhase(group.materials, opacity);
        // Leaves before any state is touched, so the latches and the picking ids stay in step with
        // what is really drawn. Phase Everything draws all of them at once and defers nothing.
        if (options_.phase != DrawPhase::Everything && options_.phase != phase) {
            deferred.Add(phase);
            return;
        }

        SetCulling(!material.drawBackfaces, HasReversedWinding(*instance.item->model, mesh));
        if (reflection_.ChangeTo(group.reflection))
            drawer_.binder_.BindReflection(group.reflection);
        // Once is enough for both surfaces of a blend, which share the mesh and the item.
        drawer_.manager_.ComputeModelTransformBlock(mesh.world, instance.item->world);
        if (target) {
            // In the translucent phase two opaque materials need no fading of the first. At a
            // ratio of 0.25 the first is drawn in full, and ordinary alpha blending of the target
            // at 0.25 leaves 0.75 of it. If the whole is see-through or the phase is another, the
            // first is drawn at 0.75 itself.
            DrawBlend(group, instance, opacity < 1 || options_.phase != DrawPhase::Translucent);
        } else {
            DrawSurface(group, instance, *instance.item->model, material, 1);
        }
    }

    /// Lays the blend target over the first material, which has to fade if it would show through.
    void DrawBlend(const Group& group, const MeshInstance& instance, bool fadeFirst) {
        const float ratio = instance.state->blendRatio;
        SetBlendOffset(true);
        // No slope factor and one unit make the smallest step in depth. Both surfaces use the same
        // vertices, so at equal depth a strict depth test would reject the second.
        glPolygonOffset(0, 1);
        DrawSurface(group, instance, *instance.item->model, *group.materials.material,
                    fadeFirst ? 1 - ratio : 1);
        SetBlendOffset(false);

        if (options_.blendColorAlpha) SetBlendWeight(ratio);
        // The target brings its own model's block and animation ratio but is drawn on the same
        // geometry, so an item with a blend target needs a secondary model.
        DrawSurface(group, instance, *instance.item->secondaryModel, *group.materials.blendTarget,
                    options_.blendColorAlpha ? 1 : ratio);
        // Back to full weight, or the next draws would be scaled by this instance's ratio.
        if (options_.blendColorAlpha) SetBlendWeight(1);
    }

    void DrawSurface(const Group& group, const MeshInstance& instance, const SceneModel& model,
                     const SceneMaterial& material, float weight) {
        const DrawItem& item = *instance.item;
        const MeshDrawState& mesh = *instance.state;
        if (model_.ChangeTo(&model)) drawer_.binder_.BindModel(model);
        // The same material can resolve to other textures for another owner, whose host layers
        // differ, or for another GPU model, which holds its own references. All three therefore
        // make up the key.
        if (material_.ChangeTo({&material, item.gpuModel, item.ownerTag})) {
            drawer_.binder_.BindMaterial(material, item, request_);
        }

        // A mirror image shows its back faces, whose normals only two-sided lighting turns round.
        state_.renderState.flipNormals = mesh.mirrored && material.twoSidedLighting;
        state_.modelUvOffset = mesh.uvOffset * model.animationRatio;
        state_.modelColor = {mesh.tint.Xyz(), mesh.tint.w * weight};
        if (pass_ == MaterialPass::Property) {
            // The id is the index that the record gets on the next line, so the size is read
            // before the append. A blend appends two records, one for each surface, with the same
            // picking id and group.
            state_.objectId = int32_t(drawer_.pickingTable.size());
            drawer_.pickingTable.push_back({int32_t(mesh.pickingId), int32_t(group.index)});
        }
        drawer_.manager_.UseProgram();
        DrawTriangles(group, instance);
    }

    void DrawTriangles(const Group& group, const MeshInstance& instance) {
        const GpuModel& geometry = *instance.item->gpuModel;
        const DeformBufferRef* deformed = instance.FindDeformed(group.index);
        const uint32_t vertices = deformed ? deformed->buffer : geometry.vertexBuffer.Name();
        // Watching the vertex buffer alone is enough, as indexed draws take both buffers from the
        // same geometry and a deformed draw reads no indices.
        if (vertexBuffer_.ChangeTo(vertices)) {
            SetModelVertexBuffer(vertices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indexBuffer.Name());
        }
        // A deformed buffer holds the vertices of this one group, already laid out three to a
        // triangle, so it is drawn from its start without indices.
        if (deformed) {
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(3 * group.range.triangleCount));
        } else {
            DrawIndexedGroup(group.range);
        }
        drawer_.PaceDriver(group.range.triangleCount);
    }

    void SetCulling(bool enabled, bool reversed) {
        if (!culling_.ChangeTo({enabled, reversed})) return;
        (enabled ? glEnable : glDisable)(GL_CULL_FACE);
        glCullFace(reversed ? GL_FRONT : GL_BACK);
    }

    ModelDrawer& drawer_;
    ShaderState& state_;
    const RenderSettings& request_;
    const DrawOptions& options_;
    const MaterialPass pass_;
    std::vector<const MeshInstance*> ordered_;

    // These hold good only as long as nothing else changes their piece of state while the batch
    // runs. A new call that sets culling, vertex buffers or materials has to go through them.
    Latch<std::pair<bool, bool>> culling_;
    Latch<const ReflectionSource*> reflection_;
    Latch<const SceneModel*> model_;
    Latch<std::tuple<const SceneMaterial*, const GpuModel*, int64_t>> material_;
    Latch<uint32_t> vertexBuffer_;
};

void ModelDrawer::PaceDriver(uint32_t triangles) {
    trianglesQueued_ += triangles;
    // Either limit is enough: 2048 small draws trigger the wait, and so do three draws of 1.5
    // million triangles, which come to 4.5 million. Short calls of Draw add up, as the counts are
    // not reset between them.
    if (++drawsQueued_ < kDrawsPerBatch && trianglesQueued_ < kTrianglesPerBatch) return;
    glFinish();
    drawsQueued_ = 0;
    trianglesQueued_ = 0;
}

ModelDrawer::ModelDrawer(const Renderer& renderer, RenderManager& manager,
                         const MaterialBinder& binder)
    : renderer_(renderer),
      manager_(manager),
      binder_(binder),
      vertexArray_(CreateModelVertexArray()) {}

DrawPhases ModelDrawer::Draw(std::span<const DrawEntry> entries, const RenderSettings& request,
                             const DrawOptions& options) {
    ShaderState& state = manager_.shaderState;
    state.frameBufferSize = {float(renderer_.GetWidth()), float(renderer_.GetHeight())};
    state.renderState.globalWireframe =
        !options.noWireframe && request.polygonMode == PolygonMode::Wireframe;

    // Whatever ran since the last call may have bound a program of its own.
    manager_.SetPass(manager_.GetPass());
    // Front faces normally run clockwise here, the opposite of OpenGL's default, so the winding is
    // set in every call.
    glFrontFace(options.invertedWinding ? GL_CCW : GL_CW);
    glBindVertexArray(vertexArray_.Name());

    Batch batch(*this, request, options);
    for (const DrawEntry& entry : entries) {
        if (!IsAtOrBelow(entry.model, options.excluded)) batch.RenderDrawEntry(entry);
    }

    // The index buffer needs no unbinding of its own, because that binding is part of the vertex
    // array. Culling goes off so that what is drawn next does not inherit it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_CULL_FACE);
    return batch.deferred;
}

}  // namespace voxtrel
