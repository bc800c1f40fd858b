/*
 * Copies the property pass into main memory and answers what lies under a point from that copy.
 * Read fills two arrays of equal length, one with ids and eye-space positions, one with normals
 * and coverage, and SurfaceAt looks up the same index in both. Until Read has run the size is 0 by
 * 0, which makes SurfaceAt return before it touches the arrays.
 */
#include "render/core/PickingData.h"

#include <cstring>
#include <limits>

#include "render/core/FrameTargets.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"

namespace voxtrel {
namespace {

constexpr const char* kPlace = "Renderer::handlePickingData";

template <typename Pixel>
void ReadInto(std::vector<Pixel>& pixels, const FrameTargets& targets, const ColorTarget& target) {
    // The copy below is bytewise, so the struct must match the four floats of a texel, in the
    // order of its members.
    static_assert(sizeof(Pixel) == 4 * sizeof(float));
    pixels.resize(targets.PixelCount());
    targets.ReadPixels(target, [&](const float* source) {
        std::memcpy(static_cast<void*>(pixels.data()), source, pixels.size() * sizeof(Pixel));
    });
}

/// Whether `coordinate`, truncated toward zero, is an index below `size`.
bool IsInside(float coordinate, int32_t size) {
    // Truncation turns -0.5 into 0, hence the bound of -1. A NaN fails the comparisons and counts
    // as outside.
    return coordinate > -1.0f && coordinate < float(size) && size > 0;
}

/// An id too large for the half-float target comes back infinite, and must match no object.
uint32_t ToId(float value) {
    constexpr uint32_t kNoObject = std::numeric_limits<uint32_t>::max();
    // The test comes before the cast because converting a float out of range is undefined. A NaN
    // or a negative value fails it too.
    return value >= 0.0f && value < float(kNoObject) ? uint32_t(value) : kNoObject;
}

}  // namespace

void PickingData::Read(const FrameTargets& targets) {
    width_ = targets.config.width;
    height_ = targets.config.height;
    ReadInto(positions_, targets, targets.idAndPosition);
    CheckGLError(kPlace, 3383);
    ReadInto(normals_, targets, targets.normals);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGLError(kPlace, 3400);
}

std::optional<PickedSurface> PickingData::SurfaceAt(Float2 pixel, const Matrix4& view,
                                                    const Matrix4& projection) const {
    if (!IsInside(pixel.x, width_) || !IsInside(pixel.y, height_)) return std::nullopt;
    const size_t index = size_t(int32_t(pixel.y)) * width_ + int32_t(pixel.x);
    if (normals_[index].coverage == 0.0f) return std::nullopt;

    PickedSurface surface{.normal = normals_[index].normal, .id = ToId(positions_[index].id)};
    surface.normal.Normalize();

    const Float3& eyeSpace = positions_[index].position;
    if (eyeSpace.z < 0.0f) {
        const Float2 half{width_ / 2.0f, height_ / 2.0f};
        // In a frame 200 wide, x = 150 gives (150 - 100) / 100 = 0.5. Only the depth comes from
        // the stored position.
        const Float3 projected{(pixel.x - half.x) / half.x, (pixel.y - half.y) / half.y,
                               projection.TransformPoint(eyeSpace).z};
        // Undoes the projection first and the view second, the reverse of how a point reaches the
        // screen.
        surface.position =
            view.Inverse().TransformPoint(projection.Inverse().TransformPoint(projected));
    }
    return surface;
}

}  // namespace voxtrel
