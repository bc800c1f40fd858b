// A record waits in the list of the pixel at which its footprint next changes. There it changes a
// running sum of its level, so that at every column the sums hold all footprints that cover it.
// Gathering is the same backwards: a footprint's steps, applied to running sums of the background
// along the row, add up to the background under it.

#include "dof/blur/RowSweep.h"

#include <algorithm>
#include <utility>

namespace voxtrel::dof {
namespace {

/// Running sums leave this much behind by rounding alone.
constexpr double kNoCoverage = 0.00001;
constexpr double kNoHighlight = 0.0001;

using LevelSum = WeightedColor<double>;

struct HighlightSum {
    LevelSum light;
    double shape;
};

/// One column's levels, seen from the front.
struct ColumnView {
    ChannelSum color{};
    HighlightSum highlight{};
    LevelSum background{};  ///< The levels at and behind the column's own pixel.
    double coverage = 0;
};

template <bool kHighlights>
class RowSweep {
public:
    RowSweep(const Chunk& chunk, const LevelKernels& kernels, const SweepSettings& settings)
        : tile_(chunk.tile),
          buffers_(chunk.buffers),
          records_(chunk.buffers.RecordsAs<BlurPixel>()),
          kernels_(kernels),
          settings_(settings) {}

    void Sweep(int y) {
        scatter_ = {};
        fill_ = {};
        if constexpr (kHighlights) highlights_ = {};
        top_ = kDepthLevelCount - 1;

        for (int x = 0; x < tile_.width; ++x) {
            ApplySteps(x, y);
            const size_t index = tile_.Index(x, y);
            const int ownLevel = records_[index].level;
            const int frontLevel = top_;
            const ColumnView view = Composite(ownLevel, buffers_.levels[index]);
            if (tile_.IsInterior(x, y)) Store(view, tile_.InteriorIndex(x, y));
            OfferBackground(view.background, ownLevel, frontLevel);
        }
        CloseGathers();
    }

private:
    void ApplySteps(int x, int y) {
        ListLink* const heads = &buffers_.listHeads[tile_.Index(0, y)];
        const int width = tile_.width;
        int top = top_;
        for (ListLink link = heads[x]; link != kEndOfList;) {
            const ListLink index = link;
            BlurPixel& pixel = records_[index];
            link = pixel.next;
            top = std::max<int>(top, pixel.level);

            // The walk would wait for every record in turn. So it asks early for the next one, and
            // for the neighbour to the right, whose steps mostly come up two columns later.
            if (link != kEndOfList) __builtin_prefetch(&records_[link]);
            __builtin_prefetch(&pixel + 2);

            const ApertureKernel& kernel = kernels_[pixel.level];
            const SpanStep* step = kernel.entries + pixel.step;
            do {
                Scatter(pixel, index, *step, kernel.inverseSum);
                Gather(pixel, *step);
            } while (pixel.x + (++step)->column <= x);

            if (const int column = pixel.x + step->column; column < width) {
                pixel.step = int32_t(step - kernel.entries);
                pixel.next = std::exchange(heads[column], index);
            } else {
                FinishRow(pixel, index, step, y);
            }
        }
        top_ = top;
    }

    void Scatter(const BlurPixel& pixel, ListLink index, const SpanStep& step, double inverseSum) {
        const LevelSum unit{Widen(pixel.color), 1};
        const double weight = step.weightedDelta * inverseSum;
        scatter_[pixel.level].AddScaled(unit, weight);

        if constexpr (kHighlights) {
            const float selected = buffers_.highlightWeights[index];
            if (selected <= 0) return;
            HighlightSum& sum = highlights_[pixel.level];
            sum.light.AddScaled(unit, float(selected * weight * settings_.highlightAmount));
            sum.shape += step.plainDelta;
        }
    }

    void Gather(BlurPixel& pixel, const SpanStep& step) const {
        pixel.gathered.AddScaled(fill_[pixel.level], -step.weightedDelta);
    }

    /// Steps beyond the tile only close the gather. Then on to the next row that has steps.
    void FinishRow(BlurPixel& pixel, ListLink index, const SpanStep* step, int y) {
        const ApertureKernel& kernel = kernels_[pixel.level];
        if (buffers_.closings) {
            double factor = 0;
            for (; !step->EndsRow(); ++step) factor -= step->weightedDelta;
            buffers_.closings[closingCount_++] = {index, float(factor)};
        } else {
            // The margin is as wide as any footprint, so only a margin pixel gathers here, and
            // what it gathers is not shown.
            for (; !step->EndsRow(); ++step) Gather(pixel, *step);
        }
        if (step - kernel.entries >= kernel.RowStart(kernel.lastRow)) return;

        for (; step->EndsRow(); ++step) ++y;
        if (y >= tile_.height) return;
        const int column = std::clamp(pixel.x + step->column, 0, tile_.width - 1);
        pixel.step = int32_t(step - kernel.entries);
        pixel.next = std::exchange(buffers_.listHeads[tile_.Index(column, y)], index);
    }

