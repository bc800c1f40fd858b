#pragma once

#include <optional>

#include "render/gl/GLHandle.h"
#include "render/scene/DrawItem.h"
#include "render/scene/deform/DeformKey.h"

namespace voxtrel {

class FullScreenQuad;
struct GpuMeshGroup;

/// Makes deformed copies of material groups on the graphics processor. It is created, used and
/// destroyed with the context current, and changes the framebuffer, the viewport and the first two
/// texture units.
class Deformer {
public:
    /// The textures behind a key's two pictures; 0 reads as black.
    struct Pictures {
        uint32_t map = 0;
        uint32_t blendMap = 0;
    };

    explicit Deformer(const FullScreenQuad& quad);

    bool HasPrograms() const { return deformProgram_ && displacementProgram_; }

    /// Three `ModelVertex` for each triangle of the group. `state` has the inverses of the frames.
    GLBuffer Deform(const GpuModel& model, const GpuMeshGroup& group, const DeformKey& key,
                    const MeshDrawState& state, Pictures pictures);

    /// Frees the large texture of heights, which the next group that needs one makes again.
    void ReleaseHeightMap();

private:
    /// All that the heights depend on.
    struct HeightMapKey {
        MapDisplacement map;
        std::optional<DeformParams> noise;

        bool operator==(const HeightMapKey&) const = default;
    };

    void DrawHeightMap(const DeformKey& key, Pictures pictures);
    GLBuffer Capture(const GpuModel& model, const GpuMeshGroup& group) const;

    const FullScreenQuad& quad_;
    GLProgram deformProgram_;
    GLProgram displacementProgram_;
    GLVertexArray vertexArray_;

    // Even a draw that leaves no fragments needs a complete framebuffer.
    GLTexture unusedTarget_;
    GLFramebuffer captureFramebuffer_;

    GLTexture heightMap_;
    GLFramebuffer heightFramebuffer_;
    std::optional<HeightMapKey> drawnHeights_;
};

}  // namespace voxtrel
