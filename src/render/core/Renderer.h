#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "render/core/DriverNeeds.h"
#include "render/core/FrameDriverWork.h"
#include "render/core/FrameParameters.h"
#include "render/core/FrameTargets.h"
#include "render/core/ImageLayer.h"
#include "render/core/PickingData.h"
#include "render/core/PostPrograms.h"
#include "render/core/RenderPrefs.h"
#include "render/gl/FullScreenQuad.h"
#include "render/gl/GLDevice.h"

namespace voxtrel {

namespace platform {
class GLContext;
}
class GLTextRenderer;
class PassContext;
class RayTracer;
class TextureManager;

/// Users quote these numbers from the log and from the effect's error message.
enum class StartupResult : int32_t {
    NotStarted = -1,
    Ready = 0,
    NoDisplay = 1,
    NoSurface = 2,
    VersionTooOld = 10,
    LoaderFailed = 12,
    NoContext = 13,
    /// The address space left cannot hold the drivers and their threads.
    OutOfAddressSpace = 14,
    /// The data-segment limit leaves too little for the OpenGL driver and its threads.
    OutOfDataSegment = 15,
    /// The limits on tasks leave too few for the OpenGL driver's threads.
    OutOfTasks = 16,
    ErrorInLimits = 100,
    ErrorInQuad = 101,
    ErrorInState = 102,
};

/// `OutOfMemory`: the targets would take more memory than is left, or the driver said so.
enum class SetupResult : int32_t { Ready = 0, NoTargets = 1, GLError = 2, OutOfMemory = 3 };
enum class EndResult : int32_t { Done = 0, GLError = 1 };

/// In megabytes. Most drivers tell neither.
struct GraphicsMemory {
    int32_t total = 0;
    int32_t available = -1;
};

/// A texture made from a host layer. Whoever holds the slot frees it with `DeleteTextureIfSet`.
struct TextureSlot {
    uint32_t texture = 0;
    int32_t width = 0;  ///< Of the layer; the texture may be smaller.
    int32_t height = 0;
};

/// Needs the renderer's context current, unless the name is 0.
void DeleteTextureIfSet(uint32_t& texture);

/// The process's OpenGL context and all in it that is not scene content: the targets of a frame,
/// the passes that turn drawn samples into a finished frame, the textures and the ray tracer.
///
/// A frame, after `Startup`:
///
///     fill `output` and `frame`; SetContext(); SetupRender()
///     for the n-th sample:
///         startPropertyPass(), draw; createAmbientOcclusion()
///         for each light: startShadowPass(), draw; or RenderRaytraceShadow()
///         for each layer: startImagePass(), draw, storeImageResult()
///         BlendToFinal(1 / n)
///     EndRender()
///
/// It takes no locks. One thread at a time uses it, with the context current from `SetContext` on,
/// and lets go with `ReleaseContext` or a `platform::SavedGLContext`.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts OpenGL, reads the preferences and logs what it found, and has the ray tracer start
    /// when a frame first asks for it. Leaves the context current. A second call does nothing.
    /// Nothing starts where the process's limits leave too little for the drivers
    /// (`GetGLDriverNeeds`); the ray tracer does not start where they leave too little for it,
    /// and says why with `platform::NotifyUser`.
    void Startup();
    /// Why `Startup` started nothing, where it was for the process's limits.
    const std::optional<Shortfall>& GetStartupShortfall() const { return shortfall_; }

    /// The first step of `Startup`, and all that a frame without ray tracing needs.
    StartupResult InitGL();
    /// Starts the ray tracer now, and logs its devices. Needs the context.
    void LoadRayTracer() const;
    void LoadPrefs();

    /// Frees everything, and leaves the calling thread without a context.
    void Shutdown();

    /// Nothing below may be called unless this is `Ready`, but for the descriptions and the
    /// context.
    StartupResult GetStartupResult() const { return startupResult_; }
    const GLDevice& GetDevice() const { return device_; }
    const std::string& GetRayTracerError() const { return rayTracerError_; }

    void QueryGraphicsMemory();
    const GraphicsMemory& GetGraphicsMemory() const { return memory_; }

    /// False when there is no context, or another thread holds it.
    bool MakeCurrent() const;
    /// Also logs a pending OpenGL error.
    bool SetContext() const;
    void ReleaseContext() const;

    /// Null when there is none that can trace. Starts the ray tracer if `Startup` left it to its
    /// first use, so it needs the context, and is for frames that trace.
    RayTracer* GetUsableRayTracer() const;
    /// The same, but null while the ray tracer has not started: for giving it things back.
    RayTracer* GetStartedRayTracer() const;
    /// For describing the devices, even when none of them is usable. May be null.
    const RayTracer* GetLoadedRayTracer() const { return rayTracer_; }

    const RenderPrefs& GetPrefs() const { return prefs_; }
    /// Marks the loaded textures whose size it changes for reloading. The editor's thread may call
    /// it while another renders.
    void SetTextureSizeLevel(int32_t level);

    TextureManager& GetTextureManager() const { return *textures_; }
    GLTextRenderer& GetTextRenderer() const { return *textRenderer_; }

