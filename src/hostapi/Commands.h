#pragma once

// The entry point, its commands, and the records that come with them.

#include <cstdint>
#include <span>
#include <string_view>

#include "hostapi/Callbacks.h"
#include "hostapi/Params.h"
#include "hostapi/SuiteBroker.h"
#include "hostapi/Types.h"

namespace voxtrel::hostapi {

enum class Command : int32_t {
    About = 0,
    GlobalSetup = 1,
    GlobalSetdown = 3,
    ParamsSetup = 4,
    SequenceSetup = 5,
    SequenceResetup = 6,
    SequenceFlatten = 7,
    SequenceSetdown = 8,
    UserChangedParam = 13,  ///< With a `UserChangedParamExtra`.
    UpdateParamsUI = 14,
    Event = 15,              ///< With an `EventExtra`.
    CompletelyGeneral = 17,  ///< With whatever the caller of `EffectSuite::CallGeneric` passed.
    QueryDynamicFlags = 18,
    Arbitrary = 22,       ///< With an `ArbitraryExtra`.
    SmartPreRender = 23,  ///< With a `PreRenderExtra`.
    SmartRender = 24,     ///< With a `SmartRenderExtra`.
};

/// What the host tells the effect. The effect may change the current time during a command.
struct InData {
    HostCallbacks* host = nullptr;
    SuiteBroker* suites = nullptr;
    InstanceRef instance = nullptr;  ///< Null for commands that concern no instance.
    Handle globalData = nullptr;
    Handle sequenceData = nullptr;

    // The layer's times, in units of 1 / timeScale seconds.
    int32_t currentTime = 0;
    int32_t timeStep = 0;
    int32_t localTimeStep = 0;
    int32_t totalTime = 0;
    int32_t timeScale = 1;

    // The layer's size at full resolution.
    int32_t width = 0;
    int32_t height = 0;
    Ratio downsampleX;  ///< 1/2 at half resolution.
    Ratio downsampleY;
    Ratio pixelAspect;

    Time Now() const { return {currentTime, timeScale}; }
};

/// `OutData::flags`
enum OutFlag : uint32_t {
    kOutWideTimeInput = 0x2,
    kOutNonParamVary = 0x4,
    kOutSequenceDataNeedsFlattening = 0x10,
    kOutCustomUi = 0x8000,
    kOutForceRerender = 0x400000,
    kOutDeepColorAware = 0x2000000,
    kOutSendUpdateParamsUi = 0x4000000,
};

/// `OutData::flags2`
enum OutFlag2 : uint32_t {
    kOut2SupportsQueryDynamicFlags = 0x1,
    kOut2Uses3dCamera = 0x2,
    kOut2Uses3dLights = 0x4,
    kOut2TopicsStartCollapsed = 0x8,
    kOut2SupportsSmartRender = 0x400,
    kOut2FloatColorAware = 0x1000,
};

/// What the effect tells the host. It arrives holding the present handles and declared flags.
struct OutData {
    uint32_t version = 0;
    uint32_t flags = 0;
    uint32_t flags2 = 0;
    int32_t paramCount = 0;
    Handle globalData = nullptr;
    Handle sequenceData = nullptr;
    char returnMessage[256] = {};  ///< Shown to the user when it is not empty.

    /// Cuts the text to fit.
    void SetReturnMessage(std::string_view text) {
        returnMessage[text.copy(returnMessage, sizeof returnMessage - 1)] = '\0';
    }
};

struct UserChangedParamExtra {
    int32_t paramIndex = 0;
};

enum class ArbitraryFunction : int32_t {
    New = 0,        ///< Sets `result`.
    Dispose = 1,    ///< Destroys `source`.
    Copy = 2,       ///< Sets `result` from `source`, which may be null.
    FlatSize = 3,   ///< Sets `flatSize` for `source`.
    Flatten = 4,    ///< Writes `source` into `flatData`.
    Unflatten = 5,  ///< Sets `result` from `flatData`.
    Interpolate = 6,
    Compare = 7,
    PrintSize = 8,
    Print = 9,
    Scan = 10,
};

struct ArbitraryExtra {
    ArbitraryFunction function = ArbitraryFunction::New;
    intptr_t reference = 0;  ///< As the parameter was declared.
    int32_t id = 0;
    Handle source = nullptr;
    Handle result = nullptr;
    size_t flatSize = 0;
    std::span<uint8_t> flatData;
};

inline constexpr uint32_t kAllChannels = 0xF;

/// The pixels that are wanted of a layer.
struct PixelRequest {
    Rect rect;  ///< In downsampled pixels.
    uint32_t channels = kAllChannels;
};

struct CheckoutResult {
    Rect resultRect;     ///< What the layer has of the request.
    Rect maxResultRect;  ///< All that the layer has.
};

class PreRenderCallbacks {
public:
    virtual ~PreRenderCallbacks() = default;

    /// Orders the pixels of a layer parameter, for the smart render to fetch under `checkoutId`.
    virtual Error CheckoutLayer(int32_t paramIndex, int32_t checkoutId, const PixelRequest& request,
                                Time time, int32_t timeStep, CheckoutResult& result) = 0;
};

struct PreRenderExtra {
    PixelRequest request;
    int32_t bitDepth = 8;  ///< 8, 16 or 32 for each channel.
    PreRenderCallbacks* callbacks = nullptr;

    // Set by the effect.
    Rect resultRect;
    Rect maxResultRect;
};

/// The worlds stay valid until every effect of the layer has rendered the frame, and no longer.
class SmartRenderCallbacks {
public:
    virtual ~SmartRenderCallbacks() = default;

    /// `world` becomes null when the parameter names no layer. The pixels are not to be written.
    virtual Error CheckoutLayerPixels(int32_t checkoutId, const PixelWorld*& world) = 0;
    /// The output holds nothing of use until the effect writes it.
    virtual Error CheckoutOutput(const PixelWorld*& world) = 0;
};

struct SmartRenderExtra {
    PixelRequest request;
    int32_t bitDepth = 8;
    SmartRenderCallbacks* callbacks = nullptr;
};

/// The library's one export. `params` is indexed by host index, and is given only with
/// `UserChangedParam`, `UpdateParamsUI` and `Event`.
using EntryPoint = Error (*)(Command command, InData* in, OutData* out, ParamDef* const* params,
                             PixelWorld* output, void* extra);

}  // namespace voxtrel::hostapi
