/*
 * Draws a caller's list of models as one sample, or writes that list to an OBJ file. The caller
 * queues items and reflection sources, then calls `Render` or `ExportObj`; both turn the queue
 * into draw entries and leave it empty however they end. A sample runs in three stages:
 * `BeginSample` builds entries, checks the frame's cost and prepares textures, uniform blocks and
 * deformed buffers, `RenderPasses` draws, and `FinishSample` puts state back and drops unused
 * textures. The OpenGL objects hang on `gl_`, which is null before `Init` and after `ReleaseGL`,
 * so the methods that need them test it first.
 */
#include "render/scene/VoxtrelRenderer.h"

#include "geometry/ModelBudget.h"

#include "foundation/ScopeExit.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gpumodel/TextureSizes.h"
#include "render/scene/deform/DeformerCache.h"
#include "render/scene/overlays/PreviewOverlays.h"
#include "render/scene/passes/DynamicReflections.h"
#include "render/scene/passes/EquirectangularImage.h"
#include "render/scene/passes/ImagePass.h"
#include "render/scene/passes/PropertyPass.h"
#include "render/scene/passes/RayTracerHandOff.h"
#include "render/scene/passes/ShadowPass.h"

namespace voxtrel {
namespace {

constexpr const char* kLoadPlace = "VoxtrelRenderer::LoadShaders";
constexpr int kInitialised = 0;
constexpr int kInitFailed = 1;

/// What the sample's passes will draw: each mesh's triangles once for each of its instances.
FrameWork DescribeFrameWork(const Renderer& renderer, const DrawList& list) {
    // A mesh with groups of 100 and 50 triangles and 4 instances adds (100 + 50) * 4 = 600. The
    // sum is 64-bit, since instancing multiplies large counts.
    FrameWork work{
        .properties = NeedsProperties(renderer),
        .reflections = renderer.GetTargets().config.reflections && !list.reflectionSources.empty()};
    for (const DrawEntry& entry : list.entries) {
        const std::vector<GpuMesh>& meshes = entry.gpuModel->meshes;
        // Both sizes bound the index: a mesh without an instance list counts as nothing and is not
        // read past the end.
        for (size_t mesh = 0; mesh < meshes.size() && mesh < entry.instances.size(); ++mesh) {
            uint64_t triangles = 0;
            for (const GpuMeshGroup& group : meshes[mesh].groups) triangles += group.triangleCount;
            work.triangles += triangles * entry.instances[mesh].size();
        }
    }
    return work;
}

/// A reference to the built-in model, held through the cache.
class DefaultModel {
public:
    explicit DefaultModel(GpuModelCache& cache) : cache_(cache) {
        ModelSettings item(SourceType::DefaultModel);
        item.path = "Default Model.default";
        item.name = "Default Model";
        model_ = cache.GetGpuModel(&item);
    }
    // Gives back the reference that the constructor took, so the cache must outlive this object.
    // `modelCache_` is declared before `gl_` in the renderer and is therefore destroyed after it.
    ~DefaultModel() { cache_.ReleaseGpuModel(model_); }
    // A copy would release the same reference a second time.
    DefaultModel(const DefaultModel&) = delete;
    DefaultModel& operator=(const DefaultModel&) = delete;

    GpuModel& Get() const { return *model_; }

private:
    GpuModelCache& cache_;
    GpuModel* model_;
};

// Set anew for each sample, because `FinishSample` turns the depth test off and the deformer and
// the host may have changed the rest.
void SetDrawingState(const RenderSettings& request) {
    glEnable(GL_DEPTH_TEST);
    // The depth mask also governs clears: with it off, clearing the depth buffer would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    SetColorWrites(true);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // OpenGL rejects a size of 0 or less with an error, so such a request keeps the size already
    // set.
    if (request.pointSize > 0) glPointSize(request.pointSize);

    // Without the extension the entry point below is not loaded, and calling it would crash. The
    // fraction 1 asks for shading at every sample of a pixel, and takes effect while the switch
    // above it is on.
    if (GLEW_ARB_sample_shading) {
        (request.enhancedMultisampling ? glEnable : glDisable)(GL_SAMPLE_SHADING_ARB);
        glMinSampleShadingARB(1);
    }
}

}  // namespace

// The order of the members matters, as they are built from top to bottom and destroyed in reverse.
// The binder takes the manager, the drawer takes both, the deformer cache takes the drawer's
// default material, and the overlays take the default model.
struct VoxtrelRenderer::Resources {
    Resources(Renderer& renderer, MaterialTextures& textures, GpuModelCache& modelCache)
        : binder(manager, textures),
          drawer(renderer, manager, binder),
          deformerCache(renderer, textures, drawer.defaultMaterial),
          rayTracerHandOff(renderer, modelCache),
          defaultModel(modelCache),
          overlays(renderer, binder, defaultModel.Get()) {}

