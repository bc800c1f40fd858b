#include "foundation/images/DefaultEnvironments.h"

#include <span>
#include <vector>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/images/JpegFile.h"
#include "foundation/scene/Scene.h"

namespace voxtrel {
namespace {

constexpr int kDefaultWidth = 2048;
constexpr int kThumbnailWidth = 1024;
constexpr int kJpegQuality = 96;
constexpr float kDisplayGamma = 2.2f;
constexpr float kChannelMax = 255;
constexpr uint8_t kOpaque = 255;

/// A rectangular soft box that faces the centre. A default camera stands at longitude 180.
struct Panel {
    float longitude;  ///< Degrees, growing to that camera's right from straight ahead.
    float latitude;   ///< Degrees above the horizon.
    Float2 halfSize;  ///< At a distance of 1.
    Float3 light;     ///< Linear.
};

/// Linear colours of the surroundings.
struct Studio {
    Float3 floor;
    Float3 horizon;
    Float3 ceiling;
    std::span<const Panel> panels;
};

constexpr Panel kStudioPanels[] = {
    {-135, 32, {0.42f, 0.30f}, {1.00f, 0.97f, 0.92f}},  // Key.
    {118, 14, {0.16f, 0.42f}, {0.68f, 0.73f, 0.80f}},   // Fill.
    {-42, 18, {0.09f, 0.46f}, {0.95f, 0.95f, 0.95f}},   // Rim.
    {20, 76, {0.50f, 0.26f}, {0.88f, 0.88f, 0.88f}},    // Overhead.
};
constexpr Studio kStudio{
    {0.045f, 0.043f, 0.041f}, {0.150f, 0.152f, 0.158f}, {0.030f, 0.032f, 0.036f}, kStudioPanels};

/// Neutral and brighter, so that a small ball shows a material's own colour.
constexpr Panel kThumbnailPanels[] = {
    {-138, 38, {0.46f, 0.36f}, Float3(1.0f)},
    {112, 12, {0.20f, 0.50f}, Float3(0.75f)},
    {0, 62, {0.60f, 0.16f}, Float3(0.9f)},
};
constexpr Studio kThumbnailStudio{Float3(0.07f), Float3(0.22f), Float3(0.08f), kThumbnailPanels};

float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// With y up. The angles are in radians.
Float3 DirectionOf(float longitude, float latitude) {
    return Float3(std::sin(longitude), 0, std::cos(longitude)) * std::cos(latitude) +
           Float3(0, std::sin(latitude), 0);
}

class PlacedPanel {
public:
    explicit PlacedPanel(const Panel& panel)
        : panel_(panel),
          centre_(
              DirectionOf(panel.longitude * kDegreesToRadians, panel.latitude * kDegreesToRadians)),
          right_(Normalized(Cross(Float3(0, 1, 0), centre_))),
          up_(Cross(centre_, right_)) {}

    /// The panel, and the light that it spills on the wall, over what lies behind it.
    Float3 Over(Float3 behind, Float3 direction) const {
        constexpr float kCornerRadius = 0.05f, kEdgeSoftness = 0.02f;
        constexpr float kSpill = 0.07f, kSpillReach = 0.7f, kVignette = 0.12f;

        const float facing = Dot(direction, centre_);
        if (facing <= 0) return behind;
        const Float2 p = Float2(Dot(direction, right_), Dot(direction, up_)) / facing;
        const Float2 beyond(std::max(std::abs(p.x) - panel_.halfSize.x + kCornerRadius, 0.0f),
                            std::max(std::abs(p.y) - panel_.halfSize.y + kCornerRadius, 0.0f));
        const float distance = Length(beyond) - kCornerRadius;

        const float spill = SmoothStep(kSpillReach, 0, distance);
        const float offCentre = Dot(p, p) / Dot(panel_.halfSize, panel_.halfSize);
        return Lerp(behind + panel_.light * (kSpill * spill * spill),
                    panel_.light * (1 - kVignette * offCentre),
                    SmoothStep(kEdgeSoftness, -kEdgeSoftness, distance));
    }

private:
    Panel panel_;
    Float3 centre_, right_, up_;
};

/// The walls darken slowly toward the ceiling, and meet the floor in a soft line. A height is the
/// sine of a latitude: 1 straight up, 0 at the horizon.
Float3 BackdropAt(const Studio& studio, float height) {
    constexpr float kCeilingHeight = 0.9f;
    /// The floor is this much brighter where it meets the wall, and plain from this depth down.
    constexpr float kFloorGlow = 1.8f, kFloorGlowDepth = -0.7f;
    constexpr float kSeamBottom = -0.10f, kSeamTop = 0.03f;

    const Float3 wall = Lerp(studio.horizon, studio.ceiling, SmoothStep(0, kCeilingHeight, height));
    const Float3 floor =
        Lerp(studio.floor * kFloorGlow, studio.floor, SmoothStep(0, kFloorGlowDepth, height));
    return Lerp(floor, wall, SmoothStep(kSeamBottom, kSeamTop, height));
}

uint8_t Encode(float linear) {
    return uint8_t(std::pow(std::clamp(linear, 0.0f, 1.0f), 1 / kDisplayGamma) * kChannelMax +
                   0.5f);
}

Bitmap Paint(const Studio& studio, int width) {
    const std::vector<PlacedPanel> panels(studio.panels.begin(), studio.panels.end());
    Bitmap picture(width, width / 2);
    for (int y = 0; y < picture.height; ++y) {
        const float latitude = (0.5f - (y + 0.5f) / picture.height) * kPi;
        const Float3 backdrop = BackdropAt(studio, std::sin(latitude));
        for (int x = 0; x < width; ++x) {
            const Float3 direction = DirectionOf(((x + 0.5f) / width - 0.5f) * 2 * kPi, latitude);
            Float3 light = backdrop;
            for (const PlacedPanel& panel : panels) light = panel.Over(light, direction);

            uint8_t* pixel = picture.Pixel(x, y);
            for (int channel = 0; channel < 3; ++channel) pixel[channel] = Encode(light[channel]);
            pixel[3] = kOpaque;
        }
    }
    return picture;
}

bool Install(const std::string& path, const Studio& studio, int width) {
    if (FileExists(path)) return true;
    if (!MakeFolders(GetFolderOfPath(path))) return false;
    const std::vector<uint8_t> bytes = EncodeJpeg(Paint(studio, width), kJpegQuality);
    return !bytes.empty() && SaveFile(path, bytes);
}

}  // namespace

bool InstallDefaultEnvironments(std::string_view libraryRoot) {
    return Install(JoinPath(libraryRoot, kDefaultEnvironmentPath), kStudio, kDefaultWidth) &&
           Install(JoinPath(libraryRoot, kThumbnailEnvironmentPath), kThumbnailStudio,
                   kThumbnailWidth);
}

}  // namespace voxtrel
