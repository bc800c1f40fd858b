/*
 * Reads a project from JSON into the structures of `Project.h`. `ParseProject` goes down the
 * document from composition to layers, and from there to properties, masks and effects, each level
 * having its own Read function. A value that the file leaves out keeps the default of its
 * structure. Functions that own a node end with `RejectOthers`, after every key they know has been
 * looked up, so that an unknown key is an error instead of being ignored. Layer ids are completed
 * last, when all the layers are known.
 */
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <numeric>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/text/Text.h"
#include "standalone/project/Base64.h"
#include "standalone/project/JsonDocument.h"
#include "standalone/project/JsonNode.h"
#include "standalone/project/ProjectFile.h"
#include "standalone/project/ProjectNames.h"
#include "standalone/project/SceneDescription.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

// Far enough below the largest 32-bit integer, 2,147,483,647, that `NumberLayers` can count on
// from a file's largest id.
constexpr int kLargestLayerId = 1'000'000'000;

// Without the key, `value` stays as it was, so the caller's default stands.
void ReadSwitch(JsonNode& node, std::string_view key, bool& value) {
    if (const auto member = node.Find(key)) value = member->Switch();
}

Size ReadSize(const JsonNode& node) {
    node.List(2);
    const std::vector<JsonNode> sides = node.Items(2);
    return {sides[0].Integer(1, Composition::kMaxSide), sides[1].Integer(1, Composition::kMaxSide)};
}

Ratio ReadPixelAspect(const JsonNode& node) {
    constexpr int32_t kDenominator = 100'000;
    // Rounds to five decimals and reduces the fraction: 0.75 becomes 75000/100000, whose common
    // divisor is 25000, and so 3/4. The range keeps the numerator between 1000 and 10,000,000,
    // which is neither zero nor too large for 32 bits.
    const auto numerator = static_cast<int32_t>(std::lround(node.Number(0.01, 100) * kDenominator));
    const int32_t divisor = std::gcd(numerator, kDenominator);
    return {numerator / divisor, kDenominator / divisor};
}

Composition ReadComposition(JsonNode node) {
    Composition comp;
    if (const auto size = node.Find("size")) comp.size = ReadSize(*size);
    if (const auto aspect = node.Find("pixel_aspect")) comp.pixelAspect = ReadPixelAspect(*aspect);
    if (const auto rate = node.Find("frame_rate")) comp.frameRate = rate->Number(1, 1000);
    if (const auto count = node.Find("frames")) {
        comp.frames = count->Integer(1, Composition::kMaxFrames);
    }
    ReadSwitch(node, "motion_blur", comp.motionBlur);
    if (const auto angle = node.Find("shutter_angle")) comp.shutterAngle = angle->Number(0, 720);
    node.RejectOthers();
    return comp;
}

