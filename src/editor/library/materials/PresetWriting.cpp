#include "editor/library/materials/PresetWriting.h"

#include <optional>

#include "editor/context/UIModel.h"
#include "editor/library/common/ThumbnailSettings.h"
#include "editor/library/materials/MaterialThumbnail.h"
#include "foundation/presets/ModelPreset.h"
#include "platform/window/EventLoop.h"
#include "platform/window/IdleReport.h"
#include "platform/window/Window.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {
namespace {

constexpr Int2 kBevelThumbnailSize(105, 64);

/// A worker that has crashed sends no event.
constexpr int kWorkerCheckIntervalMs = 50;

/// Has one picture rendered ahead of all others, and handles events until it is there.
class PresetCallback final : private ModelRenderCallback {
public:
    explicit PresetCallback(EditorContext& editor)
        : queue_(editor.GetRenderThread()), window_(editor.GetWindow()) {
        EnableWindow(false);
    }
    ~PresetCallback() {
        queue_.CancelJobs(*this);
        EnableWindow(true);
    }

    /// Empty when the worker or the window has gone.
    Bitmap Render(JobOrder order) {
        order.callback = this;
        order.preview = true;
        queue_.QueueRender(std::move(order));
        platform::Timer wakeUp;
        wakeUp.Start(kWorkerCheckIntervalMs, [] {});
        while (!pixels_ && !queue_.HasStopped() && !window_.IsDestroyed()) {
            platform::WaitForEvents();
        }
        return pixels_.value_or(Bitmap());
    }

private:
    void OnRenderFinished(UIModel*, Bitmap pixels, intptr_t) override {
        pixels_ = std::move(pixels);
    }

    void EnableWindow(bool enabled) {
        if (platform::Window* window = window_.GetNativeWindow()) window->Enable(enabled);
    }

    RenderQueue& queue_;
    KXWindow& window_;
    std::optional<Bitmap> pixels_;
    /// The picture comes inside the loop of `Render`, where the worker is idle again before the
    /// preset's file is written: until then the program is not idle to the scripts that ask.
    platform::BusySign busy_{[] { return true; }};
};

}  // namespace

bool WriteMaterialPreset(EditorContext& editor, const SceneMaterial& material,
                         const std::string& path) {
    const auto copy = std::make_shared<SceneMaterial>(material);
    const Bitmap thumbnail = PresetCallback(editor).Render(
        {.model = MakeMaterialBall(editor.GetRenderThread(), copy),
         .size = kMaterialThumbnailSize,
         .settings = GetMaterialThumbnailSettings(editor.GetScene())});
    return copy->SavePreset(path, thumbnail.pixels);
}

bool WriteBevelPreset(EditorContext& editor, const SceneModel& model, const std::string& path) {
    // Outside its folder, the model is all that the picture shows.
    const auto copy = std::make_shared<SceneModel>(model);
    copy->parent = nullptr;
    const Bitmap thumbnail = PresetCallback(editor).Render(
        {.model = std::make_shared<UIModel>(editor.GetRenderThread(),
                                            SelectionSet::InitWithItem(copy.get())),
         .size = kBevelThumbnailSize,
         .frameModel = true,
         .settings = GetBevelPresetSettings(editor)});
    // Without a picture, the file begins with the model: empty records would claim one.
    const ThumbnailPlace place = thumbnail.IsEmpty() ? ThumbnailPlace::Last : ThumbnailPlace::First;
    return SaveModelPreset(path, *copy, editor.GetScene(), thumbnail, place);
}

}  // namespace voxtrel
