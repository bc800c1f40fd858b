/*
 * Carries out one editor job on the renderer that is shared with the effect. ProcessJob collects
 * the models, moves the camera to the selection if asked, draws the frame and then looks up the
 * picked mesh. The results, which are pixels, models left out and the pick, are written back into
 * the job. Whatever way the drawing ends, a scope guard clears the renderer's state that belongs
 * to the job.
 */
#include "editor/worker/RenderJobProcessor.h"

#include "editor/context/RenderJob.h"
#include "editor/worker/InfoOverlay.h"
#include "editor/worker/PreviewRequest.h"
#include "editor/worker/SelectionGeometry.h"
#include "foundation/ScopeExit.h"
#include "render/scene/VoxtrelRenderer.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

/// For a card that has no room for the full count.
constexpr int32_t kFallbackSampleCount = 4;

// Describes the bitmap without copying it: the pointer leads into its storage, so the bitmap must
// not be resized or replaced while the renderer writes to it.
OutputBufferDesc DescribeBuffer(platform::Bitmap& bitmap) {
    return {.width = bitmap.width,
            .height = bitmap.height,
            .bytesPerChannel = 1,
            .rowBytes = int32_t(bitmap.RowBytes()),
            .pixels = bitmap.pixels.data()};
}

}  // namespace

RenderJobProcessor::RenderJobProcessor(VoxtrelRenderer& scene)
    : scene_(scene), renderer_(scene.GetRenderer()) {}

void RenderJobProcessor::ProcessJob(RenderJob& job) {
    // Comes before the size check, so the models are collected even for a job that has no picture
    // to draw.
    const std::vector<RenderDrawEntry> entries = CollectGpuModels(job, scene_);
    if (job.size.x < 1 || job.size.y < 1) return;
    // Changes the camera in the job's settings, so it must precede RenderFrame, which copies them
    // into the request.
    if (job.frameModel) FrameModel(job, entries);

    // The renderer is shared with the effect, and must keep nothing that points into the job.
    const ScopeExit detach([this] {
        scene_.ClearDrawList();
        renderer_.output = {};
        renderer_.displayFramebuffer = 0;
        renderer_.picking = false;
        renderer_.handlePickingData();
    });
    // Set before the frame is drawn, and cleared again by the guard above so that the effect's own
    // frames do not inherit it.
    renderer_.picking = job.settings.pickRequest;
    RenderFrame(job, entries);
    // Picking needs the draw list, which the guard clears when this function returns.
    if (job.settings.pickRequest) Pick(job);
    renderer_.QueryGraphicsMemory();
}

void RenderJobProcessor::FrameModel(RenderJob& job, std::span<const RenderDrawEntry> entries) {
    GpuModelMap models;
    for (const RenderDrawEntry& entry : entries) models[entry.model] = entry.frame;
    const Bounds box = ComputeSelectionBounds(job.selection, models);
    // With nothing selected the box is a point at the origin. Its radius is 0, so FrameBounds
    // refuses it and the camera stays where it was.
    FrameBounds(job.settings, {float(job.size.x), float(job.size.y)}, box.Centre(), box);
}

void RenderJobProcessor::RenderFrame(RenderJob& job, std::span<const RenderDrawEntry> entries) {
    const PreviewSettings& settings = job.settings;
    renderer_.SetContext();
    renderer_.GetTextureManager().ReloadMarkedTextures();
    scene_.SetEnvironmentChannel(settings.environment);

    RenderRequest request = MakePreviewRequest(settings, job.size);
    PreviewContents contents = BuildPreviewScene(job, entries, scene_, request);
    job.loaded.leftOut = std::move(contents.leftOut);
    // Asked only after BuildPreviewScene has put the job's models into the scene, since the answer
    // depends on them.
    request.subsurface.enabled = scene_.UsesSubsurfaceScattering();

    if (settings.present) {
        renderer_.displayFramebuffer = display_.Prepare(job.size);
    } else {
        // A thumbnail gets its bitmap before drawing starts, so the early returns below leave it
        // blank but at the right size.
        job.pixels = platform::Bitmap(job.size.x, job.size.y);
    }
    const OutputBufferDesc buffer = DescribeBuffer(job.pixels);
    renderer_.output = {.buffer = &buffer, .frameWidth = job.size.x, .frameHeight = job.size.y};
    if (!SetUpTargets(request)) return;

    // As where the targets do not fit: the preview keeps the picture that it has.
    if (!scene_.Render(request, true)) return;
    renderer_.BlendToFinal(1);
    renderer_.EndRender(false, settings.present);
    if (!settings.present) return;

    // The overlay has to be drawn between EndRender and ReadBack: it goes on top of the finished
    // picture and must be there when the pixels are read.
    if (settings.showInfo) {
        DrawInfoOverlay(renderer_.GetTextRenderer(), job.selection, contents.selected, job.size);
    }
    job.pixels = display_.ReadBack();
}

// Tries the sample count of the request first, which MakeDefaults sets to 16, and then 4. Any
// result but Ready leads to the second try, and false means that both failed.
bool RenderJobProcessor::SetUpTargets(const RenderRequest& request) {
    renderer_.SetFrameSettings(request);
    if (renderer_.SetupRender() == SetupResult::Ready) return true;
    renderer_.SetPreviewSampleCount(kFallbackSampleCount);
    return renderer_.SetupRender() == SetupResult::Ready;
}

void RenderJobProcessor::Pick(RenderJob& job) const {
    const Int2 point = job.settings.pickPoint;
    const std::optional<PickedModel> hit = scene_.PickModelAt({float(point.x), float(point.y)});

    // Starts from "nothing", so a miss, or a hit whose id is not above 0, still replaces any
    // earlier result in the job.
    job.pick = {.meshSerial = PickResult::kNothing, .materialDrop = job.settings.materialDrop};
    if (hit && hit->pickingId > 0) {
        job.pick.meshSerial = hit->pickingId;
        job.pick.part = hit->groupIndex;
    }
}

}  // namespace voxtrel
