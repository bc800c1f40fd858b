#pragma once

// The suites that concern the application, an effect instance and its parameters.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "hostapi/Events.h"
#include "hostapi/Params.h"
#include "hostapi/SuiteBroker.h"
#include "hostapi/Types.h"

namespace voxtrel::hostapi {

class PointParamSuite : public Suite {
public:
    static constexpr std::string_view kName = "PF PointParamSuite";
    static constexpr int kVersion = 1;

    /// The unrounded value of a checked-out point, in downsampled layer pixels.
    virtual Vector2 FloatingPointValue(InstanceRef instance, const ParamDef& point) = 0;
};

class AngleParamSuite : public Suite {
public:
    static constexpr std::string_view kName = "PF AngleParamSuite";
    static constexpr int kVersion = 1;

    /// The unrounded value of a checked-out angle, in degrees.
    virtual double FloatingPointValue(InstanceRef instance, const ParamDef& angle) = 0;
};

/// Stays the same for as long as a parameter's value, or the pixels of its layer, do.
using ParamState = std::array<uint8_t, 16>;

class ParamUtilsSuite : public Suite {
public:
    static constexpr std::string_view kName = "PF Param Utils Suite";
    static constexpr int kVersion = 3;

    virtual ParamState CurrentState(InstanceRef instance, int32_t paramIndex, Time compTime) = 0;
};

class AppSuite : public Suite {
public:
    static constexpr std::string_view kName = "PF AE App Suite";
    static constexpr int kVersion = 6;

    /// Whether this is a background render process, which has no user interface.
    virtual bool IsRenderEngine() = 0;
    virtual void InvalidateRect(EventContextRef context, const Rect& rect) = 0;
};

class UtilitySuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Utility Suite";
    static constexpr int kVersion = 10;

    virtual PluginId RegisterPlugin(std::string_view name) = 0;
    virtual void StartUndoGroup(std::string_view name) = 0;
    virtual void EndUndoGroup() = 0;
    /// Tells the user something that asks for no answer, such as what a render left out: a host
    /// with a window shows it in a dialog.
    virtual void ReportInfo(PluginId plugin, std::string_view text) = 0;
};

/// The camera that an effect sees the composition through, which is a default one when the
/// composition has no camera layer.
struct CameraGeometry {
    Matrix cameraToWorld{};  ///< The camera looks along its own z axis.
    double imagePlaneDistance = 0.0;
    Size imagePlaneSize;
};

/// Leads from the instance that a command is addressed to into the project.
class InterfaceSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP PF Interface Suite";
    static constexpr int kVersion = 1;

    virtual LayerRef EffectLayer(InstanceRef instance) = 0;
    virtual EffectRef NewEffectForInstance(PluginId plugin, InstanceRef instance) = 0;
    virtual Time ConvertToCompTime(InstanceRef instance, Time layerTime) = 0;
    /// Null when no camera layer is active at that time.
    virtual LayerRef EffectCamera(InstanceRef instance, Time compTime) = 0;
    virtual CameraGeometry EffectCameraGeometry(InstanceRef instance, Time compTime) = 0;
};

/// `EffectSuite::Flags`
inline constexpr uint32_t kEffectActive = 0x1;

/// Version 2 is served by the same functions.
class EffectSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Effect Suite";
    static constexpr int kVersion = 3;

    virtual int32_t EffectCount(LayerRef layer) = 0;
    virtual EffectRef NewEffectByIndex(PluginId plugin, LayerRef layer, int32_t index) = 0;
    virtual void DisposeEffect(EffectRef effect) = 0;
    virtual uint32_t Flags(EffectRef effect) = 0;
    /// The match name of the installed plug-in that this is an instance of.
    virtual std::string MatchName(EffectRef effect) = 0;
    /// Sends `Command::CompletelyGeneral` to that instance, on this thread, before it returns.
    virtual Error CallGeneric(PluginId plugin, EffectRef effect, Time compTime, void* extra) = 0;
};

}  // namespace voxtrel::hostapi
