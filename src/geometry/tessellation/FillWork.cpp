#include "geometry/tessellation/FillWork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>

namespace voxtrel {
namespace {

/// Bands across the sweep in which meetings are looked for; edges in bands apart cannot meet.
constexpr size_t kMostBands = 1024;

/// A contour of no more points is weighed by meeting every edge with every other, which spares the
/// sweep's sorting and lists: most faces of model files are that small.
constexpr size_t kPairedPoints = 32;

/// A face may cross itself about twice at each corner, and a few times more when it is small.
constexpr size_t kFaceCrossingsPerCorner = 2;
constexpr size_t kFaceFreeCrossings = 16;

/// What the tessellator takes, measured with faces and outlines that each make one of these
/// dominate: a notched disc for the steps that place contours, stars whose every edge crosses
/// every other for crossings and relabels.
constexpr double kPointNanoseconds = 600;
constexpr double kCrossingNanoseconds = 2600;
constexpr double kPlacingStepNanoseconds = 25;
constexpr double kRelabelNanoseconds = 10;
/// What the weighing takes to meet two edges, which is counted with the rest of the sweep steps.
constexpr double kComparisonNanoseconds = 3.5;

/// Any face may take this long to fill, as long as a disc of a thousand notches takes.
constexpr double kFreeFaceFillNanoseconds = 2e6;
/// A face framed in a picture of 1280 x 720 pixels takes llvmpipe about 10 ms to cover once more:
/// the fan of a notched disc of 10,000 corners, which covers it 675 times over, makes a frame take
/// 3 to 7 s longer than the fill does, and 16 s more of the processors' time.
constexpr double kFanCoverNanoseconds = 1e7;
/// No face keeps a load longer than a second or two, however costly its fan would be to draw: where
/// edges nearly run along each other, the tessellator may take a few times what is weighed.
constexpr double kMostFaceFillNanoseconds = 2e9;

struct Edge {
    PlanePoint a, b;
    double minX, maxX;
    size_t contour;
    size_t ordinal;   ///< Among the edges of its contour that have a length.
    size_t siblings;  ///< How many those are.
    size_t firstBand = 0, lastBand = 0;

