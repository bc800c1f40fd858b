#pragma once

// The suites that read and edit compositions and their layers, and render their sources.

#include <cstdint>
#include <string>
#include <string_view>

#include "hostapi/SuiteBroker.h"
#include "hostapi/Types.h"

namespace voxtrel::hostapi {

/// Solids, images and nulls are all `Footage`.
enum class ObjectType : int32_t { None = -1, Footage = 0, Light = 1, Camera = 2, Text = 3 };

enum LayerFlag : uint32_t {
    kLayerVideoActive = 0x1,
    kLayerMotionBlur = 0x8,
    kLayerIs3d = 0x800,
    kLayerIsNull = 0x10000,
};

/// Versions 11 and 12 are served by the same functions. Times are the composition's.
class LayerSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Layer Suite";
    static constexpr int kVersion = 13;

    virtual int32_t LayerCount(CompRef comp) = 0;
    /// The top layer is 0.
    virtual LayerRef LayerByIndex(CompRef comp, int32_t index) = 0;
    virtual LayerRef LayerById(CompRef comp, LayerId id) = 0;

    virtual LayerId Id(LayerRef layer) = 0;
    virtual CompRef ParentComp(LayerRef layer) = 0;
    virtual ObjectType Type(LayerRef layer) = 0;
    /// Null for a layer without pixels: a camera, a light or a null.
    virtual ItemRef SourceItem(LayerRef layer) = 0;
    virtual std::string Name(LayerRef layer) = 0;
    virtual std::string SourceName(LayerRef layer) = 0;
    virtual uint32_t Flags(LayerRef layer) = 0;
    virtual bool IsVideoReallyOn(LayerRef layer) = 0;
    virtual Time InPoint(LayerRef layer) = 0;
    virtual Time Duration(LayerRef layer) = 0;
    virtual Matrix LayerToWorld(LayerRef layer, Time compTime) = 0;

    virtual void SetName(LayerRef layer, std::string_view name) = 0;
    virtual void SetFlag(LayerRef layer, LayerFlag flag, bool on) = 0;
    virtual void DeleteLayer(LayerRef layer) = 0;
};

/// `CompSuite::Flags`
inline constexpr uint32_t kCompMotionBlur = 0x8;

class CompSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Comp Suite";
    static constexpr int kVersion = 11;

    virtual ItemRef Item(CompRef comp) = 0;
    virtual uint32_t Flags(CompRef comp) = 0;
    /// As a fraction of a frame: 1/2 for 180 degrees.
    virtual Ratio ShutterAngle(CompRef comp) = 0;
    /// A new top layer that lasts as long as the composition.
    virtual LayerRef CreateNull(CompRef comp, std::string_view name) = 0;
};

class ItemSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Item Suite";
    static constexpr int kVersion = 10;

    virtual Size Dimensions(ItemRef item) = 0;
    virtual Ratio PixelAspect(ItemRef item) = 0;
};

enum class CameraType : int32_t { Perspective = 0, Orthographic = 1 };
enum class FilmSizeUnits : int32_t { None = 0, Horizontal = 1, Vertical = 2, Diagonal = 3 };

/// 36 mm, in points.
inline constexpr double kDefaultFilmSize = 102.0472;

struct FilmSize {
    double size = kDefaultFilmSize;
    FilmSizeUnits units = FilmSizeUnits::Horizontal;
};

class CameraSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Camera Suite";
    static constexpr int kVersion = 2;

    virtual CameraType Type(LayerRef camera) = 0;
    virtual FilmSize Film(LayerRef camera) = 0;
};

enum class LightType : int32_t { Parallel = 0, Spot = 1, Point = 2, Ambient = 3 };

class LightSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Light Suite";
    static constexpr int kVersion = 2;

    virtual LightType Type(LayerRef light) = 0;
};

using RenderOptionsRef = struct OpaqueRenderOptions*;
using FrameRef = struct OpaqueFrame*;
using WorldRef = struct OpaqueWorld*;

enum class WorldType : int32_t { Bits8 = 1, Bits16 = 2, Bits32 = 3 };

class RenderOptionsSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Render Options Suite";
    static constexpr int kVersion = 2;

    virtual RenderOptionsRef NewFromItem(PluginId plugin, ItemRef item) = 0;
    virtual void Dispose(RenderOptionsRef options) = 0;
    virtual void SetTime(RenderOptionsRef options, Time time) = 0;
    virtual void SetWorldType(RenderOptionsRef options, WorldType type) = 0;
    /// 2 renders every second pixel.
    virtual void SetDownsampleFactor(RenderOptionsRef options, int32_t x, int32_t y) = 0;
};

class RenderSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Render Suite";
    static constexpr int kVersion = 3;

    virtual FrameRef RenderAndCheckoutFrame(RenderOptionsRef options) = 0;
    virtual void CheckinFrame(FrameRef frame) = 0;
    /// Valid until the frame is checked in.
    virtual WorldRef FrameWorld(FrameRef frame) = 0;
};

class WorldSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP World Suite";
    static constexpr int kVersion = 3;

    /// The world's address, size and row bytes.
    virtual PixelWorld Pixels(WorldRef world) = 0;
};

}  // namespace voxtrel::hostapi
