/*
 * Turns the models of a job's working copy into a list of things to draw, and notes in the job
 * what was loaded, what is selected and which files gave nothing. For a sequence, the first frame
 * is loaded before the path is changed to the frame on show. Results are keyed by the source
 * items, not by their working copies.
 */
#include "editor/worker/JobModels.h"

#include <algorithm>

#include "editor/context/RenderJob.h"
#include "foundation/log/Losses.h"
#include "foundation/math/Convert.h"
#include "models/ModelSequence.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel {
namespace {

/// A model too large to be built is told of as such.
bool ShowsNothing(const GpuModel& model) {
    return model.triangleCount == 0 && model.buildError.empty();
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

}  // namespace

// With start 3, end 6 and at least 6 files, first is 2 and length 4. An offset of 5 gives step 1
// and index 3; an offset of -1 wraps to step 3 and index 5.
int32_t GetPreviewFrame(const ModelSettings& sequence) {
    if (sequence.frameCount < 1) return 0;
    const auto indexOf = [&](float frame) {
        // Frames count from 1 and indices from 0; a frame outside the sequence moves to its
        // nearest end.
        return std::clamp(TruncateToInt(frame), 1, sequence.frameCount) - 1;
    };
    const int32_t first = indexOf(sequence.startFrame);
    // An end before the start still gives a length of 1, so the remainder below never divides by
    // zero.
    const int32_t length = std::max(indexOf(sequence.endFrame) - first, 0) + 1;
    const int32_t step = TruncateToInt(sequence.frameOffset) % length;
    return first + (step < 0 ? step + length : step);
}

std::vector<RenderDrawEntry> CollectGpuModels(RenderJob& job, VoxtrelRenderer& renderer) {
    LoadedModels& loaded = job.loaded;
    const auto load = [&](const SceneModel* model) {
        // The readers say why a file gives no model, or one without polygons; the window tells
        // the artist.
        const LossScope readers;
        GpuModel* geometry = renderer.GetModelCache().GetGpuModel(model);
        // Each successful load adds an entry, even for geometry already listed, because each one
        // has to be given back.
        if (geometry) loaded.references.push_back(geometry);
        const bool isFile = model->IsModelFile() || model->sourceType == SourceType::FileExtrusion;
        // A model that was built before keeps what its reader said.
        if (isFile && (!geometry || ShowsNothing(*geometry))) {
            loaded.unreadable[job.sources.at(model)] =
                JoinLines((geometry ? geometry->losses : readers.Noted()).Lines());
        }
        return geometry;
    };

    std::vector<SceneModel*> models;
    if (job.workingCopy) job.workingCopy->CollectSubtree(models);

    std::vector<RenderDrawEntry> entries;
    for (SceneModel* model : models) {
        GpuModel* firstFrame = nullptr;
        if (model->sourceType == SourceType::Sequence) {
            firstFrame = load(model);
            const SequenceInfo info = GetSequenceInfo(*model, renderer.GetLibrary());
            if (const int32_t index = GetPreviewFrame(*model); index > 0 && info.valid) {
                // This changes the working copy's path, so the load below reads the chosen frame.
                model->path = FormatSequenceFramePath(info, index);
            }
        }

        // A gap in a sequence shows its first frame.
        GpuModel* frame = load(model);
        if (!frame) frame = firstFrame;
        if (!frame) continue;
        // A load above may have noted this item as unreadable, as with a missing frame; the note
        // goes once there is something to show.
        if (!ShowsNothing(*frame)) loaded.unreadable.erase(job.sources.at(model));

        loaded.byItem[job.sources.at(model)] = frame;
        entries.push_back({model, frame, firstFrame ? firstFrame : frame});
        if (job.selection.IsSelected(model)) {
            loaded.selected.push_back(frame);
            // Runs parallel to selected, with null for a model that is not a sequence.
            loaded.selectedFirstFrames.push_back(firstFrame);
        }
    }
    return entries;
}

}  // namespace voxtrel
