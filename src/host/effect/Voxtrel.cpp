/*
 * Carries an instance from settings to pixels. BuildParticles lays out the particles, SetRender
 * assigns models to them and fills the draw list, and Render draws that list and blends the result
 * into the frame. Instances share models through `modelReferences_`: giving up a claim only lowers
 * a count, and the model stays until ReleaseUnusedModels, which Render calls after drawing.
 * `glFailed_` starts true, is cleared by a successful Init and set again by Shutdown, and gates
 * those three steps.
 */
#include "host/effect/Voxtrel.h"

#include <curl/curl.h>

#include "editor/toolbar/PackQuery.h"
#include "foundation/Product.h"
#include "foundation/files/CacheFile.h"
#include "foundation/files/Files.h"
#include "foundation/files/Folders.h"
#include "foundation/files/Paths.h"
#include "foundation/log/Profiler.h"
#include "host/effect/HostWindow.h"
#include "host/effect/InstanceModels.h"
#include "host/effect/LegacyDriver.h"
#include "host/effect/ModelReferences.h"
#include "host/effect/PendingImports.h"
#include "host/replicator/particles/ParticleBuilder.h"
#include "host/replicator/setup/DrawGroups.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

/// Passes one instance's items on to the model renderer.
class InstanceDrawTarget final : public DrawTarget {
public:
    InstanceDrawTarget(VoxtrelRenderer& renderer, int64_t instanceIndex)
        : renderer_(renderer), instanceIndex_(instanceIndex) {}

    const DrawItem& AddDrawItem(DrawItem item) override {
        // The same index under which RegisterInstanceTextures passes on the layers, so that items
        // and textures of one instance belong together.
        item.ownerTag = instanceIndex_;
        return renderer_.AddDrawItem(std::move(item));
    }
    void BuildMirrorCopies(const DrawItem& item, const Matrix4& particleMatrix,
                           std::span<const AuxChannel> auxChannels) override {
        renderer_.BuildMirrorCopies(item, particleMatrix, auxChannels);
    }
    void RegisterReflectionSource(const SceneModel& model, const Matrix4& world) override {
        renderer_.RegisterReflectionSource(model, world);
    }

private:
    VoxtrelRenderer& renderer_;
    int64_t instanceIndex_;
};

void ShowGLFailure(void* hostWindow) {
    const std::string message =
        "Voxtrel failed to initialize OpenGL.\n\n"
        "Please ensure your GPU drivers are up to date, and that your GPU is compatible.\n\n"
        "If the problem persists, please contact support.\n";

    HostWindow owner(hostWindow);
    KXPopupDialog(owner.Get(), "Failed to initialize OpenGL", message + product::kSupportAddress)
        .DoModal();
}

}  // namespace

Voxtrel::Voxtrel() = default;

Voxtrel::~Voxtrel() {
    Shutdown();
}

bool Voxtrel::Init() {
    // For Scene Setup's query about new packs; it is not safe once other threads run.
    curl_global_init(CURL_GLOBAL_ALL);

    if (renderer.GetStartupResult() == StartupResult::Ready && renderer.SetContext()) {
        renderer.QueryGraphicsMemory();
        const GLDevice& device = renderer.GetDevice();
        oldAtiDriver_ = IsOldAtiDriver(device.vendor, device.versionText);
    }

    libraryRoot_ = NormalizePath(GetProductUserFolder());
    MakeFolders(libraryRoot_);

    modelRenderer_ = std::make_unique<VoxtrelRenderer>(renderer);
    // Made before the renderer's Init, so that both objects exist even when that fails.
    modelReferences_ = std::make_unique<ModelReferences>(modelRenderer_->GetModelCache());
    glFailed_ = modelRenderer_->Init(libraryRoot_) != 0;
    if (glFailed_ && !isRenderEngine) ShowGLFailure(hostWindow);
    return !glFailed_;
}

void Voxtrel::Shutdown() {
    StopPackQuery();
    if (!modelRenderer_) return;

    // From here BuildParticles, SetRender and Render return early instead of reaching the pointers
    // that are reset below.
    glFailed_ = true;
    renderer.MakeCurrent();
    // Its destructor releases models into the cache obtained from `modelRenderer_`, so it must go
    // first.
    modelReferences_.reset();
    GlobalModelCache().Close();
    modelRenderer_.reset();
}

bool Voxtrel::BuildParticles(InstanceRenderState& instance, Float3 eyePosition, int group) {
    // False would tell the caller that there are too many particles.
    if (glFailed_) return true;

    instance.unreadableModel.clear();
    instance.modelError.clear();
    instance.losses.Clear();
    // An emitter may be the extrusion of one of this instance's layers.
    RegisterOutlines(instance);
    // Nothing is dropped after this build: a model that no longer emits may still be asked for by
    // SetRender, whose DropUnused settles both purposes.
    InstanceModels models(instance, &HeldModel::emits, *modelReferences_,
                          modelRenderer_->GetModelLoader());
    const ParticleBuilder builder{instance.settings, instance.particles, models,
                                  instance.emitterVertices};
    return builder.BuildParticles(eyePosition, group);
}

