// The lens blur against a direct reckoning of what it stands for: at every pixel, the weighted
// colour of each level whose footprints cover it, composited front to back down to the lowest level
// under the pixel's own footprint; and where that leaves a gap, the background that the pixel's
// footprint gathered along the way.

#include <map>
#include <random>

#include "dof/BlurScene.h"

namespace voxtrel::dof {
namespace {

constexpr int kWidth = 36;
constexpr int kHeight = 26;
constexpr double kLeastGatheredWeight = 0.0001;

/// A source pixel with its margin, as a tile of the whole picture sees it.
struct PaddedPicture {
    int width, height, marginX, marginY;
    std::vector<Color> colors;
    std::vector<int> levels;

    size_t Index(int x, int y) const { return size_t(y) * width + x; }
    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
};

/// The kernels of all levels, built as the filter builds them.
struct Kernels {
    explicit Kernels(const DepthOfFieldParams& params) {
        for (int level = 0; level < kDepthLevelCount; ++level) {
            const Extent extent = params.LevelExtent(level);
            memory[level] = host.Alloc<std::byte>(KernelBytes(params.aperture, extent));
            EXPECT_EQ(BuildPolygonKernel(kernels[level], memory[level].get(), params.aperture,
                                         extent, host),
                      DofStatus::Ok);
        }
    }

    /// The footprint's plain weight at an offset from its pixel; exactly 0 outside its span.
    double Weight(int level, int dx, int dy) const {
        const auto span = Span(level, dy);
        if (!span || dx < span->first || dx >= span->second) return 0;
        double weight = 0;
        for (const SpanStep& step : kernels[level].Row(dy)) {
            if (step.column <= dx) weight += step.weightedDelta;
        }
        return weight;
    }

    /// The columns from the first step of a row to its last.
    std::optional<std::pair<int, int>> Span(int level, int dy) const {
        const ApertureKernel& kernel = kernels[level];
        if (dy < kernel.firstRow || dy > kernel.lastRow || kernel.Row(dy).empty()) return {};
        return std::pair(kernel.Row(dy).front().column, kernel.Row(dy).back().column);
    }

    VuzavovadiHost host;
    LevelKernels kernels;
    std::array<HostArray<std::byte>, kDepthLevelCount> memory;
};

PaddedPicture Pad(const BlurScene<>& scene, const DepthSampler& depth) {
    const Extent margin = scene.params.OverflowMargin(1);
    PaddedPicture padded{kWidth + 2 * int(margin.x), kHeight + 2 * int(margin.y), int(margin.x),
                         int(margin.y)};
    for (int y = 0; y < padded.height; ++y) {
        for (int x = 0; x < padded.width; ++x) {
            const int sx = std::clamp(x - padded.marginX, 0, kWidth - 1);
            const int sy = std::clamp(y - padded.marginY, 0, kHeight - 1);
            padded.colors.push_back(scene.source.At(sx, sy));
            padded.levels.push_back(depth.LevelAt(sx, sy));
        }
    }
    return padded;
}

/// The lowest level under each pixel's footprint, which is cut off at the padded picture's edges.
std::vector<int> FootprintMinima(const PaddedPicture& p, const Kernels& kernels) {
    std::vector<int> minima;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const int level = p.levels[p.Index(x, y)];
            int lowest = level;
            const ApertureKernel& kernel = kernels.kernels[level];
            bool entered = false;
            for (int dy = std::max(kernel.firstRow, -y); dy <= kernel.lastRow; ++dy) {
                const auto span = kernels.Span(level, dy);
                if (!span || y + dy >= p.height) continue;
                if (!entered && x + span->first >= p.width) break;
                entered = true;
                const int right = std::clamp(x + span->second, 0, p.width - 1);
                for (int c = std::clamp(x + span->first, 0, right); c <= right; ++c) {
                    lowest = std::min(lowest, p.levels[p.Index(c, y + dy)]);
                }
            }
            minima.push_back(lowest);
        }
    }
    return minima;
}

/// What one column of a row holds after the scatter, and what it offers to the levels in front.
struct Column {
    ChannelSum color{};
    double coverage = 0;
    ChannelSum background{};  ///< Averaged over the levels at and behind its own pixel.
    bool hasBackground = false;
};