    /// Whether the limits leave the OpenGL driver room for what the frame's first sample will have
    /// it do, asked before that sample draws: `work` tells what it draws, and the renderer knows
    /// whether its programs are new. False, with the reason in `GetFrameShortfall`, where they do
    /// not; the frame then draws nothing. Until the frame ends, a ray tracer that starts leaves the
    /// frame what was weighed here.
    bool FrameFits(const FrameWork& work);
    /// Why the last frame's first sample did not fit; empty where it did, or was not weighed.
    const std::string& GetFrameShortfall() const { return frameShortfall_; }

    /// Replaces the slot's texture by the layer's pixels; a layer without any leaves it empty.
    void UploadWorldTexture(const OutputBufferDesc& layer, TextureSlot& slot) const;

    const FullScreenQuad& GetQuad() const { return *quad_; }
    const FrameTargets& GetTargets() const { return targets_; }

    /// The size that the targets were built for; 1 x 1 when there are none.
    int32_t GetWidth() const { return targets_.config.width; }
    int32_t GetHeight() const { return targets_.config.height; }

    void SetRequestBlock(const RequestBlock& block) { frame.requestBlock = block; }
    void SetAuxVectorBlock(const ShadowBlock& block) { frame.shadow = block; }

    /// These two limit sample counts to the driver's. They need no current context.
    void SetRenderSettings(const AmbientOcclusionBlock& block);
    void SetPreviewSampleCount(int32_t count);

    /// All four of the above, from one request.
    void SetFrameSettings(const RenderSettings& request);

    /// Builds the targets if the frame needs other ones than the last, and clears them.
    SetupResult SetupRender();

    /// Binds and clears the normals and positions, or else the glow values.
    void startPropertyPass(bool surfaces) const;
    /// Binds and clears the multisampled normals, which exist when
    /// `GetTargets().config.normalSamples` is above 0.
    void startAAPropertyPass() const;
    void createAmbientOcclusion() const;

    /// Binds and clears one shadow map. False when the frame's settings made no room for it.
    bool startShadowPass(int32_t layer) const;
    /// Binds and clears the six faces of the cube that point lights' maps are drawn into, as
    /// layers, making room to keep `cubeCount` of them.
    void startCubeShadowPass(int32_t cubeCount);
    /// Keeps the cube's faces as the map of point light `cube`, counted among those that cast.
    void storeCubeShadow(int32_t cube) const;
    void RenderRaytraceShadow(int32_t layer, const SceneLight& light) const;

    /// The reflection framebuffer exists when `frame.requestBlock` has reflections on.
    void BindReflectionFramebuffer() const;
    /// Copies its corner into level 0 of a 2D texture or of the cube face that `target` names.
    void ResolveReflectionFramebuffer(uint32_t target, uint32_t texture, Int2 size) const;

    void startImagePass() const;
    /// Keeps what was drawn as one layer of the sample, shrunk by `supersampling` into `rectangle`.
    void storeImageResult(const PixelRect& rectangle, int32_t supersampling,
                          ImageLayer layer) const;

    /// Post-processes the sample and gives it `weight` in the frame's running average.
    void BlendToFinal(float weight);

    /// Composites the frame, alpha first when `invertOrder` is set, and delivers it: into
    /// `output.buffer`, or upside down into `displayFramebuffer`, which then stays bound.
    EndResult EndRender(bool invertOrder, bool toScreen);

    /// Keeps a copy of the sample's property pass while `picking` is set, and frees it otherwise.
    void handlePickingData();
    /// What the last sample showed at a point, in pixels of the framebuffer. Needs no context.
    std::optional<PickedSurface> ReadPickingAt(Float2 pixel) const;

    OutputBinding output;
    FrameParameters frame;
    bool picking = false;
    uint32_t displayFramebuffer = 0;  ///< The caller's, of the frame's size.

private:
    StartupResult CreateContext();
    StartupResult CreateResources();
    void ApplyTexturePrefs();
    void LogStartupReport() const;
    void LogRayTracerReport() const;
    /// False, with the reason noted, where the limits leave too little for the ray tracer.
    bool RayTracerFits() const;
    void LeaveOutRayTracer(const Shortfall& shortfall) const;

    void FitSettingsToDevice();
    TargetConfig WantedTargets() const;
    uint64_t GetMemoryForTargets() const;
    bool CreateFrameBuffer();
    void DeleteFrameBuffers();

    PassContext BeginPasses() const;
    void DeliverFrame(bool invertOrder, bool toScreen) const;
    void Download(const ColorTarget& finished) const;

    std::unique_ptr<platform::GLContext> context_;
    StartupResult startupResult_ = StartupResult::NotStarted;
    std::optional<Shortfall> shortfall_;
    GLDevice device_;
    GraphicsMemory memory_;
    RenderPrefs prefs_;

    // Set on the first use of the ray tracer, on the thread that holds the context.
    mutable RayTracer* rayTracer_ = nullptr;
    mutable std::string rayTracerError_;
    mutable bool rayTracerPending_ = false;
    /// Why it did not fit before the frame's first sample, to be told if the frame does.
    mutable std::optional<Shortfall> tracerShortfall_;

    PostPrograms programs_;
    std::optional<FullScreenQuad> quad_;
    FrameTargets targets_;
    bool targetsLackedMemory_ = false;  ///< Why the last `CreateFrameBuffer` failed.
    FrameDriverWork driverWork_;
    std::string frameShortfall_;  ///< Why the last frame did not fit.
    PickingData pickingData_;
    std::unique_ptr<TextureManager> textures_;
    std::unique_ptr<GLTextRenderer> textRenderer_;
};

}  // namespace voxtrel
