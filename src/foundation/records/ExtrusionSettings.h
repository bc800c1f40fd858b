#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace voxtrel {

inline constexpr int kMaxBevelCopies = 5;
inline constexpr int kMaxBevelSegments = 32;
inline constexpr int kMaxDepthSegments = 1000;

/// One of the solids that an extrusion makes from its outline. Each has a material of its own.
struct BevelCopy {
    float extrude = 1.0f;
    float zOffset = 0.0f;
    float expandEdges = 0.0f;
    float bevelSize = 0.5f;
    float bevelDepth = 1.0f;     ///< In multiples of `bevelSize`; negative sinks the cap.
    float bevelCurve = 1.0f;     ///< 1 is round, 0 a chamfer, -1 a cove.
    float bevelSegments = 3.0f;  ///< A whole number.
    bool bevelOutline = false;   ///< Extrudes a band along the path instead of the area inside it.
    bool bevelBackside = false;
    float outlineWidth = 0.0f;
    float outlineValue = 1.0f;  ///< Stored in scenes and presets; it does not affect the geometry.
    float insideBevel = 1.0f;   ///< Scales the bevel on the band's inner edge.
    float outsideBevel = 1.0f;  ///< Scales the bevel on the band's outer edge.
    bool useLayerAsUV = false;

    bool operator==(const BevelCopy&) const = default;
};

enum class OffsetMode : int32_t {
    Absolute,  ///< Every copy measures its depth from the same plane.
    Relative,  ///< Every copy stands in front of the ones before it.
};

enum class SeparationMode : int32_t { ByBoundingBox, ByGeometry };

/// How an outline becomes a solid. The values come from files, so users limit them to their ranges.
struct ExtrusionSettings {
    int32_t customPath = 0;   ///< Which of the fifteen path layers gives the outline.
    int32_t bevelCopies = 0;  ///< The number of copies less one.
    OffsetMode offsetMode = OffsetMode::Absolute;
    bool separateObjects = true;
    SeparationMode separationMode = SeparationMode::ByGeometry;
    float bevelScale = 3.0f;
    float pathExpand = 0.0f;
    int32_t pathResolution = 2;  ///< Low, Normal, High, Ultra, Extreme.
    float spikeFilter = 0.5f;
    bool autoPresetScale = false;
    bool autoPathOrientation = true;
    bool reversePathWinding = false;
    bool fixHoles = true;
    bool realWorldScale = false;
    float depthSegments = 0.0f;  ///< A whole number.
    std::array<BevelCopy, kMaxBevelCopies> bevels;

    /// The copies that are built: one at least, all of `bevels` at most.
    std::span<const BevelCopy> UsedBevels() const {
        return std::span(bevels).first(std::clamp(bevelCopies, 0, kMaxBevelCopies - 1) + 1);
    }

    /// Equality that disregards the copies which are not built.
    bool BuildsSameModelAs(ExtrusionSettings other) const {
        const size_t used = UsedBevels().size();
        std::copy(bevels.begin() + used, bevels.end(), other.bevels.begin() + used);
        return *this == other;
    }

    bool operator==(const ExtrusionSettings&) const = default;
};

}  // namespace voxtrel