    /// Whether `other` follows or precedes this edge along their contour.
    bool Adjoins(const Edge& other) const {
        return contour == other.contour && ((ordinal + 1) % siblings == other.ordinal ||
                                            (other.ordinal + 1) % siblings == ordinal);
    }
};

/// Twice the signed area of the triangle abc.
double Turn(PlanePoint a, PlanePoint b, PlanePoint c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int SignOf(double value) {
    return (value > 0) - (value < 0);
}

/// Whether p, known to lie on the line through a and b, lies between them.
bool IsWithin(PlanePoint a, PlanePoint b, PlanePoint p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

enum class Meeting { None, Touch, Cross };

/// Whether two edges meet, and how: they cross where each passes from one side of the other to its
/// other side; they touch where an end of one lies on the other, and where they run along each
/// other. The tessellator merges the two at each of these. Neighbours along a contour, which share
/// their point, do not count; other edges that come back to a point do.
Meeting Meet(const Edge& e, const Edge& f) {
    const int eToFa = SignOf(Turn(e.a, e.b, f.a)), eToFb = SignOf(Turn(e.a, e.b, f.b));
    const int fToEa = SignOf(Turn(f.a, f.b, e.a)), fToEb = SignOf(Turn(f.a, f.b, e.b));
    if (eToFa * eToFb < 0 && fToEa * fToEb < 0) return Meeting::Cross;
    if (e.Adjoins(f)) return Meeting::None;
    const bool touch =
        (eToFa == 0 && IsWithin(e.a, e.b, f.a)) || (eToFb == 0 && IsWithin(e.a, e.b, f.b)) ||
        (fToEa == 0 && IsWithin(f.a, f.b, e.a)) || (fToEb == 0 && IsWithin(f.a, f.b, e.b));
    return touch ? Meeting::Touch : Meeting::None;
}

/// Counts a meeting of two edges into `work`.
void Count(Meeting meeting, FillWork& work) {
    work.meetings += meeting != Meeting::None;
    work.crossings += meeting == Meeting::Cross;
}

/// Weighs the groups one after another into one sum.
class FillMeter {
public:
    FillMeter(const PlaneContours& contours, const FillLimits& limits)
        : contours_(contours), limits_(limits) {}

    FillWork Measure() {
        for (const std::vector<size_t>& group : GroupApartContours(contours_)) {
            if (!work_.IsWithin(limits_)) break;
            MeasureGroup(group);
        }
        return work_;
    }

private:
    void MeasureGroup(std::span<const size_t> group) {
        size_t points = 0;
        for (const size_t contour : group) points += contours_.Contour(contour).size();
        work_.points = std::max(work_.points, points);
        if (!work_.IsWithin(limits_)) return;

        edges_.clear();
        edgeStarts_.clear();
        edgeEnds_.clear();
        contourStarts_.clear();
        for (const size_t contour : group) AddContour(contour);
        const size_t meetingsBefore = work_.meetings;
        CountContourStarts();
        if (work_.IsWithin(limits_)) CountMeetings();
        // Every contour after the first, and every meeting, joins or splits loops of the group.
        const uint64_t joins = group.size() - 1 + (work_.meetings - meetingsBefore);
        work_.relabels += joins * points;
    }

    void AddContour(size_t contour) {
        const std::span<const PlanePoint> points = contours_.Contour(contour);
        const size_t count = points.size();
        const size_t firstEdge = edges_.size();
        for (size_t j = 0; j < count; ++j) {
            const PlanePoint here = points[j];
            const PlanePoint next = points[j + 1 == count ? 0 : j + 1];
            const PlanePoint previous = points[j == 0 ? count - 1 : j - 1];
            if (here < previous && here < next) contourStarts_.push_back(here);
            if (here == next) continue;
            edgeStarts_.push_back(std::min(here, next));
            edgeEnds_.push_back(std::max(here, next));
            edges_.push_back({.a = here,
                              .b = next,
                              .minX = std::min(here.x, next.x),
                              .maxX = std::max(here.x, next.x),
                              .contour = contour,
                              .ordinal = edges_.size() - firstEdge});
        }
        for (Edge& edge : std::span(edges_).subspan(firstEdge))
            edge.siblings = edges_.size() - firstEdge;
    }

    /// Where both edges of a point lead on, a contour enters the sweep, and the tessellator walks
    /// along the edges that the sweep line crosses there, from its lowest, to find its place.
    void CountContourStarts() {
        std::ranges::sort(contourStarts_);
        std::ranges::sort(edgeStarts_);
        std::ranges::sort(edgeEnds_);
        size_t begun = 0, ended = 0;
        for (const PlanePoint& start : contourStarts_) {
            while (begun < edgeStarts_.size() && edgeStarts_[begun] < start) ++begun;
            while (ended < edgeEnds_.size() && edgeEnds_[ended] <= start) ++ended;
            work_.sweepSteps += begun - ended;
            work_.placingSteps += begun - ended;
        }
    }

    /// Sweeps the edges in the order of their left ends, each met with the edges still open in
    /// its bands. A meeting is counted in the first band that its two edges share.
    void CountMeetings() {
        if (edges_.empty()) return;
        double low = edges_[0].a.y, high = low;
        for (const Edge& edge : edges_) {
            low = std::min({low, edge.a.y, edge.b.y});
            high = std::max({high, edge.a.y, edge.b.y});
        }
        const size_t bandCount =
            std::clamp<size_t>(std::sqrt(double(edges_.size())), 1, kMostBands);
        const double bandsPerUnit = high > low ? bandCount / (high - low) : 0.0;
        const auto bandOf = [&](double y) {
            return std::min(bandCount - 1, size_t((y - low) * bandsPerUnit));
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
                if (!work_.IsWithin(limits_)) return;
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
            if (std::max(edge.firstBand, other.firstBand) == band) Count(Meet(edge, other), work_);
            ++i;
        }
        ++work_.sweepSteps;
    }

    const PlaneContours& contours_;
    const FillLimits& limits_;
    FillWork work_;
    std::vector<Edge> edges_;
    std::vector<PlanePoint> edgeStarts_, edgeEnds_, contourStarts_;
};

/// The work of one small contour, weighed pair by pair.
FillWork MeasureSmallContour(std::span<const PlanePoint> points) {
    std::array<Edge, kPairedPoints> edges;
    size_t count = 0;
    for (size_t j = 0; j < points.size(); ++j) {
        const PlanePoint here = points[j], next = points[j + 1 == points.size() ? 0 : j + 1];
        if (here == next) continue;
        edges[count] = {.a = here,
                        .b = next,
                        .minX = std::min(here.x, next.x),
                        .maxX = std::max(here.x, next.x),
                        .contour = 0,
                        .ordinal = count};
        ++count;
    }
    FillWork work{.points = points.size()};
    for (size_t i = 0; i < count; ++i) {
        edges[i].siblings = count;
        for (size_t k = 0; k < i; ++k) Count(Meet(edges[i], edges[k]), work);
    }
    // The tessellator places the contour among its own edges at most at each point.
    work.sweepSteps = count * count;
    work.placingSteps = count * count;
    work.relabels = work.meetings * points.size();
    return work;
}

}  // namespace

FillLimits FaceFillLimits(size_t corners, double fanCover) {
    // An infinite cover, of a face whose loops enclose as much one way as the other, leaves the
    // most time; one below 1 is noise.
    const double needlessCover = std::max(fanCover - 1, 0.0);
    return {.points = corners,
            .meetings = SIZE_MAX,
            .crossings = kFaceCrossingsPerCorner * corners + kFaceFreeCrossings,
            .sweepSteps = UINT64_MAX,
            .relabels = UINT64_MAX,
            .nanoseconds = std::min(kFreeFaceFillNanoseconds + needlessCover * kFanCoverNanoseconds,
                                    kMostFaceFillNanoseconds)};
}

bool FillWork::IsWithin(const FillLimits& limits) const {
    return points <= limits.points && meetings <= limits.meetings &&
           crossings <= limits.crossings && sweepSteps <= limits.sweepSteps &&
           relabels <= limits.relabels && Nanoseconds() <= limits.nanoseconds;
}

double FillWork::Nanoseconds() const {
    const double comparisons = double(sweepSteps - placingSteps);
    // The relabels of a group are counted once its meetings are, which the weighing would go on
    // counting long after they have passed the time: each meeting relabels at most its points.
    const double relabelled = std::max(double(relabels), double(meetings) * double(points));
    // A crossing is a point that the sweep places anew, among as many edges as the group has at
    // the most: where edges nearly run along each other, the tessellator walks that far at each.
    const double placedCrossings = double(crossings) * double(points);
    return kPointNanoseconds * double(points) + kCrossingNanoseconds * double(crossings) +
           kPlacingStepNanoseconds * (double(placingSteps) + placedCrossings) +
           kRelabelNanoseconds * relabelled + kComparisonNanoseconds * comparisons;
}

FillWork MeasureFillWork(const PlaneContours& contours, const FillLimits& limits) {
    if (contours.ContourCount() == 1 && contours.points.size() <= kPairedPoints) {
        return MeasureSmallContour(contours.points);
    }
    return FillMeter(contours, limits).Measure();
}

size_t MostFillTriangles(size_t points, size_t crossings) {
    return 2 * (points + crossings);
}

}  // namespace voxtrel
