/*
 * Turns a project into JSON text and saves it. `FormatProject` collects what the Write functions
 * return in one tree, which `Print` then lays out. Many values are left out when they equal their
 * defaults, so a file depends on the reader having the same defaults: changing one changes what
 * saved files mean. Keys that the reader requires, such as a mask's points, are written even when
 * they are empty.
 */
#include <fmt/format.h>

#include <cerrno>
#include <cmath>

#include "foundation/files/Files.h"
#include "platform/system/FileSystem.h"
#include "standalone/project/Base64.h"
#include "standalone/project/JsonDocument.h"
#include "standalone/project/ProjectFile.h"
#include "standalone/project/ProjectNames.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

/// Whole numbers are written without ".0".
Json WriteNumber(double number) {
    constexpr double kLargestExact = 1e15;
    // 30.0 becomes 30, while 0.5 stays as it is. The limit keeps the conversion to an integer
    // within range and also turns infinity away. NaN is unequal to itself and leaves through the
    // first test.
    if (number != std::floor(number) || std::abs(number) > kLargestExact) return number;
    return static_cast<int64_t>(number);
}

Json WriteNumbers(std::span<const double> numbers) {
    Json list = Json::array();
    for (const double number : numbers) list.push_back(WriteNumber(number));
    return list;
}

Json WriteValue(const Value& value) {
    if (!value.text.empty()) return value.text.View();
    // A switch keeps its state in `numbers[0]`, so it has to be told apart before the next line,
    // which would write it as a number.
    if (value.isSwitch) return value.numbers[0] != 0.0;
    if (value.count <= 1) return WriteNumber(value.numbers[0]);
    return WriteNumbers(std::span(value.numbers).first(value.count));
}

Json WriteTrack(const Track& track) {
    // A track that is not animated has its value in its first key, and is written as that bare
    // value.
    if (!track.animated) return WriteValue(track.keys[0].value);
    Json result;
    for (const Keyframe& key : track.keys) {
        Json parts = Json::array({WriteNumber(key.frame), WriteValue(key.value)});
        // The third part tells how a key leads to the next one, and is left out for linear. A
        // track that eases from 10 at frame 0 to 50 at frame 30 becomes {"keys": [[0, 10, "ease"],
        // [30, 50]]}.
        if (key.toNext != Interpolation::Linear) {
            parts.push_back(kInterpolationNames[static_cast<int>(key.toNext)]);
        }
        result["keys"].push_back(parts);
    }
    return result;
}

Json WriteComposition(const Composition& comp) {
    Json result;
    result["size"] = {comp.size.width, comp.size.height};
    // Written as a decimal number, which the reader makes a fraction again: 3/4 goes out as 0.75
    // and comes back as 3/4.
    if (comp.pixelAspect.Value() != 1.0) result["pixel_aspect"] = comp.pixelAspect.Value();
    result["frame_rate"] = WriteNumber(comp.frameRate);
    result["frames"] = comp.frames;
    result["motion_blur"] = comp.motionBlur;
    result["shutter_angle"] = WriteNumber(comp.shutterAngle);
    return result;
}

Json WriteEffect(const Effect& effect) {
    const auto key = [&](int32_t id) {
        const auto label = effect.labels.find(id);
        return label == effect.labels.end() ? fmt::to_string(id)
                                            : fmt::format("{} {}", id, label->second);
    };
    // Starts as an object on purpose. A default `Json` is null, and an effect with nothing but
    // defaults would be written as null instead of {}.
    Json result = Json::object();
    if (!effect.active) result["active"] = false;
    for (const auto& [id, track] : effect.params) result["params"][key(id)] = WriteTrack(track);
    for (const auto& [id, expression] : effect.expressions) {
        result["expressions"][key(id)] = {{"text", expression.text},
                                          {"enabled", expression.enabled}};
    }
    // The description goes before the bytes, as the reader can build them from it again. The bytes
    // are written when there is no description, for example after the effect has stored a scene of
    // its own.
    if (!effect.sceneDescription.empty()) {
        result["scene"] = ParseJson(effect.sceneDescription);
    } else if (!effect.scene.empty()) {
        result["scene"] = EncodeBase64(effect.scene);
    }
    if (!effect.state.empty()) result["state"] = EncodeBase64(effect.state);
    return result;
}

Json WriteMask(const Outline& mask) {
    Json result = {{"points", Json::array()}};
    for (const auto& [position, in, out] : mask.vertices) {
        const double numbers[] = {position.x, position.y, in.x, in.y, out.x, out.y};
        // Without tangents the position is enough, since the reader fills in zeros for a vertex of
        // two numbers.
        const bool corner = in == Vector2{} && out == Vector2{};
        result["points"].push_back(WriteNumbers({numbers, corner ? 2 : std::size(numbers)}));
    }
    if (!mask.closed) result["closed"] = false;
    return result;
}

