// The renderer's context and lifetime. RendererFrame.cpp has the steps of a frame.

#include "render/core/Renderer.h"

#include <algorithm>

#include "foundation/Product.h"
#include "foundation/log/Log.h"
#include "platform/gl/GLContext.h"
#include "platform/system/Clock.h"
#include "platform/system/Process.h"
#include "render/core/HostPixels.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/raytracer/RayTracer.h"
#include "render/text/GLTextRenderer.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

constexpr const char* kInitPlace = "Renderer::InitGL";
constexpr const char* kOverlayFont = "Arial";
constexpr int kMinGLVersion = 0x200;
constexpr int kKilobytesPerMegabyte = 1024;

StartupResult ToStartupResult(Shortfall::Limit limit) {
    switch (limit) {
        case Shortfall::Limit::AddressSpace: return StartupResult::OutOfAddressSpace;
        case Shortfall::Limit::DataSegment: return StartupResult::OutOfDataSegment;
        case Shortfall::Limit::Tasks: return StartupResult::OutOfTasks;
    }
    // Reached just by a value outside the enumeration.
    return StartupResult::OutOfAddressSpace;
}

StartupResult ToStartupResult(platform::GLContextError error) {
    switch (error) {
        case platform::GLContextError::NoDisplay: return StartupResult::NoDisplay;
        case platform::GLContextError::NoSurface: return StartupResult::NoSurface;
        // Takes in any error without a number of its own, including one that was never set.
        default: return StartupResult::NoContext;
    }
}

/// Asks for the two vendors' memory figures in turn; a driver that has neither reports errors.
std::optional<GraphicsMemory> AskDriverForMemory() {
    GLint kilobytes[4] = {};
    // An error left from earlier calls would otherwise look like a failure of the queries below.
    DrainGLErrors();
    glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes[0]);
    glGetIntegerv(GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX, &kilobytes[1]);
    if (glGetError() != GL_NO_ERROR) {
        DrainGLErrors();
        // This query writes four integers, which is why the array has four. The first two then
        // stand in for the total and the available memory.
        glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kilobytes);
        if (glGetError() != GL_NO_ERROR) return std::nullopt;
    }
    return GraphicsMemory{kilobytes[0] / kKilobytesPerMegabyte,
                          kilobytes[1] / kKilobytesPerMegabyte};
}

}  // namespace

void DeleteTextureIfSet(uint32_t& texture) {
    // The name is set to 0 before the temporary GLTexture frees the texture, so a second call
    // finds nothing to free.
    GLTexture(std::exchange(texture, 0)).Reset();
}

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Returns at once if Shutdown has already been called.
    Shutdown();
}

void Renderer::Startup() {
    // A failed start counts as started too. Trying again takes a Shutdown, or InitGL, which does
    // one itself.
    if (startupResult_ != StartupResult::NotStarted) return;
    // A driver that cannot start its threads waits for them for ever, or ends the process.
    shortfall_ = FindShortfall(GetGLDriverNeeds(), ProcessRoom::Read());
    if (shortfall_) {
        startupResult_ = ToStartupResult(shortfall_->limit);
    } else if (InitGL() == StartupResult::Ready) {
        // Building its programs takes a second and more, and most frames trace nothing: it starts
        // when a frame first asks for it.
        rayTracerPending_ = true;
    }
    // Must follow InitGL, whose CreateResources sets cpuFloatMipmaps by the driver. A saved value
    // then replaces that default.
    LoadPrefs();
    LogStartupReport();
}

StartupResult Renderer::InitGL() {
    // Makes InitGL repeatable: whatever an earlier start left behind is freed before the new
    // context is made.
    Shutdown();
    frame = {};
    picking = false;
    memory_ = {};
    // After a failure the context and anything built so far stay until Shutdown, which acts on any
    // result but NotStarted.
    startupResult_ = CreateContext();
    if (startupResult_ == StartupResult::Ready) startupResult_ = CreateResources();
    return startupResult_;
}

