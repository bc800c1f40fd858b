#pragma once

// The small values and opaque references that the host and the effect exchange.

#include <algorithm>
#include <array>
#include <cstdint>

namespace voxtrel::hostapi {

enum class Error : int32_t {
    None = 0,
    OutOfMemory = 4,
    Internal = 512,
    InvalidIndex = 513,
    BadCallbackParam = 516,
    Interrupted = 517,
};

struct Ratio {
    int32_t numerator = 1;
    int32_t denominator = 1;

    double Value() const { return static_cast<double>(numerator) / denominator; }
    double Inverse() const { return static_cast<double>(denominator) / numerator; }
};

/// `value / scale` seconds.
struct Time {
    int32_t value = 0;
    int32_t scale = 1;

    double Seconds() const { return scale ? static_cast<double>(value) / scale : 0.0; }
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;
};

/// The right and bottom edges are outside.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return left >= right || top >= bottom; }

    Rect Union(const Rect& other) const {
        if (IsEmpty()) return other;
        if (other.IsEmpty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    bool operator==(const Rect&) const = default;
};

struct Vector2 {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const Vector2&) const = default;
};

/// Row by row, for row vectors: the translation is in entries 12 to 14. The composition's x axis
/// points right, its y axis down and its z axis away from the viewer; its unit is the pixel.
using Matrix = std::array<double, 16>;

/// A 16.16 fixed-point number.
using Fixed = int32_t;
inline constexpr Fixed kFixedOne = 65536;

/// The value of a full channel at 16 bits.
inline constexpr uint16_t kMaxChannel16 = 32768;

/// Pixels that the host owns: alpha, red, green, blue, not premultiplied, top row first. Channels
/// are bytes, 16-bit words or floats, by the bit depth of the render. Rows may be padded.
struct PixelWorld {
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    void* pixels = nullptr;
    Point origin;  ///< Where the first pixel lies in the layer, in downsampled pixels.
};

/// A block of memory that the host keeps for the effect.
using Handle = struct OpaqueHandle*;

/// The instance that a command is addressed to; valid during that command.
using InstanceRef = struct OpaqueInstance*;

// Valid until the command returns, and never disposed of.
using CompRef = struct OpaqueComp*;
using ItemRef = struct OpaqueItem*;
using LayerRef = struct OpaqueLayer*;

// Handed out by a suite function whose name starts with "New", and disposed of by the caller.
using EffectRef = struct OpaqueEffect*;
using StreamRef = struct OpaqueStream*;
using MaskRef = struct OpaqueMask*;

/// Identifies a registered plug-in to the suites.
using PluginId = int32_t;

/// Identifies a layer for the life of the project.
using LayerId = int32_t;
inline constexpr LayerId kNoLayer = 0;

}  // namespace voxtrel::hostapi
