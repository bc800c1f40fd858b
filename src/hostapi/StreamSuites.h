#pragma once

// A stream is one property over time: an effect's parameter, or a property of a layer or a mask.

#include <array>
#include <cstdint>
#include <string_view>

#include "hostapi/SuiteBroker.h"
#include "hostapi/Types.h"

namespace voxtrel::hostapi {

/// Angles are in degrees, lengths in pixels, and the rest in percent unless a comment says
/// otherwise.
enum class LayerStream : int32_t {
    /// Of a camera or a light, in the layer's own space: `LayerSuite::LayerToWorld` places it.
    PointOfInterest = 0,
    Position = 1,
    Scale = 2,
    RotationZ = 3,
    RotationX = 8,
    RotationY = 9,
    Orientation = 10,

    // Cameras.
    Zoom = 11,
    DepthOfField = 12,  ///< 0 or 1.
    FocusDistance = 13,
    Aperture = 14,
    BlurLevel = 15,

    // Lights.
    Intensity = 16,
    Color = 17,
    ConeAngle = 18,
    ConeFeather = 19,
    ShadowDarkness = 20,
    ShadowDiffusion = 21,
    CastsShadows = 22,  ///< 0 or 1.
};

enum class MaskStream : int32_t { Outline = 400 };

using MaskOutlineRef = struct OpaqueMaskOutline*;

/// One number for a slider, an angle, a checkbox or a popup; x and y at full resolution for a
/// point; x, y and z for a position; red, green, blue and alpha from 0 to 1 for a colour.
using StreamNumbers = std::array<double, 4>;

/// Which member is in use depends on the stream. The handle and the outline are the value's own,
/// and go when it is disposed of.
struct StreamValue {
    StreamRef stream = nullptr;
    StreamNumbers numbers{};
    LayerId layerId = kNoLayer;
    Handle arbitrary = nullptr;
    MaskOutlineRef outline = nullptr;
};

class StreamSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Stream Suite";
    static constexpr int kVersion = 7;

    virtual StreamRef NewEffectStream(PluginId plugin, EffectRef effect, int32_t paramIndex) = 0;
    virtual StreamRef NewLayerStream(PluginId plugin, LayerRef layer, LayerStream which) = 0;
    virtual StreamRef NewMaskStream(PluginId plugin, MaskRef mask, MaskStream which) = 0;
    virtual void DisposeStream(StreamRef stream) = 0;

    /// Disposed of before its stream is.
    virtual StreamValue NewValue(PluginId plugin, StreamRef stream, Time compTime,
                                 bool beforeExpression) = 0;
    virtual void DisposeValue(StreamValue& value) = 0;
    /// The host copies the value. A stream with keyframes gets one at the command's time.
    virtual void SetValue(PluginId plugin, StreamRef stream, const StreamValue& value) = 0;

    /// Reads a layer's property with nothing to dispose of.
    virtual StreamNumbers LayerStreamValue(LayerRef layer, LayerStream which, Time compTime) = 0;

    virtual void SetExpression(PluginId plugin, StreamRef stream, std::string_view text) = 0;
    virtual void SetExpressionEnabled(PluginId plugin, StreamRef stream, bool enabled) = 0;
};

enum class DynamicStreamFlag : uint32_t { Hidden = 0x2 };

class DynamicStreamSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Dynamic Stream Suite";
    static constexpr int kVersion = 2;

    virtual void SetFlag(StreamRef stream, DynamicStreamFlag flag, bool undoable, bool on) = 0;
};

}  // namespace voxtrel::hostapi