    RenderManager manager;
    MaterialBinder binder;
    ModelDrawer drawer;
    DeformerCache deformerCache;
    RayTracerHandOff rayTracerHandOff;
    DefaultModel defaultModel;
    PreviewOverlays overlays;
    GLProgram equirectProgram = CreateEquirectProgram();
    std::vector<GpuModel*> drawnModels;  ///< By the sample in progress.
};

VoxtrelRenderer::VoxtrelRenderer(Renderer& renderer)
    : renderer_(renderer),
      drawList_(std::make_unique<DrawList>()),
      textures_(std::make_unique<MaterialTextures>(renderer, library_)) {}

VoxtrelRenderer::~VoxtrelRenderer() {
    ReleaseGL();
}

int VoxtrelRenderer::Init(const std::string& libraryRoot) {
    // A repeated call ends here, before `libraryRoot` is looked at, so the root stays as the first
    // success set it.
    if (gl_) return kInitialised;
    if (renderer_.GetStartupResult() != StartupResult::Ready || !renderer_.SetContext()) {
        return kInitFailed;
    }
    library_.SetRoot(libraryRoot);

    // The result of this check is dropped; the one after the build decides whether `Init` fails.
    CheckGLError(kLoadPlace, 408);
    gl_ = std::make_unique<Resources>(renderer_, *textures_, modelCache_);
    if (CheckGLError(kLoadPlace, 426) || !gl_->deformerCache.HasPrograms() ||
        !gl_->equirectProgram) {
        // `gl_` is already set here, and other methods read that as ready. Releasing it makes them
        // do nothing and lets a later `Init` try again.
        ReleaseGL();
        return kInitFailed;
    }
    return kInitialised;
}

// Does nothing the second time, so the destructor may follow an explicit call. The context comes
// first because the deletions below need it, and `gl_` goes last.
void VoxtrelRenderer::ReleaseGL() {
    if (!gl_) return;
    renderer_.SetContext();
    // OpenGL puts off deleting a program while it is in use.
    glUseProgram(0);
    drawList_->Clear();
    textures_->ReleaseGL();
    gl_.reset();
}

void VoxtrelRenderer::SetEnvironmentChannel(const TextureChannel& channel) {
    textures_->environmentChannel = channel;
}

void VoxtrelRenderer::SetEnvironmentHostTexture(uint32_t texture) {
    textures_->SetEnvironmentHostTexture(texture);
}

void VoxtrelRenderer::SetCustomTexture(int64_t ownerTag, int layer, const TextureSlot& texture,
                                       const std::string& layerName) {
    textures_->SetCustomTexture(ownerTag, layer, texture, layerName);
}

std::string VoxtrelRenderer::GetCustomTextureName(int layer) const {
    const CustomTextureSlot* slot = textures_->FindCustomTexture(0, layer);
    return slot ? slot->name : std::string();
}

LossList VoxtrelRenderer::TakeLeftOutPictures() {
    return textures_->TakeLeftOut();
}

Int2 VoxtrelRenderer::GetTextureSize(const TextureChannel& channel) const {
    std::array<TextureSize, kTextureLayerCount> layers{};
    // A layer without a slot keeps 0 x 0 from the initialiser.
    for (int i = 0; i < kTextureLayerCount; ++i) {
        if (const CustomTextureSlot* slot = textures_->FindCustomTexture(0, i)) {
            layers[i] = {slot->layer.width, slot->layer.height};
        }
    }
    // The qualified name reaches the free function; the bare one would find this member.
    const auto [width, height] =
        voxtrel::GetTextureSize(&channel, layers, library_, renderer_.GetTextureManager());
    return {width, height};
}

const DrawItem& VoxtrelRenderer::AddDrawItem(DrawItem item) {
    return drawList_->AddDrawItem(std::move(item));
}

void VoxtrelRenderer::BuildMirrorCopies(const DrawItem& item, const Matrix4& parentTransform,
                                        std::span<const AuxChannel> auxChannels) {
    drawList_->BuildMirrorCopies(item, parentTransform, auxChannels);
}

void VoxtrelRenderer::RegisterReflectionSource(const SceneModel& model, const Matrix4& world) {
    drawList_->RegisterReflectionSource(model, world);
}

void VoxtrelRenderer::ClearDrawList() {
    drawList_->Clear();
}

bool VoxtrelRenderer::IsDrawListEmpty() const {
    return drawList_->IsEmpty();
}

bool VoxtrelRenderer::UsesSubsurfaceScattering() const {
    return drawList_->UsesSubsurfaceScattering();
}

bool VoxtrelRenderer::Render(const RenderRequest& request, bool firstSample) {
    // Runs on every return below, so a refused sample or a missing `Init` leaves no items behind
    // for the next one.
    const ScopeExit emptyList([this] { ClearDrawList(); });
    // Without OpenGL objects the sample counts as done; false is kept for a frame that does not
    // fit.
    if (!gl_) return true;
    if (!BeginSample(request, firstSample)) return false;
    RenderPasses(request, firstSample);
    FinishSample();
    return true;
}

bool VoxtrelRenderer::BeginSample(const RenderRequest& request, bool firstSample) {
    gl_->manager.SetRenderStateBlock(request, textures_->environmentChannel);
    // The assignment also returns the members not named here to their defaults, so nothing carries
    // over from the last sample.
    gl_->manager.shaderState.renderState = {.wireframeSupersample = true};
    renderer_.frame.CopySampleSettings(request);
    CheckGLError("VoxtrelRenderer::Render", 1137);

    // Must come before the cost check, the texture frame, the uploads and the deformer cache,
    // which all read the entries. The check is made for the first sample alone, so a frame once
    // begun is not refused midway.
    drawList_->BuildDrawEntries(request.renderOrder);
    // A driver that runs out of memory as it compiles or bins ends the process: a frame that
    // cannot be drawn is told before anything is.
    if (firstSample && !renderer_.FrameFits(DescribeFrameWork(renderer_, *drawList_))) {
        return false;
    }
    std::vector<GpuModel*>& models = gl_->drawnModels;
    // Assigns rather than appends, which drops the last sample's models. The overlays' models are
    // listed too, so that `FinishSample` counts their textures as used.
    models = gl_->overlays.GetGpuModels();
    for (const DrawEntry& entry : drawList_->entries) models.push_back(entry.gpuModel);
    textures_->BeginTextureFrame(models);

    UploadPropertyBlocks(request);
    // Deforming changes the framebuffer, viewport, polygon mode and blending, so it has to finish
    // before `RenderPasses` sets them for drawing.
    gl_->deformerCache.BuildDeformerCache(drawList_->entries);
    return true;
}

void VoxtrelRenderer::UploadPropertyBlocks(const RenderRequest& request) {
    const MaterialBinder& binder = gl_->binder;
    binder.UploadBlock(gl_->drawer.defaultMaterial, request);
    for (const DrawEntry& entry : drawList_->entries) {
        binder.UploadBlocks(*entry.model, request);
        // The secondary model is optional, while `entry.model` must not be null.
        if (entry.secondaryModel) binder.UploadBlocks(*entry.secondaryModel, request);
    }
}

void VoxtrelRenderer::RenderPasses(const RenderRequest& request, bool firstSample) {
    const SampleContext sample{request, renderer_, gl_->manager, gl_->drawer, *drawList_};
    SetDrawingState(request);
    // Needed even when the frame size is unchanged, as drawing a height map leaves a viewport of
    // its own.
    SetViewport(sample.FrameSize());
    sample.SetPolygonMode();

    // A draft goes straight to the image. Otherwise the property, shadow and reflection passes run
    // first, ahead of the image pass.
    if (!request.draft) {
        gl_->rayTracerHandOff.SetRayTracerScene(sample, firstSample);
        RenderPropertyPasses(sample);
        RenderShadowPass(sample);
        RenderDynamicReflections(sample);
    }

    const ImagePass imagePass(sample, gl_->overlays);
    if (request.equirectangular) {
        RenderEquirectangularImage(sample, imagePass, gl_->equirectProgram);
    } else {
        imagePass.RenderImage(Camera::Of(request));
    }
}

// Undoes what would leak into later drawing, such as the line mode of a wireframe request. Errors
// still pending are drained so that a later check does not report them as its own.
void VoxtrelRenderer::FinishSample() {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    DrainGLErrors();
    textures_->ReleaseUnusedTextures(gl_->drawnModels);
    gl_->binder.FlushDeferredDeletes();
}

std::optional<PickedModel> VoxtrelRenderer::PickModelAt(Float2 pixel) const {
    if (!gl_ || !renderer_.picking) return std::nullopt;
    const std::optional<PickedSurface> surface = renderer_.ReadPickingAt(pixel);
    // The id read from the framebuffer is an index into the drawer's table. With 5 records, ids 0
    // to 4 name a surface and 5 or more give nothing.
    if (!surface || surface->id >= gl_->drawer.pickingTable.size()) return std::nullopt;

    const PickingRecord& record = gl_->drawer.pickingTable[surface->id];
    return PickedModel{record.pickingId, record.groupIndex, surface->position, surface->normal};
}

std::optional<GizmoLayout> VoxtrelRenderer::GetGizmo(TransformTool tool) const {
    return gl_ ? gl_->overlays.GetGizmo(tool) : std::nullopt;
}

std::optional<GizmoLayout> VoxtrelRenderer::GetActiveGizmo() const {
    return gl_ ? gl_->overlays.GetActiveGizmo() : std::nullopt;
}

ExportResult VoxtrelRenderer::ExportObj(const std::string& path, const RenderRequest& request,
                                        const ExportProgress& progress, std::string* failure) {
    const ScopeExit emptyList([this] { ClearDrawList(); });
    // Stays `Failed` when there are no OpenGL objects or no context; `failure` is then left as it
    // was.
    ExportResult result = ExportResult::Failed;
    if (gl_ && renderer_.SetContext()) {
        drawList_->BuildDrawEntries(request.renderOrder);
        // A non-empty text means that the export is too large to begin, and it becomes the
        // message. The test comes before the deforming, so a refused export does not pay for it.
        std::string excess = FindExportExcess(path, drawList_->entries);
        if (excess.empty()) {
            // The writer gets the same entries as a sample would, so their deformed buffers are
            // built here as in `BeginSample`.
            gl_->deformerCache.BuildDeformerCache(drawList_->entries);
            std::string reason;
            result = WriteSceneObj(path, drawList_->entries, gl_->drawer.defaultMaterial, library_,
                                   progress, &reason);
            if (failure && !reason.empty()) {
                *failure = "The export to " + path + " failed: " + reason + ".";
            }
        } else if (failure) {
            *failure = std::move(excess);
        }
    }

    // It is this that closes the progress window.
    if (result != ExportResult::Cancelled && progress) progress(100);
    return result;
}

bool VoxtrelRenderer::ExportExtrusionObj(const SceneModel& model, const std::string& path,
                                         std::string* failure) const {
    if (!model.IsExtrusion()) return false;
    try {
        const std::optional<ModelData> data = loader_.BuildModelData(model);
        // Without model data the writer is not called and the result is false. An outline too
        // large to build ends the same way through the catch below, instead of throwing at the
        // caller.
        return data && WriteExtrusionObj(path, *data, failure);
    } catch (const ModelTooLargeError&) {
        return false;
    }
}

}  // namespace voxtrel