StartupResult Renderer::CreateContext() {
    platform::GLContextError error{};
    context_ = platform::GLContext::Create(&error);
    // Also catches a failed Create, which leaves no context to make current.
    if (!MakeCurrent()) return ToStartupResult(error);
    // Needs the current context, and must come before the first OpenGL call, which is in the query
    // below.
    if (!LoadGLFunctions()) return StartupResult::LoaderFailed;

    device_ = GLDevice::Query();
    if (device_.version < kMinGLVersion) return StartupResult::VersionTooOld;
    if (CheckGLError(kInitPlace, 345)) return StartupResult::ErrorInLimits;
    return StartupResult::Ready;
}

StartupResult Renderer::CreateResources() {
    programs_ = PostPrograms::Create(device_);
    quad_.emplace();
    // An error still pending from the programs is reported here as well.
    if (CheckGLError(kInitPlace, 543)) return StartupResult::ErrorInQuad;

    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    if (CheckGLError(kInitPlace, 550)) return StartupResult::ErrorInState;

    // A default for this driver, set before the preferences are read.
    prefs_.cpuFloatMipmaps = device_.isAti;
    textures_ = std::make_unique<TextureManager>(TextureOptions{});
    // The manager starts with empty options, so it has to get the real ones before the first
    // upload.
    ApplyTexturePrefs();
    textRenderer_ = std::make_unique<GLTextRenderer>(kOverlayFont);
    return StartupResult::Ready;
}

void Renderer::LoadRayTracer() const {
    // Cleared before the attempt, so that a ray tracer that fails to start is not tried again for
    // each frame.
    rayTracerPending_ = false;
    const double start = platform::GetTimeMs();
    rayTracer_ = GetRayTracer();
    rayTracerError_ = GetRayTracerLoadError();

    // It probes for sample counts that the driver may lack; that must not turn a frame away.
    DrainGLErrors();
    LogMessage("Raytracer Init: %.2fms", platform::GetTimeMs() - start);
    LogRayTracerReport();
}

void Renderer::LoadPrefs() {
    LoadRenderPrefs(prefs_);
    ApplyTexturePrefs();
}

void Renderer::SetTextureSizeLevel(int32_t level) {
    // Changes the setting in memory; SaveRenderPrefs is what writes it to disk.
    prefs_.textureSizeLevel = std::clamp(level, 0, RenderPrefs::kMaxTextureSizeLevel);
    ApplyTexturePrefs();
}

void Renderer::ApplyTexturePrefs() {
    // There is no manager before CreateResources or after Shutdown. The settings wait in prefs_
    // until one is made.
    if (!textures_) return;
    textures_->SetOptions({
        .sizeLevel = prefs_.textureSizeLevel,
        .maxAnisotropy = device_.maxAnisotropy,
        .isAti = device_.isAti,
        .cpuFloatMipmaps = prefs_.cpuFloatMipmaps,
    });
}

void Renderer::LogStartupReport() const {
    LogMessage("OpenGL Renderer");
    LogMessage(" Vendor:      %s", device_.vendor.c_str());
    LogMessage(" Make:        %s", device_.renderer.c_str());
    // Printed in decimal: the minimum of 0x200 would show as 512.
    LogMessage(" Version:     %d", device_.version);
    LogMessage(" Error Code:  %d", int(startupResult_));
    // While it is pending there is nothing to tell. LoadRayTracer or LeaveOutRayTracer logs the
    // report later.
    if (!rayTracerPending_) LogRayTracerReport();
}

void Renderer::LogRayTracerReport() const {
    LogMessage("OpenCL Renderer");
    if (!rayTracer_) return LogMessage(" Error:\t%s", rayTracerError_.c_str());

    for (uint64_t i = 0; i < rayTracer_->GetDeviceCount(); ++i) {
        const RayTracerDeviceInfo info = rayTracer_->GetDeviceInfo(i);
        LogMessage("  Device %d", int(i));
        LogMessage("   Vendor:    %s", info.vendor);
        LogMessage("   Make:      %s", info.name);
    }
}