    /// Now the row has offered all its background.
    void CloseGathers() {
        for (size_t i = 0; i < closingCount_; ++i) {
            const auto [record, factor] = buffers_.closings[i];
            BlurPixel& pixel = records_[record];
            pixel.gathered.AddScaled(fill_[pixel.level], factor);
        }
        closingCount_ = 0;
    }

    /// Also lowers `top_` past the empty levels in front.
    ColumnView Composite(int ownLevel, int lowestLevel) {
        ColumnView view;
        for (int level = top_; level >= lowestLevel; --level) {
            const LevelSum& sum = scatter_[level];
            if (sum.weight <= 0) {
                if (view.coverage <= kNoCoverage) top_ = level;
                continue;
            }
            if (level <= ownLevel) view.background.AddScaled(sum, 1);
            if (view.coverage < 1) {
                const bool fills = view.coverage + sum.weight >= 1;
                const double visible = fills ? (1 - view.coverage) / sum.weight : 1;
                view.color += sum.color * visible;
                if constexpr (kHighlights) {
                    view.highlight.light.AddScaled(highlights_[level].light, visible);
                    view.highlight.shape += highlights_[level].shape * visible;
                }
            }
            view.coverage += sum.weight;
        }
        return view;
    }

    void Store(const ColumnView& view, size_t index) const {
        ChannelSum color = view.color;
        color.alpha = ClampChannel(color.alpha, settings_.alphaMax);
        if (settings_.limitColor) color = ClampPixelChannels(color, settings_.alphaMax);

        if constexpr (kHighlights) {
            const auto& [light, shape] = view.highlight;
            double mix = 1;
            if (light.weight > kNoHighlight) {
                const ChannelSum highlight = light.color / light.weight;
                const double strength = std::min(light.weight / std::min(view.coverage, 1.0), 1.0);
                mix = 1 - std::min(shape, 1.0) * strength;
                color = (color - highlight) * mix + highlight;
            }
            buffers_.highlightMix[index] = float(mix);
        }
        buffers_.composite[index] = color.As<float>();
        buffers_.coverage[index] = float(view.coverage - 1);
    }

    /// The farther behind a level the column lies, the more its background counts for that level.
    void OfferBackground(const LevelSum& background, int ownLevel, int frontLevel) {
        const LevelSum unit{
            background.weight > 0 ? background.color / background.weight : background.color, 1};
        for (int level = ownLevel; level <= frontLevel; ++level) {
            fill_[level].AddScaled(unit, level - ownLevel + 1);
        }
    }

    const PaddedTile tile_;
    const ChunkBuffers& buffers_;
    BlurPixel* const records_;
    const LevelKernels& kernels_;
    const SweepSettings settings_;

    // The running sums of the row, by level.
    std::array<LevelSum, kDepthLevelCount> scatter_;
    std::array<LevelSum, kDepthLevelCount> fill_;
    std::array<HighlightSum, kHighlights ? kDepthLevelCount : 0> highlights_;
    int top_ = 0;  ///< No level in front of it has weight at the current column.
    size_t closingCount_ = 0;
};

template <bool kHighlights>
void RunSweep(Chunk& chunk, const LevelKernels& kernels, const SweepSettings& settings) {
    RowSweep<kHighlights> sweep(chunk, kernels, settings);
    chunk.RunPass([&](int y) { sweep.Sweep(y); });
}

}  // namespace

void AddBlurPixel(const Chunk& chunk, const LevelKernels& kernels, int x, int y,
                  const Argb<float>& color, uint8_t level) {
    const PaddedTile& tile = chunk.tile;
    const auto index = ListLink(tile.Index(x, y));
    BlurPixel& pixel = chunk.buffers.RecordsAs<BlurPixel>()[index];
    pixel = {.color = color, .next = kEndOfList, .x = uint16_t(x), .level = level};

    const ApertureKernel& kernel = kernels[level];
    const int lastRow = std::min(kernel.lastRow, tile.height - 1 - y);
    for (int row = std::max(kernel.firstRow, -y); row <= lastRow; ++row) {
        // An empty row has only its end, which lies beyond every tile.
        pixel.step = kernel.RowStart(row);
        const int left = std::max(x + kernel.entries[pixel.step].column, 0);
        if (left >= tile.width) continue;
        pixel.next = std::exchange(chunk.buffers.listHeads[tile.Index(left, y + row)], index);
        return;
    }
}

void SweepRows(Chunk& chunk, const LevelKernels& kernels, const SweepSettings& settings) {
    (settings.highlightAmount > 0 ? RunSweep<true> : RunSweep<false>)(chunk, kernels, settings);
}

}  // namespace voxtrel::dof
