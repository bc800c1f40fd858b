// The passes that know the pixel type: reading the source into records, and writing the output.

#include "dof/blur/TileRenderer.h"

#include <algorithm>
#include <cmath>

#include "dof/blur/FootprintMinimum.h"
#include "dof/blur/RowSweep.h"
#include "dof/pixels/Rec709.h"

namespace voxtrel::dof {
namespace {

constexpr float kLeastGatheredWeight = 0.0001f;

/// One value that is not finite would stay in the running sums for the rest of its rows.
float MakeFinite(float value) {
    constexpr float kLargestHalf = 65504;
    if (std::isfinite(value)) return value;
    // NaN becomes 0 and an infinity becomes 65504 with its own sign; finite values pass unchanged,
    // even larger ones.
    return std::isnan(value) ? 0 : std::copysign(kLargestHalf, value);
}

/// False when the coordinate stays outside.
bool FoldIntoSource(int& coordinate, int length, EdgeMode mode) {
    // Modes below `Clamp` fold as `Clamp` does, and count as inside whatever the fold returns.
    // From `Skip` upwards the fold's own answer decides.
    return FoldCoordinate(coordinate, length, std::max(mode, EdgeMode::Clamp)) ||
           mode < EdgeMode::Skip;
}

// A source pixel after folding. With `inside` false, x and y must not index the source's pixels,
// though the depth and selection look-ups still take them.
struct SourcePosition {
    int x, y;
    bool inside;
};

// Runs the passes of one chunk in a fixed order: footprint minima, records, sweep, output. Records
// carry premultiplied colours on the channel's own scale, and `WriteRow` reads what the sweep left
// in the chunk's buffers. It keeps references, so the chunk, inputs and tables must outlive it.
template <typename Channel>
class TileRenderer {
public:
    TileRenderer(Chunk& chunk, const FilterInputs<Channel>& inputs, const RenderTables& tables)
        : chunk_(chunk), inputs_(inputs), tables_(tables) {}

    void Render() {
        FindFootprintMinima(chunk_, tables_.kernels,
                            [this](int x, int y) { return LevelAt(Locate(x, y)); });
        // The lists must be empty before `ReadRow` enters its records, or entries from an earlier
        // use would be swept too.
        chunk_.ClearLists();
        chunk_.RunPass([this](int y) { ReadRow(y); });
        // Only integer colours are limited; float ones may exceed `kMax`. Without highlights the
        // amount is forced to 0, since a positive one tells the sweep that the highlight buffers
        // exist.
        SweepRows(chunk_, tables_.kernels,
                  {.alphaMax = kMax,
                   .limitColor = !kIsFloat,
                   .highlightAmount = highlights_ ? params_.highlightAmount : 0});
        chunk_.RunPass([this](int y) { WriteRow(y); });
    }

private:
    using Color = Argb<float>;
    static constexpr double kMax = kChannelMax<Channel>;
    static constexpr bool kIsFloat = std::floating_point<Channel>;

    // Turns a position in the padded tile into one in the source. With `left` at -8, x = 3 becomes
    // -5, which the edge mode then folds.
    SourcePosition Locate(int x, int y) const {
        x += tile_.left;
        y += tile_.top;
        const bool insideX = FoldIntoSource(x, source_.width, params_.edgeX);
        const bool insideY = FoldIntoSource(y, source_.height, params_.edgeY);
        return {x, y, insideX && insideY};
    }

    uint8_t LevelAt(SourcePosition at) const {
        return tables_.depth.LevelAt(at.x + source_.originX, at.y + source_.originY);
    }

    Color ColorAt(SourcePosition at) const {
        Color color = params_.edgeColor * float(kMax);
        if (at.inside) {
            color = source_.At(at.x, at.y).template As<float>().Map(MakeFinite);
            if (!source_.premultiplied) color = Premultiply(color, kMax);
        }
        if (params_.linearLight && params_.viewMode == ViewMode::LensBlur) {
            color = kIsFloat ? DecodeRec709(color) : LookUp(tables_.decode, color);
        }
        // Premultiplying or decoding large floats can overflow again, so the result is checked a
        // second time.
        return color.Map(MakeFinite);
    }

