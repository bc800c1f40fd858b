#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/effect/InstanceRenderState.h"
#include "render/core/Plugin.h"

namespace voxtrel {

class ModelReferences;
class VoxtrelRenderer;

/// The effect object: it turns the settings of instances into draw lists, and has them rendered. A
/// process that renders has one, which all instances and the render server share.
///
///     fill the `Plugin` fields; renderer.Startup(); Init()
///     for each frame:
///         renderer.SetupRender()
///         for each sub-frame:
///             for each instance: read its settings; BuildParticles()
///             for each sample: SetRender() for each instance; Render()
///         EndRender()
///     ReleaseInstance() for each instance; Shutdown()
///
/// It takes no locks. Unless a function says otherwise, the caller holds the render lock and has
/// made the renderer's context current. While `HasGLFailed`, the steps of a sample do nothing.
class Voxtrel final : public Plugin {
public:
    Voxtrel();
    ~Voxtrel() override;

    /// Makes the context current. A failure is shown to the user, unless this is a render engine.
    bool Init() override;

    /// Makes the context current. The destructor calls it if nobody has.
    void Shutdown() override;

    bool HasGLFailed() const { return glFailed_; }
    const std::string& GetLibraryRoot() const { return libraryRoot_; }

    /// It exists from `Init`, even one that failed, to `Shutdown`.
    VoxtrelRenderer& GetModelRenderer() const { return *modelRenderer_; }

    /// Lays out the particles of one group or of all. It changes the instance's settings (the
    /// counts, and the animation engine's groups), so they must be read anew before the next call.
    /// False, with no particles to draw, for the reason that `kTooManyParticlesMessage` gives.
    [[nodiscard]] bool BuildParticles(InstanceRenderState& instance, Float3 eyePosition,
                                      int group = kAllGroups);

    /// Adds the instance's models to the draw list. `instanceIndex` tells its texture layers from
    /// those of the other instances in the sample. Its scene must stay as it is until `Render`.
    void SetRender(int64_t instanceIndex, InstanceRenderState& instance, Float3 eyePosition);

    /// Renders the draw list, and gives it `weight` in the frame's running average. False where
    /// the frame's first sample does not fit in what the limits leave, and nothing was drawn.
    [[nodiscard]] bool Render(const RenderRequest& request, float weight);

    /// Composites the frame into the renderer's output buffer.
    EndResult EndRender() { return renderer.EndRender(true, false); }

    /// Hands the model renderer the instance's texture layers, outlines and composition size.
    void RegisterInstanceTextures(int64_t instanceIndex, const InstanceRenderState& instance);

    /// The identifiers of the models that the instance holds, for its flattened form. Needs no
    /// context.
    static std::vector<uint64_t> GetInstanceModelIds(const InstanceRenderState& instance);

    /// Has the instance hold a model again, if it still exists. Needs no context.
    void AttachInstanceModel(InstanceRenderState& instance, uint64_t modelId);

    /// Gives back the instance's models. They stay until the next sample or `Shutdown`.
    void ReleaseInstanceModels(InstanceRenderState& instance);

    /// Also deletes its layer textures, and lets go of its outlines.
    void ReleaseInstance(InstanceRenderState& instance);

    /// Deletes the models that no instance holds.
    void ReleaseUnusedModels();

private:
    void RegisterOutlines(const InstanceRenderState& instance);

    bool glFailed_ = true;
    bool oldAtiDriver_ = false;
    std::string libraryRoot_;
    std::unique_ptr<VoxtrelRenderer> modelRenderer_;
    std::unique_ptr<ModelReferences> modelReferences_;
};

}  // namespace voxtrel
