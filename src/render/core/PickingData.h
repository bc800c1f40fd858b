#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/math/Matrix4.h"

namespace voxtrel {

struct FrameTargets;

/// The surface under a point of the frame.
struct PickedSurface {
    Float3 position;  ///< In world space.
    Float3 normal;
    uint32_t id = 0;  ///< What the property pass wrote for the object.
};

/// A copy of one sample's property pass in main memory, which can be asked without a context.
class PickingData {
public:
    /// Needs the context current.
    void Read(const FrameTargets& targets);

    /// Nothing for a pixel outside the frame or without a surface, or when nothing has been read.
    /// The position lies on the ray through the exact point, at the depth stored for its pixel.
    std::optional<PickedSurface> SurfaceAt(Float2 pixel, const Matrix4& view,
                                           const Matrix4& projection) const;

private:
    struct IdAndPosition {
        float id = 0;
        Float3 position;
    };
    struct NormalAndCoverage {
        Float3 normal;
        float coverage = 0;
    };

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<IdAndPosition> positions_;
    std::vector<NormalAndCoverage> normals_;
};

}  // namespace voxtrel
