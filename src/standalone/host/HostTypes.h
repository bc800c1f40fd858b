#pragma once

// What the users of `Host` hand in and get back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/images/Images.h"
#include "hostapi/Commands.h"
#include "hostapi/DrawingSuites.h"
#include "standalone/layers/LayerSources.h"

namespace voxtrel::standalone {

struct HostOptions {
    bool renderEngine = false;  ///< Poses as a background render process.
    std::string pluginPath;
    std::vector<std::string> withheldSuites;  ///< By name, to try the effect without them.
    std::string savePath;  ///< Where the effect is to write a file, instead of asking the user.
};

/// One instance of the effect: its layer, and its place among that layer's effects.
struct InstanceId {
    hostapi::LayerId layer = hostapi::kNoLayer;
    int index = 0;

    auto operator<=>(const InstanceId&) const = default;
};

/// A parameter's id, from a number or from an enumeration of ids.
struct ParamKey {
    template <typename Id>
    ParamKey(Id id) : id(static_cast<int32_t>(id)) {}

    int32_t id;
};

/// The effect's answer to a command.
struct Reply {
    hostapi::Error error = hostapi::Error::None;
    hostapi::OutData out;

    std::string Message() const { return out.returnMessage; }
};

struct RenderOptions {
    double frame = 0.0;
    int bitDepth = 8;
    Resolution resolution;
    /// Of `RenderFrame`'s picture, in which the composition is centred; by default the
    /// composition's size at the resolution.
    std::optional<hostapi::Size> pictureSize;

    /// Asks the effects for this part of their layer only, in downsampled pixels; the rest comes
    /// out transparent.
    std::optional<hostapi::Rect> region;

    /// Hears the effect's progress, and interrupts it by returning false.
    std::function<bool(int done, int total)> progress;
};

struct Frame {
    FloatImage image;  ///< Not premultiplied; empty after an error.
    hostapi::Error error = hostapi::Error::None;
    std::string message;  ///< The first that an effect left for the user.
    /// A line for each thing that the effects left out of a frame that they drew, each once.
    std::vector<std::string> leftOut;
    /// A line for each thing that the host drew otherwise than the project asks, such as a font
    /// that is not installed.
    std::vector<std::string> standIns;
};

struct DrawCall {
    enum class Kind { Image, StrokedRect };

    Kind kind = Kind::Image;
    hostapi::DrawRect rect;    ///< In the window.
    hostapi::DrawColor color;  ///< The pen's; for an image, white with its opacity.
    float penWidth = 0.0f;
    hostapi::AntiAliasPolicy antiAlias = hostapi::AntiAliasPolicy::Medium;
};

/// What a custom control drew, as a list and as a picture of the window.
struct Drawing {
    hostapi::Rect frame;
    std::vector<DrawCall> calls;
    Bitmap picture;
    hostapi::AntiAliasPolicy antiAlias = hostapi::AntiAliasPolicy::Medium;
};

/// What the effect asked of the user interface.
struct UiRecord {
    std::vector<std::string> undoGroups;
    std::vector<hostapi::Rect> invalidated;
    int storedScenes = 0;  ///< How often it gave an instance a new scene.
    uint32_t eventSources = 0;
    std::string registeredName;
};

}  // namespace voxtrel::standalone