void Voxtrel::SetRender(int64_t instanceIndex, InstanceRenderState& instance, Float3 eyePosition) {
    if (glFailed_) return;

    RegisterInstanceTextures(instanceIndex, instance);
    InstanceModels models(instance, &HeldModel::drawn, *modelReferences_,
                          modelRenderer_->GetModelLoader());
    ModelLoader& loader = modelRenderer_->GetModelLoader();
    const ModelAssignment groups = [&] {
        const ProfileSection section("LoadAssignModels", "Voxtrel::SetRender", 1607);
        return AssignModels(instance.settings, instance.particles, models, loader.memoryBudget);
    }();
    // With several such groups the last one's message ends up in `modelError`, while `losses` is
    // given each.
    for (const GroupCopies& group : groups) {
        if (group.leftOut.empty()) continue;
        instance.modelError = group.leftOut;
        instance.losses.Add(group.leftOut);
    }
    instance.shownModels = FindShownModels(groups);
    // Comes before DrawGroups, so that the items are made from completed mesh records and
    // materials.
    CompletePendingImports(*instance.settings.scene, groups, loader.GetLibrary());

    InstanceDrawTarget target(*modelRenderer_, instanceIndex);
    DrawGroups(instance.settings, groups, eyePosition, target);
    // The draw list may still name a model dropped here, which is why its deletion waits for
    // Render.
    models.DropUnused();
}

bool Voxtrel::Render(const RenderRequest& request, float weight) {
    if (glFailed_) return true;

    renderer.frame.legacyDriver = oldAtiDriver_;
    // Scattering needs shadow maps, which are wasted when no material scatters.
    RenderRequest sample = request;
    if (!modelRenderer_->UsesSubsurfaceScattering()) sample.subsurface.enabled = false;

    const ProfileSection section("Render", "Voxtrel::Render", 1940);
    if (!modelRenderer_->Render(sample, /*firstSample=*/weight >= 1)) return false;
    // In a running average, weights 1, 1/2 and 1/3 give three samples a third each: the last step
    // keeps 2/3 of a mean of two, which is 1/3 per sample.
    renderer.BlendToFinal(weight);
    // The draw list has been drawn by now. A failed sample returns earlier, and its unused models
    // wait for a later call.
    ReleaseUnusedModels();
    return true;
}

void Voxtrel::RegisterInstanceTextures(int64_t instanceIndex, const InstanceRenderState& instance) {
    for (int layer = 0; layer < kTextureMapCount; ++layer) {
        modelRenderer_->SetCustomTexture(instanceIndex, layer, instance.textureMaps[layer],
                                         instance.textureNames[layer]);
    }
    RegisterOutlines(instance);
}

void Voxtrel::RegisterOutlines(const InstanceRenderState& instance) {
    ModelLoader& loader = modelRenderer_->GetModelLoader();
    // A view into the instance, not a copy: the instance must stay in place until another is
    // registered or ReleaseInstance clears the view.
    loader.hostOutlines = instance.pathLayers;
    loader.hostLayer = {instance.compSize.x, instance.compSize.y, instance.compPixelAspect};
}

std::vector<uint64_t> Voxtrel::GetInstanceModelIds(const InstanceRenderState& instance) {
    std::vector<uint64_t> ids;
    for (const HeldModel& model : instance.modelReferences) ids.push_back(model.id);
    return ids;
}

void Voxtrel::AttachInstanceModel(InstanceRenderState& instance, uint64_t modelId) {
    // A model that is gone gets no record, so that ReleaseInstanceModels drops only claims that
    // were counted. The new record has no purpose set until a build or set-up asks for the model.
    if (modelReferences_ && modelReferences_->Hold(modelId)) {
        instance.modelReferences.push_back({.id = modelId});
    }
}

void Voxtrel::ReleaseInstanceModels(InstanceRenderState& instance) {
    // After Shutdown there are no counts left to lower, but the instance's list must still be
    // emptied.
    if (modelReferences_) {
        for (const HeldModel& model : instance.modelReferences) modelReferences_->Drop(model.id);
    }
    instance.modelReferences.clear();
}

void Voxtrel::ReleaseInstance(InstanceRenderState& instance) {
    ReleaseInstanceModels(instance);
    DeleteTextureIfSet(instance.overrideTexture.texture);
    for (TextureSlot& slot : instance.textureMaps) DeleteTextureIfSet(slot.texture);

    if (!modelRenderer_) return;
    std::span<const OutlineShape>& outlines = modelRenderer_->GetModelLoader().hostOutlines;
    // Another instance may have registered since, and its outlines must stay.
    if (outlines.data() == instance.pathLayers.data()) outlines = {};
}

void Voxtrel::ReleaseUnusedModels() {
    if (modelReferences_) modelReferences_->ReleaseUnusedModels();
}

}  // namespace voxtrel