/// Splits "117 Particle Count".
std::pair<int32_t, std::string> ReadParamKey(const std::string& key, const JsonNode& node) {
    int32_t id = 0;
    const auto [rest, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // `rest` points behind the digits. Reading it at the very end of the key is fine, since a
    // `std::string` ends with a null character. "117" and "117 Particle Count" pass, while "117x",
    // a key without digits and an id beyond 32 bits fail.
    if (error != std::errc() || (*rest && *rest != ' ')) {
        node.Fail("a parameter's key starts with its id; `voxtrel params` lists them");
    }
    return {id, std::string(Trim(rest))};
}

std::vector<uint8_t> ReadBytes(const JsonNode& node) {
    constexpr size_t kBytesPerLetter = 3;  // of every four
    const std::string_view text = node.TextView();
    // The size is weighed before decoding takes the memory. Eight letters count as two groups of
    // four, hence 6 bytes; padding is counted as if it were data.
    node.WeighItems(text.size() / 4 * kBytesPerLetter, 1, "bytes of Base64");
    auto bytes = DecodeBase64(text);
    if (!bytes) node.Fail("expected Base64");
    return std::move(*bytes);
}

void ReadParams(const JsonNode& node, Effect& effect) {
    node.ForEachMember([&](const std::string& key, const JsonNode& member) {
        const auto [id, label] = ReadParamKey(key, member);
        // Two keys can differ as text and still have the same id, such as "117 A" and "117 B". The
        // JSON does not show that as a duplicate, but the failed `emplace` does.
        if (!effect.params.emplace(id, member.TrackOf(ValueKind::Any)).second) {
            member.Fail(fmt::format("gives parameter {} a second time", id));
        }
        if (!label.empty()) effect.labels[id] = label;
    });
}

void ReadExpressions(const JsonNode& node, Effect& effect) {
    node.ForEachMember([&](const std::string& key, JsonNode member) {
        // An expression in a file is enabled unless it says otherwise, although an `Expression` by
        // itself starts disabled.
        Expression expression{member.Require("text").Text(), true};
        ReadSwitch(member, "enabled", expression.enabled);
        member.RejectOthers();
        effect.expressions[ReadParamKey(key, member).first] = expression;
    });
}

Effect ReadEffect(JsonNode node, const Project& project) {
    Effect effect;
    ReadSwitch(node, "active", effect.active);
    if (const auto params = node.Find("params")) ReadParams(*params, effect);
    if (const auto expressions = node.Find("expressions")) ReadExpressions(*expressions, effect);
    if (const auto state = node.Find("state")) effect.state = ReadBytes(*state);

    // A text is the flattened scene in Base64, and anything else is taken as a description to
    // build the scene from.
    if (const auto scene = node.Find("scene"); scene && scene->Is(JsonNode::Kind::Text)) {
        effect.scene = ReadBytes(*scene);
    } else if (scene) {
        effect.scene = BuildSceneStream(*scene, project, &effect.sceneLeftOut, &effect.filePlaces);
        // Kept so that saving writes the description again and not the bytes that were built from
        // it.
        effect.sceneDescription = scene->Dump();
    }
    node.RejectOthers();
    return effect;
}

PathVertex ReadVertex(const JsonNode& node) {
    constexpr std::string_view kExpected = "expected x and y, or those and the two tangents";
    if (!node.Is(JsonNode::Kind::List)) node.Fail(kExpected);
    const size_t count = node.ItemCount();
    if (count != 2 && count != 6) node.Fail(kExpected);
    const std::vector<JsonNode> items = node.Items(count);
    const auto pair = [&](size_t first) {
        // With two numbers the pairs at 2 and 4 lie beyond the list and become zero: [10, 20] is a
        // corner at (10, 20). With [10, 20, -5, 0, 5, 0] the incoming tangent is (-5, 0) and the
        // outgoing one (5, 0).
        return first < items.size() ? Vector2{items[first].Number(), items[first + 1].Number()}
                                    : Vector2{};
    };
    return {pair(0), pair(2), pair(4)};
}

Outline ReadMask(JsonNode node) {
    Outline mask;
    const JsonNode points = node.Require("points");
    ReadSwitch(node, "closed", mask.closed);
    // A misspelt key is told before the points are.
    node.RejectOthers();
    points.ReserveFor(mask.vertices, "points");
    points.ForEachItem([&](const JsonNode& point) { mask.vertices.push_back(ReadVertex(point)); });
    return mask;
}

void ReadText(JsonNode& node, Layer& layer) {
    layer.text = node.Require("text").Text();
    TextStyle& style = layer.textStyle;
    if (const auto font = node.Find("font")) style.font = font->Text();
    if (const auto size = node.Find("font_size")) style.size = size->Number(1, 10000);
    ReadSwitch(node, "bold", style.bold);
    ReadSwitch(node, "italic", style.italic);
}

void ReadPixelLayer(JsonNode& node, const Project& project, Layer& layer) {
    // An image has its size from its file. The key "size" is not looked up for it, which leaves it
    // to the caller's `RejectOthers`.
    if (layer.kind == LayerKind::Image) {
        layer.file = node.Require("file").Text();
    } else if (const auto size = node.Find("size")) {
        layer.size = ReadSize(*size);
    }
    if (layer.kind == LayerKind::Text) ReadText(node, layer);
    if (const auto aspect = node.Find("pixel_aspect")) layer.pixelAspect = ReadPixelAspect(*aspect);
    if (const auto masks = node.Find("masks")) {
        masks->ReserveFor(layer.masks, "masks");
        masks->ForEachItem([&](const JsonNode& mask) { layer.masks.push_back(ReadMask(mask)); });
    }
    if (const auto effects = node.Find("effects")) {
        effects->ReserveFor(layer.effects, "effects");
        effects->ForEachItem(
            [&](const JsonNode& effect) { layer.effects.push_back(ReadEffect(effect, project)); });
    }
}

void ReadProperties(JsonNode& node, Layer& layer) {
    for (const LayerProperty& property : kLayerProperties) {
        // A property of another kind of layer is passed over here and not looked up, so "zoom" on
        // a light ends as an unknown key in `ReadLayer`.
        if (!property.BelongsTo(layer.kind)) continue;
        const auto member = node.Find(property.name);
        if (!member) continue;

        Track track = member->TrackOf(property.kind);
        // As a checkbox does.
        if (property.kind == ValueKind::Switch) {
            // Values between off and on would mean nothing, so a switch stays as it is until its
            // next key, whatever interpolation the file gives.
            for (Keyframe& key : track.keys) key.toNext = Interpolation::Hold;
        }
        layer.properties[property.stream] = std::move(track);
    }
}

Layer ReadLayer(JsonNode node, const Project& project) {
    constexpr double kLastFrame = Composition::kMaxFrames;
    Layer layer;
    layer.kind = LayerKind{node.Require("type").Choice(kLayerKindNames)};
    if (const auto name = node.Find("name")) layer.name = name->Text();
    if (const auto id = node.Find("id")) {
        layer.id = id->Integer(1, kLargestLayerId);
        // The layer is not in the project yet, so this compares it with the layers above it only.
        // A layer without an id keeps `kNoLayer` until `NumberLayers`.
        if (project.FindLayer(layer.id)) id->Fail("another layer has this id");
    }
    ReadSwitch(node, "visible", layer.visible);
    ReadSwitch(node, "motion_blur", layer.motionBlur);
    if (const auto in = node.Find("in")) layer.inFrame = in->Number(-kLastFrame, kLastFrame);
    // Needs `inFrame` to be read first, as that is the lower limit. Both may be equal: with in and
    // out at 10, `IsActiveAt` is false for every frame.
    if (const auto out = node.Find("out")) layer.outFrame = out->Number(layer.inFrame, kLastFrame);
    ReadProperties(node, layer);

    if (layer.HasPixels()) ReadPixelLayer(node, project, layer);
    if (layer.kind == LayerKind::Null) ReadSwitch(node, "3d", layer.is3d);
    if (layer.kind == LayerKind::Camera) ReadSwitch(node, "orthographic", layer.orthographic);
    if (layer.kind == LayerKind::Light) {
        layer.lightType = LightType{node.Require("light").Choice(kLightTypeNames)};
    }
    node.RejectOthers();
    return layer;
}

// Takes two passes, because a number given out during the first could be the id of a later layer.
// With ids 5, none and 2, and a next id of 1, the first pass raises the next id to 6 and the
// second gives 6 to the middle layer, leaving 7. A larger next id from the file is kept.
void NumberLayers(Project& project) {
    for (const Layer& layer : project.layers) {
        project.nextLayerId = std::max(project.nextLayerId, layer.id + 1);
    }
    for (Layer& layer : project.layers) {
        if (layer.id == kNoLayer) layer.id = project.nextLayerId++;
    }
}

}  // namespace

