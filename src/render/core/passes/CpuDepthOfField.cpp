/*
 * Blurs a finished picture on the processor instead of in a shader. Colours and camera distances
 * are drawn into targets and read back, the distances become a normalized depth map and a table of
 * blur radii, and the filter combines them. ApplyZDepthDof runs this chain and returns host-ready
 * pixels; UploadHostFrame is the way back into a target. Pixels are alpha first throughout, so
 * channel 0 decides whether anything is visible.
 */
#include "render/core/passes/CpuDepthOfField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "dof/DepthOfField.h"
#include "render/core/passes/Compositing.h"
#include "render/gl/ActiveProgram.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"

namespace voxtrel {
namespace {

constexpr const char* kPlace = "Renderer::applyZDepthDOF";
constexpr int kChannels = 4;

constexpr float kNearestSurface = 0.1f;
constexpr float kFarthestSurface = 2500000.0f;
/// The positions are half floats, in which anything farther than this is infinite.
constexpr float kLargestHalf = 65504.0f;

constexpr float kDarkestChannel = 1.0f / 256;
constexpr float kBrightestChannel = 100.0f;

// Distances at or below the limit, negative ones included, mean that the pixel shows no surface.
bool IsSurface(float distance) {
    return distance > kNearestSurface;
}

/// How far in front of the camera each pixel lies.
struct DistanceMap {
    /// The mean over the surfaces diagonally around a pixel.
    std::optional<float> AverageAround(int x, int y) const {
        // Zero is not among the offsets, so the pixel's own row and column are left out and at
        // most nine others count. At the corner (0, 0) only the pixel at (1, 1) is inside the map.
        constexpr int kOffsets[] = {-2, -1, 1};
        float sum = 0;
        int count = 0;
        for (const int dy : kOffsets) {
            for (const int dx : kOffsets) {
                if (x + dx < 0 || x + dx >= width || y + dy < 0 || y + dy >= height) continue;
                const float distance = values[size_t(y + dy) * width + x + dx];
                if (!IsSurface(distance)) continue;
                sum += distance;
                ++count;
            }
        }
        return count > 0 ? std::optional(sum / float(count)) : std::nullopt;
    }

    /// 1 at the nearest surface, 0 at the farthest.
    float Normalize(float distance) const {
        // With near 2 and far 10, a distance of 4 gives 1 - 2/8 = 0.75. When all surfaces share
        // one distance the division would be by zero, so they count as nearest.
        return far > near ? std::clamp(1 - (distance - near) / (far - near), 0.0f, 1.0f) : 1.0f;
    }

    int width;
    int height;
    std::vector<float> values;
    // Both start at the wrong end, so that the first surface found replaces them. While there is
    // none, far stays below near.
    float near = kFarthestSurface;
    float far = 0;
};

// Uses the sample target for the drawing, so `source` must not be that target's texture. The
// colours come back gamma-corrected unless the frame shows data.
std::vector<float> ReadColors(const PassContext& pass, const GLTexture& source) {
    std::vector<float> colors(pass.targets.PixelCount() * kChannels);
    pass.targets.sample.Bind();
    DrawFinalBlend(pass, source, {.alphaFirst = true});
    pass.targets.ReadPixels(pass.targets.sample, [&](const float* pixels) {
        std::copy_n(pixels, colors.size(), colors.begin());
    });
    return colors;
}

DistanceMap ReadDistances(const PassContext& pass, const ColorTarget& scratch) {
    const FrameTargets& targets = pass.targets;
    DistanceMap map{targets.config.width, targets.config.height,
                    std::vector<float>(targets.PixelCount())};

    const ActiveProgram program(pass.programs.positionCopy);
    pass.DrawInto(scratch, {targets.idAndPosition.texture});
    targets.ReadPixels(scratch, [&](const float* positions) {
        for (size_t i = 0; i < map.values.size(); ++i) {
            // The camera looks along negative z, hence the sign. The cap keeps an infinite
            // position from turning Normalize into infinity divided by infinity.
            const float distance = std::min(-positions[i * kChannels + 2], kLargestHalf);
            map.values[i] = distance;
            if (!IsSurface(distance)) continue;
            map.near = std::min(map.near, distance);
            // Only surfaces widen the range; empty pixels would otherwise pull `near` down to
            // their meaningless values.
            map.far = std::max(map.far, distance);
        }
    });
    return map;
}

/// A level's blur follows from how far a point at its distance shifts between the two cameras.
std::array<double, kDepthLevelCount> BuildRadiusTable(const FrameParameters& frame,
                                                      const DistanceMap& map) {
    constexpr int kLastLevel = kDepthLevelCount - 1;
    const Matrix4 inverseView = frame.view.Inverse();
    std::array<double, kDepthLevelCount> radii;
    for (int level = 0; level <= kLastLevel; ++level) {
        // Level 0 stands for the farthest surface and the last level for the nearest, the same
        // direction in which Normalize runs from 0 to 1.
        const float share = float(kLastLevel - level) * (1.0f / kLastLevel);
        const Float3 point{0, 0, -(share * (map.far - map.near) + map.near)};
        // The point starts in the space of the frame's camera and passes through world space into
        // that of the lens camera, so both projections see the same spot.
        const Float3 moved = frame.dof.view.TransformPoint(inverseView.TransformPoint(point));
        const Float3 shift =
            frame.dof.projection.TransformPoint(moved) - frame.projection.TransformPoint(point);
        // On a map 1920 wide, a shift of 0.01 along x makes 960 * 0.01 = 9.6 pixels and a radius
        // of 4.8. The limit applies before the halving: a maxRadius of 6 allows radii up to 3.
        const float pixels = 0.5f * float(map.width) * std::hypot(shift.x, shift.y);
        radii[level] = 0.5 * std::max(std::min(pixels, frame.dof.maxRadius), 0.0f);
    }
    return radii;
}

std::vector<float> BuildDepthMap(const DistanceMap& map, std::span<const float> colors) {
    // The entries start at 0, so a pixel without a surface, or without any around it, is treated
    // as lying at the farthest distance.
    std::vector<float> depths(map.values.size());
    size_t i = 0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x, ++i) {
            if (IsSurface(map.values[i])) {
                depths[i] = map.Normalize(map.values[i]);
            } else if (colors[i * kChannels] > 0) {
                // The smoothed edge of an object reaches further than its positions do.
                if (const auto around = map.AverageAround(x, y)) depths[i] = map.Normalize(*around);
            }
        }
    }
    return depths;
}

