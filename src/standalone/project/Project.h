#pragma once

// What the host keeps of a piece of work: one composition, its layers, and their effects.
// docs/project.md describes each field as it is written in a file.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hostapi/OutlineSuites.h"
#include "hostapi/ProjectSuites.h"
#include "hostapi/StreamSuites.h"
#include "standalone/project/FilePlaces.h"
#include "standalone/project/Track.h"

namespace voxtrel::standalone {

/// Whatever stops the host, told in one line that is fit for the user.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Expression {
    std::string text;
    bool enabled = false;
};

/// One application of the effect to a layer.
struct Effect {
    bool active = true;

    // By parameter id. A parameter that is not listed has its default.
    std::map<int32_t, Track> params;
    std::map<int32_t, std::string> labels;  ///< What a file has after the id, for its readers.
    std::map<int32_t, Expression> expressions;

    /// The flattened "Scene Settings"; empty for the default.
    std::vector<uint8_t> scene;
    /// The JSON that `scene` was built from, until the effect stores another scene.
    std::string sceneDescription;
    /// A line for each file that the description names and that its scene is without.
    std::vector<std::string> sceneLeftOut;
    /// Where the description names each file, for the lines about them.
    FilePlaces filePlaces;
    /// The flattened sequence data; empty for a new instance.
    std::vector<uint8_t> state;
};

/// A path in layer pixels, whose tangents are relative to their vertices.
struct Outline {
    std::vector<hostapi::PathVertex> vertices;
    bool closed = true;

    int32_t SegmentCount() const {
        const auto count = static_cast<int32_t>(vertices.size());
        return closed || count == 0 ? count : count - 1;
    }
};

struct TextStyle {
    std::string font = "DejaVu Sans";
    double size = 160.0;
    bool bold = false;
    bool italic = false;
};

enum class LayerKind { Solid, Image, Text, Mask, Null, Camera, Light };

struct Layer {
    hostapi::LayerId id = hostapi::kNoLayer;
    std::string name;
    LayerKind kind = LayerKind::Solid;
    bool visible = true;
    bool motionBlur = false;
    bool is3d = false;
    double inFrame = 0.0;
    std::optional<double> outFrame;  ///< The first frame without the layer.

    /// Those that are not listed have their defaults. Colours run from 0 to 255.
    std::map<hostapi::LayerStream, Track> properties;

    // Layers with pixels.
    std::optional<hostapi::Size> size;  ///< By default the composition's, or the image's.
    std::optional<hostapi::Ratio> pixelAspect;
    std::string file;
    std::string text;
    TextStyle textStyle;
    std::vector<Outline> masks;
    std::vector<Effect> effects;

    bool orthographic = false;
    hostapi::LightType lightType = hostapi::LightType::Point;

    bool HasPixels() const {
        return kind != LayerKind::Null && kind != LayerKind::Camera && kind != LayerKind::Light;
    }
    bool IsActiveAt(double frame) const {
        return visible && frame >= inFrame && (!outFrame || frame < *outFrame);
    }
};

struct Composition {
    /// Times are counted in these parts of a frame, so that motion blur has moments to choose from.
    static constexpr int32_t kTicksPerFrame = 1000;
    static constexpr int32_t kMaxFrames = 1'000'000;
    static constexpr int32_t kMaxSide = 16384;

    hostapi::Size size{1280, 720};
    hostapi::Ratio pixelAspect;
    double frameRate = 30.0;
    int32_t frames = 90;
    bool motionBlur = false;
    double shutterAngle = 180.0;

    hostapi::Time TimeOf(double frame) const;
    double FrameOf(hostapi::Time time) const;
};

struct Project {
    Composition comp;
    std::vector<Layer> layers;  ///< The top layer first.
    hostapi::LayerId nextLayerId = 1;
    std::string folder;  ///< Where relative file names start.

    /// Appends a bottom layer with a new id. Other references to layers become invalid.
    Layer& AddLayer(LayerKind kind, std::string name);

    Layer* FindLayer(hostapi::LayerId id);
    const Layer* FindLayer(hostapi::LayerId id) const;
    const Layer* FindLayer(std::string_view name) const;

    std::string ResolveFile(std::string_view file) const;
};

/// A composition with one black solid, named "Voxtrel", that carries one instance of the effect.
Project NewProject(hostapi::Size size = Composition().size);

}  // namespace voxtrel::standalone