    float HighlightWeightAt(SourcePosition at) const {
        const ColorArray<Channel>& picture = inputs_.selectionSource;
        const int x = at.x + source_.originX - picture.originX;
        const int y = at.y + source_.originY - picture.originY;
        if (!picture.Contains(x, y)) return 0;
        return float(selection_.PixelWeight(picture.At(x, y), picture.premultiplied));
    }

    static Color LookUp(const CurveTable& curve, const Color& color) {
        return color.MapColor([&](float value) { return curve(value / kMax); });
    }

    void ReadRow(int y) const {
        for (int x = 0; x < tile_.width; ++x) {
            const SourcePosition at = Locate(x, y);
            AddBlurPixel(chunk_, tables_.kernels, x, y, ColorAt(at), LevelAt(at));
            if (highlights_) buffers_.highlightWeights[tile_.Index(x, y)] = HighlightWeightAt(at);
        }
    }

    void WriteRow(int y) const {
        // In a row of the top or bottom margin the condition fails at once, so such rows write
        // nothing.
        for (int x = tile_.marginX; tile_.IsInterior(x, y); ++x) {
            const Color color = params_.viewMode == ViewMode::Coverage
                                    ? ShowCoverage(buffers_.coverage[tile_.InteriorIndex(x, y)])
                                    : ToOutputForm(BlurredColor(x, y));
            inputs_.output.At(tile_.left + x, tile_.top + y) = ToPixel<Channel>(color);
        }
    }

    // An `excess` of -0.25 gives a quarter of the maximum in the first colour channel; a positive
    // one shows in the second.
    static Color ShowCoverage(float excess) {
        return Color{1, std::max(-excess, 0.0f), ClampChannel(excess, 1), 0} * float(kMax);
    }

    /// Where a near, blurred object thins out, the background that it gathered shows through.
    Color BlurredColor(int x, int y) const {
        const size_t index = tile_.InteriorIndex(x, y);
        const float gap = -buffers_.coverage[index];
        if (gap <= 0) return buffers_.composite[index];

        // This is a copy, so the record keeps its raw sum. A gathered 100 at weight 0.5 becomes a
        // fill of 200; with coverage at -0.25 and a mix of 1, it adds 50 to the composite.
        auto [fill, weight] = buffers_.RecordsAs<BlurPixel>()[tile_.Index(x, y)].gathered;
        if (weight > kLeastGatheredWeight)
            fill = (Widen(fill) * (1.0 / weight)).template As<float>();
        fill.alpha = ClampChannel(fill.alpha, kMax);
        if (!kIsFloat) fill = ClampPixelChannels(fill, kMax);

        const float mix = highlights_ ? std::min(buffers_.highlightMix[index], 1.0f) : 1;
        return fill * gap * mix + buffers_.composite[index];
    }

    Color ToOutputForm(Color color) const {
        // Truncation must not make an opaque pixel translucent.
        if (!kIsFloat) color.alpha += 0.5f;
        if (params_.linearLight) {
            color = kIsFloat ? EncodeRec709(color)
                             : LookUp(tables_.encode, ClampPixelChannels(color, kMax));
        }
        return inputs_.output.premultiplied ? color : Unpremultiply(color, kMax);
    }

    // Members are initialised in this order, and later ones use earlier ones: `tile_` needs
    // `chunk_`, and `selection_` needs `params_`.
    Chunk& chunk_;
    const FilterInputs<Channel>& inputs_;
    const RenderTables& tables_;
    const PaddedTile& tile_ = chunk_.tile;
    const ChunkBuffers& buffers_ = chunk_.buffers;
    const ColorArray<Channel>& source_ = inputs_.source;
    const DepthOfFieldParams& params_ = inputs_.params;
    const bool highlights_ = params_.BoostsHighlights();
    const PreparedSelection selection_{params_.selection, kIsFloat};
};

}  // namespace

template <typename Channel>
void RenderChunk(Chunk& chunk, const FilterInputs<Channel>& inputs, const RenderTables& tables) {
    TileRenderer<Channel>(chunk, inputs, tables).Render();
}

// The template's body is in this source file, so a channel type without a line here would fail to
// link.
template void RenderChunk(Chunk&, const FilterInputs<uint8_t>&, const RenderTables&);
template void RenderChunk(Chunk&, const FilterInputs<uint16_t>&, const RenderTables&);
template void RenderChunk(Chunk&, const FilterInputs<float>&, const RenderTables&);

}  // namespace voxtrel::dof
