#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "dof/host/VuzavovadiHost.h"
#include "dof/pixels/EdgeMode.h"
#include "dof/pixels/PixelArray.h"
#include "dof/pixels/Rec709.h"

namespace voxtrel::dof {

/// A multiple of the running sum up to `index`; one before the first pixel is 0.
struct PrefixTerm {
    int index = -1;
    double factor = 0;
};

/// The sum over the positions in (from, to] of an axis that `mode` continues for ever, written as
/// running sums inside it.
std::array<PrefixTerm, 4> SplitInterval(int from, int to, int length, EdgeMode mode);

/// Averages a grey or colour picture over any rectangle in constant time. The picture must outlive
/// the table. Beyond an edge that neither clamps, mirrors nor repeats there is 0.
template <typename Pixel>
class SummedAreaTable {
public:
    using Traits = PixelTraits<Pixel>;
    using Sum = typename Traits::Sum;

    /// With `linearize`, Rec. 709 values are averaged decoded.
    SummedAreaTable(const PixelArray<Pixel>& source, EdgeMode edgeX, EdgeMode edgeY,
                    bool linearize = false)
        : source_(source), edgeX_(edgeX), edgeY_(edgeY), linearize_(linearize) {}

    DofStatus Build(const VuzavovadiHost& host, ProgressRange progress = {}) {
        const int height = source_.height;
        memory_ = host.Alloc<FloatPixel>(uint64_t(source_.width) * height);
        if (!memory_) return DofStatus::Error;
        table_ = PixelArray<FloatPixel>::Packed(memory_.get(), source_.width, height);

        return host.ForEachRow(height, progress.base * height, progress.scale * height, [&](int y) {
            Sum row{};
            for (int x = 0; x < source_.width; ++x) {
                row += Sample(x, y);
                table_.At(x, y) = Narrow(y > 0 ? row + Widen(table_.At(x, y - 1)) : row);
            }
        });
    }

    /// Over the columns x0 + 1 to x1 of the rows y0 + 1 to y1.
    Sum BoxSum(int x0, int x1, int y0, int y1) const {
        const auto columns = SplitInterval(x0, x1, source_.width, edgeX_);
        Sum sum{};
        for (const PrefixTerm& y : SplitInterval(y0, y1, source_.height, edgeY_)) {
            for (const PrefixTerm& x : columns) {
                if (x.index < 0 || y.index < 0) continue;
                sum += Widen(table_.At(x.index, y.index)) * (x.factor * y.factor);
            }
        }
        return sum;
    }

    /// The mean of the pixels at x0 to x1 and y0 to y1, both ends included; at a fractional end a
    /// pixel counts in part. A colour comes premultiplied.
    Sum AreaAverage(double x0, double x1, double y0, double y1) const {
        Sum sum{};
        double total = 0;
        for (const Band& y : SplitIntoBands(y0, y1)) {
            for (const Band& x : SplitIntoBands(x0, x1)) {
                const double weight = x.coverage * y.coverage;
                if (!x.isEnd || !y.isEnd) {
                    sum += BoxSum(x.from, x.to, y.from, y.to) * weight;
                } else if (source_.Contains(x.to, y.to)) {
                    sum += Sample(x.to, y.to) * weight;
                }
                total += weight * (x.to - x.from) * (y.to - y.from);
            }
        }
        const Sum average = LimitAbove(total != 0 ? sum / total : sum);
        return linearize_ ? EncodeRec709(average, kMax) : average;
    }

private:
    using FloatPixel = typename Traits::FloatPixel;
    static constexpr double kMax = PixelArray<Pixel>::kMax;

    /// The positions in (from, to], all covered alike.
    struct Band {
        int from, to;
        double coverage;
        bool isEnd;
    };

    static std::array<Band, 3> SplitIntoBands(double from, double to) {
        const int first = int(std::floor(from));
        const int last = int(std::floor(to));
        return {{{first - 1, first, 1 - (from - first), true},
                 {first, last, 1, false},
                 {last, last + 1, to - last, true}}};
    }

    static float Narrow(double sum) { return float(sum); }
    static Argb<float> Narrow(const ChannelSum& sum) { return sum.As<float>(); }

    static double LimitAbove(double value) { return std::min(value, kMax); }
    static ChannelSum LimitAbove(ChannelSum color) {
        color.alpha = LimitAbove(color.alpha);
        if (std::floating_point<typename Traits::Channel>) return color;
        return color.MapColor([](double value) { return LimitAbove(value); });
    }

    Sum Sample(int x, int y) const {
        const Sum value = source_.ReadPremultiplied(x, y);
        return linearize_ ? DecodeRec709(value, kMax) : value;
    }

    PixelArray<Pixel> source_;
    EdgeMode edgeX_, edgeY_;
    bool linearize_;
    HostArray<FloatPixel> memory_;
    PixelArray<FloatPixel> table_;
};

}  // namespace voxtrel::dof
