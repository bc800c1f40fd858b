#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/log/Losses.h"
#include "foundation/records/OutlineShape.h"
#include "foundation/records/RenderRequest.h"
#include "foundation/scene/Scene.h"
#include "host/params/InstanceSettings.h"
#include "host/replicator/particles/EmitterVertexCache.h"
#include "host/replicator/particles/Particle.h"
#include "host/replicator/setup/GroupCopies.h"
#include "render/core/Renderer.h"

namespace voxtrel {

inline constexpr char kNoOpenGLMessage[] = "Voxtrel failed to initialize OpenGL.";
inline constexpr char kServerLostMessage[] = "The connection to the render server was lost.";
/// The file's path follows.
inline constexpr char kUnreadableModelMessage[] = "No model can be read from ";

/// One count of a model in the effect object's `ModelReferences`. It is given back when neither
/// the last particle build nor the last set-up asked for the model.
struct HeldModel {
    uint64_t id = 0;  ///< The model's serial: an instance may outlive the effect object.
    bool emits = false;
    bool drawn = false;
};

/// All that the effect object reads and keeps of one instance. It knows nothing of the host: an
/// instance's sequence data holds one, and so does each connection of the render server.
///
/// Its owner calls `Voxtrel::ReleaseInstance` before destroying one that has been rendered.
struct InstanceRenderState {
    InstanceRenderState() { settings.scene = std::make_unique<Scene>(); }

    // Filled by the owner.
    InstanceSettings settings;
    RenderRequest request;
    std::array<OutlineShape, kPathLayerCount> pathLayers;
    Float2 compSize;  ///< That of the composition which the path layers came from.
    float compPixelAspect = 0;
    TextureSlot overrideTexture;
    std::array<TextureSlot, kTextureMapCount> textureMaps;
    std::array<std::string, kTextureMapCount> textureNames;

    // Kept by the effect object from one render to the next.
    std::vector<HeldModel> modelReferences;
    EmitterVertexCache emitterVertices;
    ParticleLists particles;

    /// A file that has given no geometry since the last particle build began, or empty.
    std::string unreadableModel;
    /// Why a model was too large to be built since then, a line for the user; or empty. Its path
    /// is also the unreadable model, which is all that a render server's client hears of it.
    std::string modelError;
    /// A line for each model, group or picture that was left out since then, with why.
    LossList losses;
    /// What the copies of the last set-up showed, which may have drawn nothing: a model left out
    /// by its host is an empty folder.
    ShownModels shownModels = ShownModels::None;
};

}  // namespace voxtrel
