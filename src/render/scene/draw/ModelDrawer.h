#pragma once

#include <span>
#include <vector>

#include "render/scene/draw/MaterialBinder.h"

namespace voxtrel {

/// Surfaces that need blending are drawn after the others, in this order.
enum class DrawPhase { Opaque, Translucent, AddLayer, ScreenLayer, Everything };

class DrawPhases {
public:
    void Add(DrawPhase phase) { bits_ |= 1u << int(phase); }
    bool Has(DrawPhase phase) const { return bits_ & 1u << int(phase); }

private:
    uint32_t bits_ = 0;
};

/// The bits of `DrawOptions::passMask` are the numbers of the two reflection modes.
inline constexpr uint32_t kShowMirrors = uint32_t(ReflectMode::MirrorSurface);
inline constexpr uint32_t kShowSphericals = uint32_t(ReflectMode::Spherical);

/// How a pass wants its models drawn.
struct DrawOptions {
    DrawPhase phase = DrawPhase::Everything;
    uint32_t passMask = 0;                ///< The dynamic reflections that surfaces show.
    bool cameraVisibilityFilter = false;  ///< Leaves out materials hidden from the camera.
    bool reflectionPass = false;          ///< Leaves out those hidden from reflections.
    bool blendColorAlpha = false;  ///< A blend ratio goes into the blend colour, not into alpha.
    bool invertedWinding = false;  ///< Front faces run counter-clockwise.
    bool noWireframe = false;      ///< Whatever the request's polygon mode.
    const SceneModel* excluded = nullptr;  ///< Left out, with all that lies below it.
};

/// What an id of the property pass stands for.
struct PickingRecord {
    int32_t pickingId = 0;
    int32_t groupIndex = 0;
};

/// Every pass ends here: it decides for each material group and instance whether the current pass
/// draws it, and draws it. It is created, used and destroyed with the context current.
class ModelDrawer {
public:
    ModelDrawer(const Renderer& renderer, RenderManager& manager, const MaterialBinder& binder);

    /// Draws with the manager's pass, and the caller's target, blending and depth state. Returns
    /// the other phases that have something to draw.
    DrawPhases Draw(std::span<const DrawEntry> entries, const RenderSettings& request,
                    const DrawOptions& options);

    SceneMaterial defaultMaterial;
    /// The property pass appends a record for each draw, whose index is the id that it writes.
    std::vector<PickingRecord> pickingTable;

private:
    class Batch;

    /// Lets the driver catch up now and then, so that what it keeps of the draws it has not done
    /// yet stays bounded whatever the number of copies.
    void PaceDriver(uint32_t triangles);

    const Renderer& renderer_;
    RenderManager& manager_;
    const MaterialBinder& binder_;
    GLVertexArray vertexArray_;
    uint32_t drawsQueued_ = 0;
    uint64_t trianglesQueued_ = 0;
};

}  // namespace voxtrel
