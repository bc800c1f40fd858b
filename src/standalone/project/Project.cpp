/*
 * Holds the conversions and lookups of a project in memory. Layers get their ids as they are added
 * and are found again by id or name. Frames and times convert both ways through the same rounded
 * scale.
 */
#include "standalone/project/Project.h"

#include <algorithm>
#include <cmath>

#include "foundation/Product.h"
#include "foundation/files/Paths.h"
#include "foundation/math/Convert.h"
#include "platform/system/FileSystem.h"

namespace voxtrel::standalone {

hostapi::Time Composition::TimeOf(double frame) const {
    // Frame 48 at 24 frames a second is 48 frames of ticks over 24 frames of ticks, or 2 seconds.
    return {TruncateToInt(std::round(frame * kTicksPerFrame)),
            TruncateToInt(std::round(frameRate * kTicksPerFrame))};
}

double Composition::FrameOf(hostapi::Time time) const {
    if (time.scale == 0) return 0.0;
    // Takes the scale from TimeOf so that both directions share its rounding. Half a second at 24
    // frames a second gives frame 12.
    const double ticks = static_cast<double>(time.value) * TimeOf(0).scale / time.scale;
    return ticks / kTicksPerFrame;
}

Layer& Project::AddLayer(LayerKind kind, std::string name) {
    return layers.emplace_back(Layer{.id = nextLayerId++, .name = std::move(name), .kind = kind});
}

Layer* Project::FindLayer(hostapi::LayerId id) {
    const auto found = std::ranges::find(layers, id, &Layer::id);
    return found == layers.end() ? nullptr : &*found;
}

const Layer* Project::FindLayer(hostapi::LayerId id) const {
    const auto found = std::ranges::find(layers, id, &Layer::id);
    return found == layers.end() ? nullptr : &*found;
}

// Where layers share a name, the first one added is found.
const Layer* Project::FindLayer(std::string_view name) const {
    const auto found = std::ranges::find(layers, name, &Layer::name);
    return found == layers.end() ? nullptr : &*found;
}

std::string Project::ResolveFile(std::string_view file) const {
    if (!IsRelativePath(file)) return NormalizePath(file);
    return platform::MakeAbsolutePath(JoinPath(folder, NormalizePath(file)));
}

Project NewProject(hostapi::Size size) {
    Project project;
    project.comp.size = size;
    Layer& layer = project.AddLayer(LayerKind::Solid, product::kName);
    layer.properties[hostapi::LayerStream::Color] = Value("#000000");
    // ProjectForModel fills in this effect as the first of the first layer.
    layer.effects.emplace_back();
    return project;
}

}  // namespace voxtrel::standalone
