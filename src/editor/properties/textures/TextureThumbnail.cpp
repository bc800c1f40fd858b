/*
 * Renders a texture channel as a flat picture by putting its map on a self-lit plane and queueing
 * that on the render thread. Render numbers each request, and OnRenderFinished gets the number
 * back with the pixels. The texture's size shapes the plane, so a size learned only after loading
 * leads to a second render.
 */
#include "editor/properties/textures/TextureThumbnail.h"

#include "editor/context/EditorContext.h"
#include "editor/context/UIModel.h"
#include "render/scene/VoxtrelRenderer.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

constexpr float kThumbnailAspect = 1.6147f;
constexpr float kCameraDistance = 2.8f;
constexpr float kDisplayGamma = 2.2f;

/// It shows its diffuse map as it is, whatever the light.
std::shared_ptr<SceneMaterial> MakeSelfLitMaterial() {
    auto material = std::make_shared<SceneMaterial>();
    material->shaderType = ShaderType::Standard;
    // With diffuse and ambient at zero, the illumination alone carries the picture, coloured by
    // the diffuse map.
    material->diffuse = 0;
    material->ambient = 0;
    material->illumination.intensity = 1;
    material->illumination.useDiffuseColor = true;
    material->subsurface.intensity = 0;
    material->aoMode = MaterialAoMode::Ignore;
    return material;
}

PreviewSettings MakeSettings(const TextureChannel& environment) {
    PreviewSettings settings;
    settings.distance = kCameraDistance;
    settings.backgroundColor = 0xff000000;
    settings.blackDiffuseDefault = true;
    settings.grid = settings.gizmos = settings.markers = settings.boundingBoxes = false;
    settings.environment = environment;
    return settings;
}

}  // namespace

Float3 FitPlaneToThumbnail(Int2 resolution) {
    // An unknown size gives a unit plane until the real one is measured.
    if (resolution.x <= 0 || resolution.y <= 0) return Float3(1);
    const float aspect = float(resolution.x) / float(resolution.y);
    // 2048 x 1024 has aspect 2 and gives 1.6147 by 0.807, full width; 512 x 1024 gives 0.5 by 1,
    // full height.
    return {std::min(aspect, kThumbnailAspect), std::min(kThumbnailAspect / aspect, 1.0f), 1};
}

TextureThumbnail::TextureThumbnail(EditorContext& editor, const TextureChannel& channel,
                                   std::function<void()> onRendered)
    : editor_(editor),
      channel_(channel),
      onRendered_(std::move(onRendered)),
      material_(MakeSelfLitMaterial()),
      plane_(std::make_shared<SceneModel>(SourceType::UnitPlane)),
      model_(std::make_shared<UIModel>(editor.GetRenderThread(),
                                       SelectionSet::InitWithItem(plane_.get()))) {
    plane_->normalizeSize = true;
    plane_->materialSlots = {{.material = material_}};
}

TextureThumbnail::~TextureThumbnail() {
    // Queued jobs hold this object as their callback and must not reach it once it is gone.
    editor_.GetRenderThread().CancelJobs(*static_cast<ModelRenderCallback*>(this));
}

void TextureThumbnail::Render() {
    // Measures only for a new source, not for every step of a slider.
    if (const std::pair source(channel_.path, channel_.hostLayer); source != measuredSource_) {
        measuredSource_ = source;
        resolution_ = editor_.GetRenderer().GetTextureSize(channel_);
        // Some formats tell their size only once the renderer has loaded them.
        measureAfterRender_ = resolution_ == Int2();
    }
    plane_->scale = FitPlaneToThumbnail(resolution_);

    TextureChannel& map = material_->Channel(ChannelId::Diffuse);
    // The copy comes first, since it overwrites the id, amount and switch set below. A faint or
    // disabled channel is thus still shown in full.
    map = channel_;
    map.id = ChannelId::Diffuse;
    map.amount = 1;
    map.enabled = true;
    if (channel_.id == ChannelId::NormalBump) map.gamma = kDisplayGamma;
    material_->changed = true;

    editor_.GetRenderThread().QueueRender(
        {.model = model_,
         .callback = this,
         .target = ++lastRequest_,
         .size = kSize,
         .preview = true,
         .settings = MakeSettings(editor_.GetScene().environment)});
}

void TextureThumbnail::Reload() {
    VoxtrelRenderer& renderer = editor_.GetRenderer();
    renderer.GetRenderer().GetTextureManager().MarkForReload(
        renderer.GetLibrary().GetAbsolutePath(channel_.path));
    // The path is unchanged, so Render would not measure again by itself, though the file may have
    // a new size.
    measureAfterRender_ = true;
}

void TextureThumbnail::OnRenderFinished(UIModel* /*model*/, platform::Bitmap pixels,
                                        intptr_t target) {
    // An older number cannot lower the mark.
    shownRequest_ = std::max(shownRequest_, target);
    picture_ = std::move(pixels);
    // The flag is cleared before Render runs, and an unchanged source does not set it again, so
    // this does not loop.
    if (std::exchange(measureAfterRender_, false)) {
        const Int2 loaded = editor_.GetRenderer().GetTextureSize(channel_);
        if (std::exchange(resolution_, loaded) != loaded) Render();
    }
    onRendered_();
}

}  // namespace voxtrel