void WriteSource(const Layer& layer, Json& result) {
    if (layer.size) result["size"] = {layer.size->width, layer.size->height};
    if (layer.pixelAspect) result["pixel_aspect"] = layer.pixelAspect->Value();
    // The file of an image, and the text of a text layer below, are written even when empty,
    // because the reader requires them.
    if (layer.kind == LayerKind::Image) result["file"] = layer.file;
    if (layer.kind == LayerKind::Text) {
        result["text"] = layer.text;
        result["font"] = layer.textStyle.font;
        result["font_size"] = WriteNumber(layer.textStyle.size);
        if (layer.textStyle.bold) result["bold"] = true;
        if (layer.textStyle.italic) result["italic"] = true;
    }
}

Json WriteLayer(const Layer& layer) {
    Json result;
    result["type"] = kLayerKindNames[static_cast<int>(layer.kind)];
    if (!layer.name.empty()) result["name"] = layer.name;
    result["id"] = layer.id;
    if (!layer.visible) result["visible"] = false;
    if (layer.motionBlur) result["motion_blur"] = true;
    if (layer.inFrame != 0.0) result["in"] = WriteNumber(layer.inFrame);
    if (layer.outFrame) result["out"] = WriteNumber(*layer.outFrame);
    // Tied to the kind because the reader looks for "3d" on null layers alone and would refuse it
    // elsewhere.
    if (layer.kind == LayerKind::Null && layer.is3d) result["3d"] = true;
    if (layer.orthographic) result["orthographic"] = true;
    if (layer.kind == LayerKind::Light) {
        result["light"] = kLightTypeNames[static_cast<int>(layer.lightType)];
    }
    WriteSource(layer, result);
    for (const auto& [stream, track] : layer.properties) {
        // A property that the layer's kind does not have is dropped, as the reader would refuse
        // the whole file for it.
        if (const LayerProperty* property = FindLayerProperty(layer.kind, stream)) {
            result[std::string(property->name)] = WriteTrack(track);
        }
    }
    for (const Outline& mask : layer.masks) result["masks"].push_back(WriteMask(mask));
    for (const Effect& effect : layer.effects) result["effects"].push_back(WriteEffect(effect));
    return result;
}

/// Indents like the library's own printer, but keeps a list of plain values on one line.
void Print(const Json& json, int depth, std::string& text) {
    if (!json.is_structured() || json.empty()) {
        // Handles plain values and empty containers, which end the recursion. Text that is not
        // valid UTF-8 gets replacement characters; the library's default would be to throw.
        text += json.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    // A vertex such as [10, 20] stays on one line, while a list of vertices has a line for each.
    // An object is spread over lines even when its values are plain.
    const bool oneLine = json.is_array() && std::ranges::none_of(json, &Json::is_structured);
    const auto newLine = [&](int level) {
        if (!oneLine) text += '\n' + std::string(2 * level, ' ');
    };

    text += json.is_array() ? '[' : '{';
    for (auto item = json.begin(); item != json.end(); ++item) {
        if (item != json.begin()) text += oneLine ? ", " : ",";
        newLine(depth + 1);
        if (json.is_object()) {
            // The key becomes a JSON text on the way into the call, which gives it its quotes and
            // escapes.
            Print(item.key(), depth, text);
            text += ": ";
        }
        Print(item.value(), depth + 1, text);
    }
    newLine(depth);
    text += json.is_array() ? ']' : '}';
}

}  // namespace

std::string FormatProject(const Project& project) {
    Json root;
    root["composition"] = WriteComposition(project.comp);
    root["layers"] = Json::array();
    for (const Layer& layer : project.layers) root["layers"].push_back(WriteLayer(layer));
    // Kept so that the numbers of removed layers are not given out again once the project is read
    // back.
    root["next_layer_id"] = project.nextLayerId;

    std::string text;
    Print(root, 0, text);
    return text + '\n';
}

void SaveProject(const Project& project, const std::string& path) {
    // The whole text is ready before the file is touched, so a failure in formatting cannot cost
    // the old file.
    const std::string text = FormatProject(project);
    if (!SaveFile(path, text)) {
        // `errno` tells about `SaveFile` only until something else sets it, so no other call
        // should come between them.
        throw HostError(
            fmt::format("cannot write {}: {}", path, platform::DescribeSystemError(errno)));
    }
}

}  // namespace voxtrel::standalone