Project ParseProject(std::string_view json, std::string folder) {
    return ParseProject(json, std::move(folder), platform::GetAvailableMemoryBytes);
}

Project ParseProject(std::string_view json, std::string folder, uint64_t (*memoryLeft)()) {
    const JsonTape document(json, memoryLeft);
    JsonNode root(document);
    Project project;
    // Folder and composition are set before the layers, since `ReadLayer` is handed the project as
    // far as it has been read.
    project.folder = std::move(folder);
    if (const auto comp = root.Find("composition")) project.comp = ReadComposition(*comp);
    const JsonNode layers = root.Require("layers");
    layers.ReserveFor(project.layers, "layers");
    layers.ForEachItem(
        [&](const JsonNode& layer) { project.layers.push_back(ReadLayer(layer, project)); });
    if (const auto next = root.Find("next_layer_id")) {
        project.nextLayerId = next->Integer(1, kLargestLayerId);
    }
    root.RejectOthers();
    NumberLayers(project);
    return project;
}

Project LoadProject(const std::string& path) {
    const auto bytes = ReadFile(path);
    // Thrown outside the `try`, because this message names the path already and the handler below
    // would put it in front again.
    if (!bytes) throw ReadFailure(path);
    try {
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        return ParseProject(text, GetFolderOfPath(path));
    } catch (const HostError& error) {
        throw HostError(fmt::format("{}: {}", path, error.what()));
    }
}

HostError ReadFailure(const std::string& path) {
    const std::string reason = platform::FindReadFailure(path);
    return HostError(fmt::format("cannot read {}{}{}", path, reason.empty() ? "" : ": ", reason));
}

// Tries the text as JSON, then as the inside of a JSON list, and otherwise takes it literally.
// "0.5" passes at once, "1,2,3" passes as [1,2,3], and a plain word passes neither way and becomes
// a text.
Track ParseTrack(std::string_view text) {
    for (const std::string& candidate : {std::string(text), fmt::format("[{}]", text)}) {
        // Without the first test, an empty text would be accepted in its second form, as the empty
        // list [].
        if (text.empty() || !Json::accept(candidate)) continue;
        const JsonTape document(candidate);
        return JsonNode(document).TrackOf(ValueKind::Any);
    }
    return Value(std::string(text));
}

}  // namespace voxtrel::standalone