std::vector<Color> ReferenceBlur(const BlurScene<>& scene, const DepthSampler& depth) {
    const Kernels kernels(scene.params);
    const PaddedPicture p = Pad(scene, depth);
    const std::vector<int> minima = FootprintMinima(p, kernels);

    // The scatter: every level's sum at every pixel.
    std::map<int, std::vector<WeightedColor<double>>> scatter;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const int level = p.levels[p.Index(x, y)];
            const ApertureKernel& kernel = kernels.kernels[level];
            auto& sums = scatter.try_emplace(level, p.colors.size()).first->second;
            for (int r = std::max(0, y + kernel.firstRow); r < p.height; ++r) {
                for (int c = 0; c < p.width; ++c) {
                    const double w = kernels.Weight(level, c - x, r - y) * kernel.inverseSum;
                    sums[p.Index(c, r)].AddScaled({Widen(p.colors[p.Index(x, y)]), 1}, w);
                }
            }
        }
    }

    // The composite, front to back.
    std::vector<Column> columns(p.colors.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        Column& column = columns[i];
        WeightedColor<double> background{};
        for (auto level = scatter.rbegin(); level != scatter.rend(); ++level) {
            if (level->first < minima[i]) break;
            const auto& [color, weight] = level->second[i];
            if (weight <= 0) continue;
            if (level->first <= p.levels[i]) background.AddScaled({color, weight}, 1);
            if (column.coverage < 1) {
                column.color += color * std::min(1.0, (1 - column.coverage) / weight);
            }
            column.coverage += weight;
        }
        column.hasBackground = background.weight > 0;
        if (column.hasBackground) column.background = background.color / background.weight;
    }

    // The gather, and the output.
    std::vector<Color> output;
    for (int y = p.marginY; y < p.height - p.marginY; ++y) {
        for (int x = p.marginX; x < p.width - p.marginX; ++x) {
            const Column& own = columns[p.Index(x, y)];
            ChannelSum color = own.color;
            color.alpha = std::clamp(color.alpha, 0.0, 1.0);
            const int level = p.levels[p.Index(x, y)];
            WeightedColor<double> gathered{};
            for (int r = 0; r < p.height; ++r) {
                for (int c = 0; c < p.width; ++c) {
                    const double w = kernels.Weight(level, c - x, r - y);
                    const int behind = p.levels[p.Index(c, r)];
                    if (w == 0 || behind > level) continue;
                    const double depth = level - behind + 1;
                    gathered.AddScaled({columns[p.Index(c, r)].background * depth, depth}, w);
                }
            }
            const double gap = 1 - own.coverage;
            if (gap > 0) {
                ChannelSum fill = gathered.color;
                if (gathered.weight > kLeastGatheredWeight) fill = fill / gathered.weight;
                fill.alpha = std::clamp(fill.alpha, 0.0, 1.0);
                color += fill * gap;
            }
            output.push_back(Unpremultiply(color, 1).As<float>());
        }
    }
    return output;
}

TEST(LensBlur, AgreesWithADirectReckoning) {
    BlurScene scene(kWidth, kHeight);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    scene.source.Paint([&](int, int) {
        return Color{1, unit(random), unit(random), unit(random)};
    });
    // Levels 0, 90, 180 and 255 in blocks and stripes, so that near things border far ones.
    constexpr int kLevels[] = {0, 90, 180, 255};
    scene.depth.Paint([&](int x, int y) {
        const int level = kLevels[(x / 7 + (y / 5) * 3 + (x + y) / 11) % 4];
        return (level + 0.5f) / 255;
    });
    scene.radii[0] = 3;
    scene.radii[90] = 0;
    scene.radii[180] = 2.5;
    scene.radii[255] = 1.5;
    ASSERT_EQ(scene.Render(1), DofStatus::Ok);
    ASSERT_EQ(scene.tileCount, 1);

    // The sampler's tables go back to the host that gave them, so it must outlive them.
    const VuzavovadiHost host;
    DepthSampler depth;
    ASSERT_TRUE(depth.Build(host, scene.depth, scene.params.depth));
    const std::vector<Color> expected = ReferenceBlur(scene, depth);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_LT(Difference(scene.output.At(x, y), expected[y * kWidth + x]), 2e-4)
                << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace voxtrel::dof
