/*
 * Prepares depth of field for a render. PrepareSampleSettings decides between several samples, a
 * blur pass or neither, and uses ShiftLens to derive the camera at the rim of the lens.
 * SamplePattern supplies the lens points, whose number sets the sample count.
 */
#include "host/road/LensSamples.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace voxtrel {
namespace {

constexpr float kSpreadPerAperture = 0.2f;

/// A sunflower's seeds: each takes the same area, and the golden angle keeps them apart.
std::vector<Float2> MakePattern(int count) {
    constexpr double kGoldenAngle = 2.399963229728653;
    std::vector<Float2> points;
    for (int index = 0; index < count; ++index) {
        // The half step keeps the first point off the centre and the last inside the rim, so all
        // points lie within 0.5 of (0.5, 0.5).
        const double radius = 0.5 * std::sqrt((index + 0.5) / count);
        points.emplace_back(0.5 + radius * std::cos(index * kGoldenAngle),
                            0.5 + radius * std::sin(index * kGoldenAngle));
    }
    return points;
}

DofPass PassOf(DofMode mode) {
    switch (mode) {
        case DofMode::PreviewBlur: return DofPass::PreviewBlur;
        case DofMode::ContinuousBlur: return DofPass::ContinuousBlur;
        case DofMode::PixelBlur: return DofPass::CpuPixelBlur;
        case DofMode::FocusIndicator: return DofPass::FocusIndicator;
        default: return DofPass::None;
    }
}

}  // namespace

std::span<const Float2> SamplePattern(int32_t quality) {
    // Built once, on the first call, and kept, so the returned spans stay valid.
    static const std::array patterns{MakePattern(47), MakePattern(90), MakePattern(161),
                                     MakePattern(331)};
    // Qualities count from 1 and are clamped: 0 gives 47 points and 9 gives 331.
    return patterns[std::clamp<int32_t>(quality, 1, patterns.size()) - 1];
}

CameraBlock ShiftLens(CameraBlock camera, Float2 offset) {
    camera.view.SetTranslation(camera.view.GetTranslation() + Float3(offset.x, offset.y, 0));
    // Without a focus distance there is no plane to hold still, and the shear would divide by
    // zero.
    if (camera.focusDistance == 0) return camera;

    // The shear counters the camera's shift at the focus distance, so that points there stay in
    // place while others spread.
    const float shear = 2 * camera.imagePlaneDistance / camera.focusDistance;
    camera.projection[8] = shear * offset.x / camera.imageWidth;
    camera.projection[9] = shear * offset.y / camera.imageHeight;
    return camera;
}

std::optional<DepthOfFieldBlock> PrepareSampleSettings(RenderSettings& request, Float2 downsample) {
    const CameraBlock& camera = request.camera;
    // These are set before the early return, so a request without depth of field holds one sample
    // and no pass, not values from before.
    request.samples = 1;
    request.dofPass = DofPass::None;
    request.dofSpread =
        camera.aperture * request.dofRadiusMultiplier * camera.blurLevel * kSpreadPerAperture;
    if (request.depthOfField != DofSwitch::CompSettings || camera.blurLevel == 0 || request.draft) {
        return std::nullopt;
    }

    // Several samples make sense only with an open aperture.
    if (request.dofMode == DofMode::MultiPass && camera.aperture != 0 &&
        request.outputPass != OutputPass::Focus) {
        request.samples = static_cast<int32_t>(SamplePattern(request.dofQuality).size());
    }
    // MultiPass maps to no pass, as its blur comes from the samples.
    request.dofPass = PassOf(request.dofMode);

    // A spread of 2 moves the lens by 1 along both axes.
    const float rim = request.dofSpread / 2;
    const CameraBlock lens = ShiftLens(camera, {rim, rim});
    request.lensView = lens.view;
    request.lensProjection = lens.projection;
    return DepthOfFieldBlock{.projection = lens.projection,
                             .view = lens.view,
                             .spread = request.dofSpread,
                             .previewSamples = request.dofPreviewSamples,
                             .downsample = downsample,
                             .maxRadius = request.dofMaxRadius,
                             .depthThreshold = request.dofDepthThreshold};
}

}  // namespace voxtrel
