#include "geometry/extrusion/FillWork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "geometry/ModelBudget.h"

namespace voxtrel {
namespace {

/// Bands across the sweep in which crossings are looked for; edges in bands apart cannot cross.
constexpr size_t kMostBands = 1024;

/// Points in the order in which the sweep meets them: from low x to high, then from low y.
using SweepKey = std::pair<float, float>;

SweepKey KeyOf(Float3 point) {
    return {point.x, point.y};
}

struct Edge {
    Float2 a, b;
    float minX, maxX;
    size_t contour;
    size_t firstBand = 0, lastBand = 0;
};

/// Twice the signed area of the triangle abc, in doubles, which no float coordinate overflows.
double Turn(Float2 a, Float2 b, Float2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

int SignOf(double value) {
    return (value > 0) - (value < 0);
}

/// Whether p, known to lie on the line through a and b, lies between them.
bool IsWithin(Float2 a, Float2 b, Float2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

/// Whether two edges meet: where they cross, where an end of one lies on the other, and where
/// they run along each other. The tessellator merges the two at each of these. The neighbours of
/// a contour, which share a point, do not count.
bool Meet(const Edge& e, const Edge& f) {
    const int eToFa = SignOf(Turn(e.a, e.b, f.a)), eToFb = SignOf(Turn(e.a, e.b, f.b));
    const int fToEa = SignOf(Turn(f.a, f.b, e.a)), fToEb = SignOf(Turn(f.a, f.b, e.b));
    if (eToFa * eToFb < 0 && fToEa * fToEb < 0) return true;
    if (e.contour == f.contour && (e.a == f.a || e.a == f.b || e.b == f.a || e.b == f.b)) {
        return false;
    }
    return (eToFa == 0 && IsWithin(e.a, e.b, f.a)) || (eToFb == 0 && IsWithin(e.a, e.b, f.b)) ||
           (fToEa == 0 && IsWithin(f.a, f.b, e.a)) || (fToEb == 0 && IsWithin(f.a, f.b, e.b));
}

class FillMeter {
public:
    explicit FillMeter(std::span<const ContourRecord> records) {
        for (const ContourRecord& record : records) {
            if (IsFillable(record)) work_.points += record.points.size();
        }
        if (!work_.IsWithinLimits()) return;
        for (const ContourRecord& record : records) {
            if (IsFillable(record)) AddContour(record);
            ++contourCount_;
        }
    }

    FillWork Measure() {
        if (work_.IsWithinLimits()) CountContourStarts();
        if (work_.IsWithinLimits()) CountCrossings();
        return work_;
    }

private:
    void AddContour(const ContourRecord& record) {
        for (size_t j = 0; j < record.points.size(); ++j) {
            const SweepKey here = KeyOf(record.points[j]);
            const SweepKey next = KeyOf(record.points[record.Next(j)]);
            const SweepKey previous = KeyOf(record.points[record.Previous(j)]);
            if (here < previous && here < next) contourStarts_.push_back(here);
            if (here == next) continue;
            edgeStarts_.push_back(std::min(here, next));
            edgeEnds_.push_back(std::max(here, next));
            const Float3 a = record.points[j], b = record.points[record.Next(j)];
            edges_.push_back(
                {{a.x, a.y}, {b.x, b.y}, std::min(a.x, b.x), std::max(a.x, b.x), contourCount_});
        }
    }

    /// Where both edges of a point lead on, a contour enters the sweep, and the tessellator walks
    /// along the edges that the sweep line crosses there, from its lowest, to find its place.
    void CountContourStarts() {
        std::ranges::sort(contourStarts_);
        std::ranges::sort(edgeStarts_);
        std::ranges::sort(edgeEnds_);
        size_t begun = 0, ended = 0;
        for (const SweepKey& start : contourStarts_) {
            while (begun < edgeStarts_.size() && edgeStarts_[begun] < start) ++begun;
            while (ended < edgeEnds_.size() && edgeEnds_[ended] <= start) ++ended;
            work_.sweepSteps += begun - ended;
        }
    }

    /// Sweeps the edges in the order of their left ends, each met with the edges still open in
    /// its bands. A meeting is counted in the first band that its two edges share.
    void CountCrossings() {
        if (edges_.empty()) return;
        float low = edges_[0].a.y, high = low;
        for (const Edge& edge : edges_) {
            low = std::min({low, edge.a.y, edge.b.y});
            high = std::max({high, edge.a.y, edge.b.y});
        }
        const size_t bandCount =
            std::clamp<size_t>(std::sqrt(double(edges_.size())), 1, kMostBands);
        const double bandsPerUnit = high > low ? bandCount / (double(high) - low) : 0.0;
        const auto bandOf = [&](float y) {
            return std::min(bandCount - 1, size_t((double(y) - low) * bandsPerUnit));
        };
        for (Edge& edge : edges_) {
            edge.firstBand = bandOf(std::min(edge.a.y, edge.b.y));
            edge.lastBand = bandOf(std::max(edge.a.y, edge.b.y));
        }
        std::vector<uint32_t> order(edges_.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::sort(order, {}, [&](uint32_t index) { return edges_[index].minX; });

        std::vector<std::vector<uint32_t>> open(bandCount);
        for (const uint32_t index : order) {
            const Edge& edge = edges_[index];
            for (size_t band = edge.firstBand; band <= edge.lastBand; ++band) {
                MeetOpenEdges(edge, band, open[band]);
                open[band].push_back(index);
                if (!work_.IsWithinLimits()) return;
            }
        }
    }

    /// Closes the edges of a band that end before `edge` begins, and counts where it meets the
    /// others.
    void MeetOpenEdges(const Edge& edge, size_t band, std::vector<uint32_t>& open) {
        for (size_t i = 0; i < open.size();) {
            const Edge& other = edges_[open[i]];
            if (other.maxX < edge.minX) {
                open[i] = open.back();
                open.pop_back();
                continue;
            }
            ++work_.sweepSteps;
            if (std::max(edge.firstBand, other.firstBand) == band && Meet(edge, other)) {
                ++work_.crossings;
            }
            ++i;
        }
        ++work_.sweepSteps;
    }

    FillWork work_;
    size_t contourCount_ = 0;
    std::vector<Edge> edges_;
    std::vector<SweepKey> edgeStarts_, edgeEnds_, contourStarts_;
};

}  // namespace

bool IsFillable(const ContourRecord& record) {
    return std::ranges::all_of(record.points, [](Float3 point) {
        return std::abs(point.x) < kMaxFillCoordinate && std::abs(point.y) < kMaxFillCoordinate;
    });
}

bool FillWork::IsWithinLimits() const {
    return points <= kMaxFillPoints && crossings <= kMaxFillCrossings &&
           sweepSteps <= kMaxFillSweepSteps;
}

FillWork MeasureFillWork(std::span<const ContourRecord> records) {
    return FillMeter(records).Measure();
}

void CheckFillWork(std::span<const ContourRecord> records) {
    const FillWork work = MeasureFillWork(records);
    if (work.points > kMaxFillPoints) {
        throw ModelTooLargeError(fmt::format(
            "it has more than {} points in one object, too many to fill", kMaxFillPoints));
    }
    if (work.crossings > kMaxFillCrossings) {
        throw ModelTooLargeError(fmt::format(
            "its contours cross or touch more than {} times in one object, too often to fill",
            kMaxFillCrossings));
    }
    if (work.sweepSteps > kMaxFillSweepSteps) {
        throw ModelTooLargeError(fmt::format(
            "its contours lie too densely side by side to fill: one object would take more "
            "than {} steps",
            kMaxFillSweepSteps));
    }
}

}  // namespace voxtrel