void DropFaintChannels(std::span<float> channels) {
    // A value of 0.003 becomes 0, while 1/256 itself is kept. Negative values and NaN fail the
    // comparison and become 0 too.
    for (float& value : channels) value = value >= kDarkestChannel ? value : 0;
}

/// Gives the picture back unblurred when the filter fails.
std::vector<float> BuildDofLookup(const FrameParameters& frame, std::vector<float> colors,
                                  const DistanceMap& map) {
    const auto radii = BuildRadiusTable(frame, map);
    // The depths must come before the faint channels are dropped: they test for any alpha above 0,
    // and a soft edge with an alpha of 0.002 would lose its depth otherwise.
    const std::vector<float> depths = BuildDepthMap(map, colors);
    DropFaintChannels(colors);

    std::vector<float> result(colors.size());
    // Row lengths are in bytes: a width of 1920 makes 7680 for depths and four times that, 30720,
    // for colours.
    const auto depthRowBytes = int32_t(map.width * sizeof(float));
    const DepthOfFieldImage image{.width = map.width,
                                  .height = map.height,
                                  .source = colors.data(),
                                  .output = result.data(),
                                  .sourceRowBytes = depthRowBytes * kChannels,
                                  .outputRowBytes = depthRowBytes * kChannels,
                                  .depth = depths.data(),
                                  .depthRowBytes = depthRowBytes,
                                  .blurRadii = radii.data()};
    RiveZeroCallbacks callbacks;
    // The image only points into `colors`, `depths` and `radii`, so they have to outlive this
    // call. On failure whatever was written to `result` is discarded, and the source passes
    // through the same limits below.
    if (DepthOfFieldRender(image, {}, &callbacks) != DofStatus::Ok) result = std::move(colors);

    DropFaintChannels(result);
    for (float& value : result) value = std::min(value, kBrightestChannel);
    return result;
}

}  // namespace

// The colours are read before `scratch` is overwritten, so `source` may be the texture of
// `scratch`, though not that of the sample target.
std::vector<float> ApplyZDepthDof(const PassContext& pass, const GLTexture& source,
                                  const ColorTarget& scratch) {
    std::vector<float> colors = ReadColors(pass, source);
    const DistanceMap distances = ReadDistances(pass, scratch);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGLError(kPlace, 2615);
    return BuildDofLookup(pass.frame, std::move(colors), distances);
}

// Only the pointer of `pixels` is passed on, so it must hold four floats for each pixel of the
// targets. The shader gets gamma itself, the inverse of the exponent that DrawFinalBlend used.
void UploadHostFrame(const PassContext& pass, std::span<const float> pixels,
                     const ColorTarget& target) {
    const TargetConfig& size = pass.targets.config;
    const GLTexture texture = CreateTexture2D(GL_RGBA16F, size.width, size.height, pixels.data());
    const ActiveProgram program(pass.programs.dataGamma);
    program.Set("gamma", pass.frame.gamma);
    pass.DrawInto(target, {texture});
    CheckGLError(kPlace, 2623);
}

}  // namespace voxtrel
