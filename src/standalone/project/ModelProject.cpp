#include "standalone/project/ModelProject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/presets/ModelPreset.h"
#include "foundation/text/TextLines.h"
#include "platform/system/MappedFile.h"
#include "standalone/project/JsonDocument.h"
#include "standalone/project/JsonNode.h"
#include "standalone/project/ProjectFile.h"
#include "standalone/project/SceneDescription.h"

namespace voxtrel::standalone {
namespace {

using hostapi::LayerStream;
using hostapi::LightType;

constexpr std::string_view kModelExtensions[] = {".obj", ".c4d", ".vx3", ".pdf", ".ai"};

constexpr char kBackfacesMaterial[] = "Backfaces";
constexpr int32_t kParticleSizeId = 185;
constexpr int32_t kFarPlaneId = 1458;

/// A normalised model reaches this far from its centre for each unit of "Particle Size".
constexpr double kPixelsPerParticleSize = 25.0;

/// Of the frame's shorter side. A cube of this reach just fits, seen from the camera's corner.
constexpr double kModelReach = 0.32;

/// Degrees to the right of the front view, and above it.
struct Bearing {
    double right, up;
};

constexpr Bearing kCameraBearing{30, 15};

constexpr struct {
    const char* name;
    LightType type;
    Bearing bearing;
    double intensity;
} kLights[] = {
    {"Key", LightType::Parallel, {-10, 40}, 85},
    {"Fill", LightType::Parallel, {85, 5}, 30},
    {"Ambient", LightType::Ambient, {}, 12},
};

Value PositionAt(hostapi::Size size, Bearing bearing, double distance) {
    const double right = bearing.right * kDegreesToRadians;
    const double up = bearing.up * kDegreesToRadians;
    return {size.width / 2.0 + distance * std::sin(right) * std::cos(up),
            size.height / 2.0 - distance * std::sin(up),
            -distance * std::cos(right) * std::cos(up)};
}

/// Scene Setup turns every OBJ file it imports by this much about y, so that it faces the camera.
constexpr double kObjHeadingDegrees = 180;

/// Such a model would take no light. The file's lines are split as the reader splits them, so that
/// an indented normal, or one behind a byte order mark, counts as the reader counts it.
bool IsObjWithoutNormals(const std::string& path) {
    if (GetExtensionLower(path) != ".obj") return false;
    const std::optional<bool> withoutNormals =
        platform::ReadMappedFile(path, [](std::span<const uint8_t> bytes) {
            bool namesNormals = false;
            ForEachLine(BytesAsText(bytes), [&namesNormals](std::string_view line) {
                namesNormals = line.starts_with("vn");
                return !namesNormals;
            });
            return std::optional(!namesNormals);
        });
    if (!withoutNormals) throw ReadFailure(path);
    return *withoutNormals;
}

/// A preset that is the input is all of the project, which it cannot be without a model.
void CheckPresetInput(const std::string& path) {
    const auto bytes = ReadFile(path);
    if (!bytes) throw ReadFailure(path);
    const std::optional<ModelPreset> preset = ReadModelPreset(*bytes);
    if (preset && preset->root) return;
    throw HostError(
        fmt::format("{}: {}", path, DescribePresetFault(FaultOf(*bytes, preset), "model preset")));
}

}  // namespace

bool IsModelFile(std::string_view path) {
    return std::ranges::count(kModelExtensions, GetExtensionLower(path)) > 0;
}

std::string ListModelExtensions() {
    return fmt::format("{}", fmt::join(kModelExtensions, " "));
}

Project ProjectForModel(const std::string& path, hostapi::Size size, bool drawBackfaces) {
    if (!ReadFile(path, /*maxBytes=*/1)) throw ReadFailure(path);
    const double shorterSide = std::min(size.width, size.height);
    const double distance = 2.5 * std::max(shorterSide, 100.0);

    Project project = NewProject(size);
    Effect& effect = project.layers[0].effects[0];
    const std::string extension = GetExtensionLower(path);
    const char* source = extension == kModelPresetExtension ? "preset" : "file";
    if (extension == kModelPresetExtension) CheckPresetInput(path);
    Json scene;
    // First: a key added to the scene later would move its models.
    if (drawBackfaces) scene["materials"][kBackfacesMaterial] = {{"draw_backfaces", true}};
    Json& model = scene["models"].emplace_back(
        Json{{source, platform::MakeAbsolutePath(path)}, {"normalize", true}});
    // What importing the file in Scene Setup gives it.
    if (extension == ".obj") model["rotation"] = {0, kObjHeadingDegrees, 0};
    if (extension == ".pdf" || extension == ".ai") model["real_world_scale"] = true;
    if (IsObjWithoutNormals(path)) model["normals"] = "auto";
    if (drawBackfaces) model["material"] = kBackfacesMaterial;
    try {
        const JsonTape description(scene.dump());
        effect.scene = BuildSceneStream(JsonNode(description), project, &effect.sceneLeftOut);
    } catch (const HostError& error) {
        // The description is the program's own; only the file can be at fault.
        const std::string place = fmt::format("models[0].{}: ", source);
        std::string_view reason = error.what();
        if (reason.starts_with(place)) reason.remove_prefix(place.size());
        throw HostError(fmt::format("{}: {}", path, reason));
    }
    effect.params[kParticleSizeId] = Value(kModelReach * shorterSide / kPixelsPerParticleSize);
    effect.params[kFarPlaneId] = Value(20.0 * distance);

    Layer& camera = project.AddLayer(LayerKind::Camera, "Camera");
    camera.properties[LayerStream::Position] = PositionAt(size, kCameraBearing, distance);
    camera.properties[LayerStream::Zoom] = Value(distance);
    camera.properties[LayerStream::FocusDistance] = Value(distance);

    for (const auto& row : kLights) {
        Layer& light = project.AddLayer(LayerKind::Light, row.name);
        light.lightType = row.type;
        light.properties[LayerStream::Position] = PositionAt(size, row.bearing, distance);
        light.properties[LayerStream::Intensity] = Value(row.intensity);
        light.properties[LayerStream::CastsShadows] = Value(&row == kLights);
    }
    return project;
}

}  // namespace voxtrel::standalone