void Renderer::Shutdown() {
    if (startupResult_ == StartupResult::NotStarted) return;

    // In any other context our names would stand for someone else's objects.
    if (!SetContext()) platform::ReleaseCurrentGLContext();
    rayTracerPending_ = false;
    // The ray tracer goes first, while the OpenGL objects and their context still exist. The
    // exchange clears the pointer before the release, so it never dangles.
    if (std::exchange(rayTracer_, nullptr)) {
        LogMessage("Shutting down OpenCL...");
        ReleaseRayTracer();
    }

    LogMessage("Shutting down OpenGL...");
    startupResult_ = StartupResult::NotStarted;
    // What owns OpenGL objects is freed from here on, with the context last: once it is gone,
    // their names can no longer be deleted.
    textRenderer_.reset();
    textures_.reset();
    DeleteFrameBuffers();
    pickingData_ = {};
    quad_.reset();
    programs_ = {};
    context_.reset();
}

void Renderer::QueryGraphicsMemory() {
    // When the driver answers neither query, the earlier figures stay.
    memory_ = AskDriverForMemory().value_or(memory_);
    DrainGLErrors();
}

bool Renderer::MakeCurrent() const {
    return context_ && context_->MakeCurrent();
}

bool Renderer::SetContext() const {
    if (!MakeCurrent()) return false;
    CheckGLError("Renderer::SetContext", 1087);
    return true;
}

void Renderer::ReleaseContext() const {
    // Lets go only of our own context; a context of the host that is current stays so.
    if (context_ && context_->IsCurrent()) platform::ReleaseCurrentGLContext();
}

void Renderer::UploadWorldTexture(const OutputBufferDesc& layer, TextureSlot& slot) const {
    // The old texture goes before the layer is looked at, so the slot's name is 0 if the layer
    // turns out empty.
    DeleteTextureIfSet(slot.texture);
    std::vector<float> pixels = ConvertToRgbaFloat(layer);
    if (pixels.empty()) return;
    GLTexture texture = textures_->UploadRgbaFloat(pixels.data(), {layer.width, layer.height});
    // Release passes ownership to the slot, or the texture would be freed at the end of this
    // function.
    slot = {texture.Release(), layer.width, layer.height};
}

bool Renderer::RayTracerFits() const {
    // Negative sizes become 0 before the conversion, which would turn them into huge numbers.
    // Widening each factor first keeps the product from overflowing 32 bits.
    const uint64_t pixels =
        uint64_t(std::max(output.frameWidth, 0)) * uint64_t(std::max(output.frameHeight, 0));
    // The room must also hold what the OpenGL driver has still to claim for this frame, not just
    // the ray tracer's own needs.
    const std::optional<Shortfall> shortfall =
        FindShortfall(GetRayTracerNeeds(pixels, driverWork_.GetPendingBytes(WantedTargets())),
                      ProcessRoom::Read());
    if (!shortfall) return true;
    // Before its first sample, the frame may not fit at all: then that is what it says, and a
    // later frame may trace.
    if (driverWork_.IsAwaitingWork()) {
        // The pending flag stays set here, so a later call weighs it again.
        tracerShortfall_ = shortfall;
        return false;
    }
    LeaveOutRayTracer(*shortfall);
    return false;
}

void Renderer::LeaveOutRayTracer(const Shortfall& shortfall) const {
    // Ends the attempts from GetUsableRayTracer, and with them the chance of a second notice.
    rayTracerPending_ = false;
    rayTracerError_ = DescribeRayTracerShortfall(shortfall);
    // Once in the process, and the frames are whole all the same.
    platform::NotifyUser(product::kName, rayTracerError_);
    LogRayTracerReport();
}

RayTracer* Renderer::GetUsableRayTracer() const {
    // The limits are weighed just while a start is pending; afterwards this costs no more than the
    // check below.
    if (rayTracerPending_ && RayTracerFits()) LoadRayTracer();
    return GetStartedRayTracer();
}

RayTracer* Renderer::GetStartedRayTracer() const {
    // A ray tracer without a usable device stays loaded, so that its devices can be described, but
    // is not handed out for tracing.
    return rayTracer_ && rayTracer_->HasUsableDevice() ? rayTracer_ : nullptr;
}

}  // namespace voxtrel
