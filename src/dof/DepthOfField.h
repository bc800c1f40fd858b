#pragma once

// The lens blur: spreads every pixel of a finished picture over the aperture of its depth, with
// near things covering far ones. This is the only header that its users need.

#include <cstdint>

namespace voxtrel {

inline constexpr int kDepthLevelCount = 256;

enum class DofStatus : int32_t {
    Ok = 0,
    Error = 1,    ///< Out of memory, or radii and scales that make no sense.
    Aborted = 2,  ///< `ContinueRender` asked to stop.
};

/// Alpha, red, green and blue, with the maxima 255, 32768 and 1.
enum class DofPixelType : int32_t { Argb8 = 0, Argb16 = 1, ArgbFloat = 2 };
enum class DofDepthType : int32_t { Float = 0, Double = 1 };

/// Three separate buffers of one size, all the caller's.
struct DepthOfFieldImage {
    int32_t width = 0;
    int32_t height = 0;
    DofPixelType pixelType = DofPixelType::ArgbFloat;
    const void* source = nullptr;
    void* output = nullptr;
    int32_t sourceRowBytes = 0;
    int32_t outputRowBytes = 0;
    bool sourcePremultiplied = false;
    bool outputPremultiplied = false;
    DofDepthType depthType = DofDepthType::Float;
    const void* depth = nullptr;  ///< From 0, the farthest level, to 1, the nearest.
    int32_t depthRowBytes = 0;
    const double* blurRadii = nullptr;  ///< In pixels, one for each depth level.
    double scaleX = 1;                  ///< Radius r reaches (r + 1) / scaleX pixels sideways.
    double scaleY = 1;
};

/// The defaults give a round aperture.
struct DepthOfFieldSettings {
    double rotation = 0;   ///< In radians.
    double roundness = 1;  ///< From straight blades at 0 to a circle at 1.
    int32_t bladeCount = 3;
    bool linearLight = false;  ///< The picture is Rec. 709 encoded; blur it decoded.
};

/// What the blur asks of its caller.
class VuzoruVavozovuv {
public:
    virtual ~VuzoruVavozovuv() = default;

    /// False stops the render. All workers call it at once, and the counts do not rise steadily.
    virtual bool ContinueRender(int32_t done, int32_t total) = 0;

    /// A block aligned as `malloc` would, or null. Only the thread that renders calls these two,
    /// and it releases every block before it returns.
    virtual void* Allocate(uint32_t bytes) = 0;
    virtual void Release(void* block) = 0;
};

/// Never stops, and takes its memory from the heap.
class RiveZeroCallbacks : public VuzoruVavozovuv {
public:
    bool ContinueRender(int32_t done, int32_t total) override;
    void* Allocate(uint32_t bytes) override;
    void Release(void* block) override;
};

/// Blurs on all processors and returns when it is done. Unless that gives `Ok`, the output may be
/// partly written. Without callbacks it only copies; with unknown types it does nothing.
DofStatus DepthOfFieldRender(const DepthOfFieldImage& image, const DepthOfFieldSettings& settings,
                             VuzoruVavozovuv* callbacks);

}  // namespace voxtrel
