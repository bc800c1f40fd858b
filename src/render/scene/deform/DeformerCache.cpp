/*
 * Keeps deformed vertex buffers of material groups from one sample to the next and computes only
 * those whose inputs changed. A build first marks every stored buffer unused, then walks the draw
 * entries, where each deformed or displaced group of an instance is reduced to a key. A buffer
 * with an equal key is reused, otherwise a new one is computed, and either way it is marked used
 * and its name is written into the instance. Whatever is still unmarked at the end is dropped and
 * reported to the ray tracer, so the marking, the walk and the purge must stay in this order.
 */
#include "render/scene/deform/DeformerCache.h"

#include <algorithm>

#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gpumodel/GpuModel.h"
#include "render/raytracer/RayTracer.h"

namespace voxtrel {
namespace {

using Displacement = MaterialSettings::Displacement;

/// Over the instances that do not insist on their own, which can then share one buffer.
float GetMeanBlendRatio(const DrawEntry& entry) {
    float sum = 0;
    int count = 0;
    for (const std::vector<MeshInstance>& instances : entry.instances) {
        for (const MeshInstance& instance : instances) {
            if (instance.state->ownBlendRatio) continue;
            sum += instance.state->blendRatio;
            ++count;
        }
    }
    // Zero when every instance has a ratio of its own. For ratios 0.2 and 0.6 that are shared and
    // 0.9 that is not, the result is 0.4.
    return count > 0 ? sum / float(count) : 0;
}

bool TakesDeformers(const SceneModel& model, size_t mesh) {
    // A mesh that the scene model does not list takes deformers, whatever the model's own switch
    // says.
    if (mesh >= model.meshes.size()) return true;
    const MeshSwitch choice = model.meshes[mesh]->deformation;
    return choice == MeshSwitch::Inherit ? model.enableDeformation : choice == MeshSwitch::On;
}

bool MovesVertices(const SceneMaterial* material) {
    // A blend target may be null and then moves nothing. A negative expansion counts as well as a
    // positive one.
    return material &&
           (material->displacement.channel.enabled || material->displacement.expand != 0);
}

MapDisplacement GetMap(const Displacement& settings, float weight = 1) {
    if (!settings.channel.enabled) return {};
    return {true, settings.channel.amount * weight, settings.blur, settings.channel.uv};
}

// A side without a map counts as amount zero, so the other side's map fades by its amount alone:
// an own amount of 2 at ratio 0.25 gives 1.5. With neither map enabled the result is a disabled
// one.
MapDisplacement BlendMaps(const Displacement& own, const Displacement& target, float ratio) {
    if (!target.channel.enabled) return GetMap(own, 1 - ratio);
    if (!own.channel.enabled) return GetMap(target, ratio);
    return {.enabled = true,
            .amount = Lerp(own.channel.amount, target.channel.amount, ratio),
            .blur = Lerp(own.blur, target.blur, ratio),
            .uv = {Lerp(own.channel.uv.offset, target.channel.uv.offset, ratio),
                   Lerp(own.channel.uv.repeat, target.channel.uv.repeat, ratio)}};
}

// Without a map in the target this is the material's own channel, so both pictures of the blend
// are then the same.
const TextureChannel& GetBlendChannel(const GroupMaterials& materials) {
    const SceneMaterial* target = materials.blendTarget;
    const bool targetHasMap = target && target->displacement.channel.enabled;
    return (targetHasMap ? target : materials.material)->displacement.channel;
}

// Serves both the loading of pictures and the query of their versions, so that the version in a
// key belongs to the picture that was used.
MaterialTextures::Lookup GetLookup(const DrawItem& item) {
    return {item.ownerTag, *item.gpuModel, kTextureUncompressed};
}

}  // namespace

DeformerCache::DeformerCache(const Renderer& renderer, MaterialTextures& textures,
                             const SceneMaterial& defaultMaterial)
    : renderer_(renderer),
      textures_(textures),
      defaultMaterial_(defaultMaterial),
      deformer_(renderer.GetQuad()) {}

// The ray tracer outlives the cache, and has to be told.
DeformerCache::~DeformerCache() {
    // With no entries nothing is marked used, so the purge removes each buffer and its mesh in the
    // ray tracer.
    BuildDeformerCache({});
}

void DeformerCache::BuildDeformerCache(std::span<DrawEntry> entries) {
    for (auto& [group, cached] : deformBuffers_) {
        for (DeformCacheEntry& entry : cached) entry.used = false;
    }
    CheckGLError("VoxtrelRenderer::BuildDeformerCache", 1392);

    // Loading a picture binds it to the active texture unit, so a known one is chosen before any
    // is loaded.
    glActiveTexture(GL_TEXTURE0);
    for (DrawEntry& entry : entries) ProcessDeformBuffers(entry);
    // Only after all entries, since a later one may still claim a buffer that the earlier ones did
    // not.
    PurgeUnusedDeformBuffers();
    if (deformBuffers_.empty()) deformer_.ReleaseHeightMap();
}

void DeformerCache::ProcessDeformBuffers(DrawEntry& entry) {
    const float meanRatio = GetMeanBlendRatio(entry);
    for (size_t mesh = 0; mesh < entry.instances.size(); ++mesh) {
        const std::vector<GpuMeshGroup>& groups = entry.gpuModel->meshes[mesh].groups;
        for (size_t i = 0; i < groups.size(); ++i) {
            const GroupMaterials materials = GroupMaterials::Of(
                *entry.model, entry.secondaryModel, groups[i].material, defaultMaterial_);
            // A group that is off in both slots gets no buffer.
            if (!materials.enabled) continue;
            // Displacement on either side of a blend needs a buffer, even where no deformer is on.
            const bool displaced =
                MovesVertices(materials.material) || MovesVertices(materials.blendTarget);

            for (MeshInstance& instance : entry.instances[mesh]) {
                const MeshDrawState& state = *instance.state;
                const bool deforming =
                    state.deform.deformEnabled && TakesDeformers(*entry.model, mesh);
                if (!deforming && !displaced) continue;
                // Groups that are skipped keep buffer 0, which FindDeformed reports as not
                // deformed. Resizing again for a later group keeps the references already stored.
                instance.deformedBuffers.resize(groups.size());
                instance.deformedBuffers[i] =
                    FindOrBuild({instance, groups[i], materials, deforming,
                                 state.ownBlendRatio ? state.blendRatio : meanRatio});
            }
        }
    }
}

DeformBufferRef DeformerCache::FindOrBuild(const Job& job) {
    DeformKey key = MakeKey(job);
    std::vector<DeformCacheEntry>& cached = deformBuffers_[job.group.serial];
    auto found = std::ranges::find(cached, key, &DeformCacheEntry::key);
    // The key is moved into the cache only after Deform has read it, and insertion invalidates the
    // iterator, hence the assignment. The new serial gives the ray tracer a mesh it has not seen.
    if (found == cached.end()) {
        const DrawItem& item = *job.instance.item;
        const MaterialTextures::Lookup lookup = GetLookup(item);
        const Deformer::Pictures pictures{
            textures_.GetMaterialTexture(job.materials.material->displacement.channel, lookup),
            textures_.GetMaterialTexture(GetBlendChannel(job.materials), lookup)};
        GLBuffer buffer =
            deformer_.Deform(*item.gpuModel, job.group, key, *job.instance.state, pictures);
        found = cached.insert(found, {std::move(key), NextGeometrySerial(), std::move(buffer)});
    }
    found->used = true;
    // The cache keeps ownership. The name is good until a later build purges the entry.
    return {found->meshId, found->buffer.Name()};
}

// Gathers what the shape of the copy depends on. An input of the deformation that is left out here
// would let a stale buffer be reused after that input changes.
DeformKey DeformerCache::MakeKey(const Job& job) const {
    const DrawItem& item = *job.instance.item;
    const MeshDrawState& state = *job.instance.state;
    const Displacement& own = job.materials.material->displacement;
    const SceneMaterial* target = job.materials.blendTarget;

    DeformKey key{
        .deform = state.deform,
        .deforming = job.deforming,
        .deformScale = state.deformScale,
        .modelFlip = GetFlipScale(*item.model),
        .modelUv = item.model->uv,
        .map = target ? BlendMaps(own, target->displacement, job.blendRatio) : GetMap(own),
        .mapping = own.mapping,
        .normalStrength = own.normalStrength,
        .expand = own.expand,
    };
    if (!key.deforming) {
        // The frame follows the mesh, whose displacement need not be made again when it moves.
        key.deform.deformOrientation = {};
        key.deformScale = {};
    }
    if (key.map.enabled) {
        const auto identify = [&](const TextureChannel& channel) {
            // The version stands beside the path, so a picture whose version changes under the
            // same path gives a different key.
            return DisplacementPicture{channel.path,
                                       textures_.GetTextureVersion(channel, GetLookup(item))};
        };
        key.map.picture = identify(own.channel);
        key.map.blendPicture = identify(GetBlendChannel(job.materials));
        // Without a target the ratio has no effect, and a constant keeps it from splitting
        // otherwise equal keys.
        key.map.blendFactor = target ? job.blendRatio : 0;
    }
    return key;
}

void DeformerCache::PurgeUnusedDeformBuffers() {
    RayTracer* tracer = renderer_.GetStartedRayTracer();
    for (auto& [group, cached] : deformBuffers_) {
        std::erase_if(cached, [tracer](const DeformCacheEntry& entry) {
            // The tracer is null if it has not been started, and then has no mesh to forget.
            if (!entry.used && tracer) tracer->RemoveMesh(entry.meshId);
            return !entry.used;
        });
    }
    // Groups left without buffers go too, which is what lets the build see an empty cache.
    std::erase_if(deformBuffers_, [](const auto& group) { return group.second.empty(); });
}

}  // namespace voxtrel
