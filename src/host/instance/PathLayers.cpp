/*
 * Turns the layers chosen in the effect's layer parameters into instance state: outlines for the
 * path slots, source names for the texture maps. Both gatherers open one effect scope and resolve
 * their slots through FindChosenLayer. ReadOutlines then picks text or mask extraction by layer
 * type; both feed AddClosedPath, and the collected contours are measured together for one scale.
 * Scope guards release the host objects made on the way.
 */
#include "host/instance/PathLayers.h"

#include <algorithm>
#include <limits>

#include "foundation/ScopeExit.h"
#include "host/params/ParamReaders.h"
#include "host/params/ParamTable.h"
#include "hostapi/OutlineSuites.h"
#include "hostapi/ProjectSuites.h"

namespace voxtrel {
namespace {

using namespace hostapi;
using Contour = std::vector<OutlinePoint>;

/// The length that an outline's scale gives its longer side.
constexpr float kStandardExtent = 100.0f;

enum class Tangents { Absolute, Relative };

// Tangents leave here as offsets from their vertex. Absolute ones have the vertex subtracted: a
// vertex at x 10 with an in tangent at x 7 gives -3. Relative ones are offsets already, so their
// origin is zero. The factor scales x alone.
OutlinePoint ToOutlinePoint(const PathVertex& vertex, Tangents tangents, double xFactor) {
    const Vector2 origin = tangents == Tangents::Absolute ? vertex.position : Vector2();
    const auto convert = [xFactor](Vector2 point, Vector2 from) {
        return Float2(static_cast<float>((point.x - from.x) * xFactor),
                      static_cast<float>(point.y - from.y));
    };
    return {convert(vertex.position, {}), convert(vertex.tangentIn, origin),
            convert(vertex.tangentOut, origin)};
}

/// Text paths and mask outlines have suites of the same shape.
void AddClosedPath(auto& suite, auto path, Tangents tangents, double xFactor, OutlineShape& shape) {
    // An open path counts as zero segments, so it is dropped before an empty contour can be added.
    // A closed path has as many vertices as segments, so the loop visits each vertex once.
    const int32_t count = suite.IsOpen(path) ? 0 : suite.SegmentCount(path);
    if (count <= 0) return;
    Contour& contour = shape.contours.emplace_back();
    for (int32_t index = 0; index < count; ++index) {
        contour.push_back(ToOutlinePoint(suite.Vertex(path, index), tangents, xFactor));
    }
}

void AddText(CommandContext& context, LayerRef layer, double xFactor, OutlineShape& shape) {
    auto& text = context.Suite<TextLayerSuite>();
    const TextOutlinesRef outlines = text.NewTextOutlines(layer, context.CompTime());
    if (!outlines) return;
    // Set up after the null check and run after the loop, because the paths added there belong to
    // these outlines.
    const ScopeExit dispose([&] { text.DisposeTextOutlines(outlines); });

    for (int32_t index = 0, count = text.OutlineCount(outlines); index < count; ++index) {
        AddClosedPath(context.Suite<PathDataSuite>(), text.OutlineByIndex(outlines, index),
                      Tangents::Absolute, xFactor, shape);
    }
}

void AddMasks(CommandContext& context, LayerRef layer, double xFactor, OutlineShape& shape) {
    auto& masks = context.Suite<LayerMaskSuite>();
    for (int32_t index = 0, count = masks.MaskCount(layer); index < count; ++index) {
        const MaskRef mask = masks.NewMaskByIndex(layer, index);
        // Declared before the stream and its value, so that both are destroyed before the mask
        // they were opened on.
        const ScopeExit dispose([&] { masks.DisposeMask(mask); });
        const ScopedStream stream(context, mask, MaskStream::Outline);
        const ScopedStreamValue value(stream, context.CompTime());
        AddClosedPath(context.Suite<MaskOutlineSuite>(), value->outline, Tangents::Relative,
                      xFactor, shape);
    }
}

float StandardScale(const std::vector<Contour>& contours) {
    constexpr float kHuge = std::numeric_limits<float>::max();
    Float2 low{kHuge, kHuge};
    Float2 high{-kHuge, -kHuge};
    for (const Contour& contour : contours) {
        for (const OutlinePoint& point : contour) {
            low = {std::min(low.x, point.anchor.x), std::min(low.y, point.anchor.y)};
            high = {std::max(high.x, point.anchor.x), std::max(high.y, point.anchor.y)};
        }
    }
    // Without points the bounds stay inverted, so the extent is negative and the scale 0; a single
    // point has extent 0 and also gets 0. A box of 50 by 200 gives 100 / 200 = 0.5.
    const float extent = std::max(high.x - low.x, high.y - low.y);
    return extent > 0 ? kStandardExtent / extent : 0.0f;
}

OutlineShape ReadOutlines(CommandContext& context, LayerRef layer, double compAspect) {
    OutlineShape shape;
    if (layer) {
        auto& layers = context.Suite<LayerSuite>();
        const ItemRef source = layers.SourceItem(layer);
        // Converts x from the source's pixels to the composition's: a source of aspect 2 in a
        // composition of aspect 1 doubles x. A layer without a source item keeps its x.
        const double xFactor =
            source ? context.Suite<ItemSuite>().PixelAspect(source).Value() / compAspect : 1.0;
        (layers.Type(layer) == ObjectType::Text ? AddText : AddMasks)(context, layer, xFactor,
                                                                      shape);
        shape.ignoreHandles = false;
    }
    shape.scale = StandardScale(shape.contours);
    return shape;
}

}  // namespace

LayerRef FindChosenLayer(CommandContext& context, const ScopedEffect& effect, ParamId id) {
    const ScopedStream stream(context, effect, HostIndexOf(id));
    const ScopedStreamValue value(stream, context.CompTime());
    if (value->layerId == kNoLayer) return nullptr;
    return context.Suite<LayerSuite>().LayerById(context.Comp(), value->layerId);
}

void GatherPathLayers(CommandContext& context, InstanceRenderState& state) {
    auto& items = context.Suite<ItemSuite>();
    const Size size = items.Dimensions(context.CompItem());
    const double aspect = items.PixelAspect(context.CompItem()).Value();
    state.compSize = {static_cast<float>(size.width), static_cast<float>(size.height)};
    state.compPixelAspect = static_cast<float>(aspect);

    const ScopedEffect effect(context);
    for (int slot = 0; slot < kPathLayerCount; ++slot) {
        const ParamId id = ParamId::PathLayer1 + slot;
        const LayerRef layer =
            GetLayerParam(context, id).hasLayer ? FindChosenLayer(context, effect, id) : nullptr;
        // A null layer still yields a fresh shape, without contours and with scale 0, which
        // replaces what the slot held.
        state.pathLayers[slot] = ReadOutlines(context, layer, aspect);
    }
}

void GatherTextureNames(CommandContext& context, InstanceRenderState& state) {
    const ScopedEffect effect(context);
    for (int map = 0; map < kTextureMapCount; ++map) {
        const LayerRef layer = FindChosenLayer(context, effect, ParamId::TextureMapLayer1 + map);
        state.textureNames[map] = layer ? context.Suite<LayerSuite>().SourceName(layer) : "";
    }
}

}  // namespace voxtrel
