#include "geometry/extrusion/OutlineContour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>

#include "geometry/extrusion/ContourRecord.h"

namespace voxtrel {
namespace {

constexpr std::array kSamplesByResolution = {2, 5, 10, 20, 40};
constexpr float kShortHandle = 0.1f;
constexpr float kRepeatTolerance = 0.001f;
constexpr float kClosingTolerance = 0.00001f;
constexpr float kWidestSpikeDegrees = 45.0f;

int SamplesPerSegment(int resolution) {
    if (resolution < 0) return 1;
    return kSamplesByResolution[std::min<size_t>(resolution, kSamplesByResolution.size() - 1)];
}

/// The distance along the axis on which the points differ more.
float AxisDistance(Float2 a, Float2 b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

/// Leaves out the segment's end, which is the start of the next one. A `closing` segment between
/// equal anchors only returns to the start: producers repeat the first point at the end of a
/// contour with its handles, and as a curve that segment would add a loop which is not drawn.
void AppendSegment(const OutlinePoint& from, const OutlinePoint& to, int samples, bool closing,
                   std::vector<Float2>& out) {
    const bool straight =
        (Length(from.outHandle) < kShortHandle && Length(to.inHandle) < kShortHandle) ||
        (closing && AxisDistance(from.anchor, to.anchor) <= kRepeatTolerance);
    const Float2 p0 = from.anchor;
    const Float2 p1 = from.anchor + from.outHandle;
    const Float2 p2 = to.anchor + to.inHandle;
    const Float2 p3 = to.anchor;
    const Float2 c = (p1 - p0) * 3.0f;
    const Float2 b = (p2 - p1) * 3.0f - c;
    const Float2 a = p3 - p0 - c - b;
    for (int k = 0; k < samples; ++k) {
        const float t = 1.0f / samples * k;
        const Float2 point =
            straight ? p3 * t + p0 * (1.0f - t) : a * (t * t * t) + b * (t * t) + c * t + p0;
        if (!out.empty() && AxisDistance(point, out.back()) <= kRepeatTolerance) continue;
        out.push_back(point);
    }
}

/// Where a path doubles back on itself, removing the tip leaves two equal points. One of them has
/// to go as well, or the rest of that spike would hide behind the pair.
bool IsSpike(Float2 previous, Float2 point, Float2 next, const AngleThreshold& threshold) {
    return AxisDistance(point, next) <= kRepeatTolerance ||
           threshold.IsBelow(WorkingDirection(point, previous), WorkingDirection(point, next));
}

/// Removes the first spike until none is left. A removal changes the angles at its two neighbours
/// only, so only they need to be looked at again, and the first spike is always the lowest of the
/// points still to be looked at. The points stay a ring of links, so that a contour of a million
/// spikes costs a million removals and no more.
void RemoveSpikes(std::vector<Float2>& points, float thresholdDegrees) {
    const AngleThreshold threshold(thresholdDegrees);
    const size_t count = points.size();
    // Most contours have none, and the points before the first one are no spikes until a removal
    // beside them makes them one.
    size_t first = 0;
    while (first < count && !IsSpike(points[first == 0 ? count - 1 : first - 1], points[first],
                                     points[first + 1 == count ? 0 : first + 1], threshold)) {
        ++first;
    }
    if (first == count) return;

    std::vector<size_t> next(count), previous(count);
    for (size_t i = 0; i < count; ++i) {
        next[i] = i + 1 == count ? 0 : i + 1;
        previous[i] = i == 0 ? count - 1 : i - 1;
    }
    std::vector<bool> removed(count);
    // Indices in rising order already form a heap, so that it is made in one pass.
    std::vector<size_t> all(count - first);
    std::iota(all.begin(), all.end(), first);
    std::priority_queue<size_t, std::vector<size_t>, std::greater<>> pending(std::greater<>(),
                                                                             std::move(all));
    while (!pending.empty()) {
        const size_t at = pending.top();
        pending.pop();
        if (removed[at] ||
            !IsSpike(points[previous[at]], points[at], points[next[at]], threshold)) {
            continue;
        }
        removed[at] = true;
        next[previous[at]] = next[at];
        previous[next[at]] = previous[at];
        pending.push(previous[at]);
        pending.push(next[at]);
    }
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!removed[i]) points[kept++] = points[i];
    }
    points.resize(kept);
}

}  // namespace

std::vector<Float2> FlattenContour(std::span<const OutlinePoint> contour, int resolution,
                                   float spikeFilter) {
    return *FlattenContourWithin(contour, resolution, spikeFilter, SIZE_MAX);
}

std::optional<std::vector<Float2>> FlattenContourWithin(std::span<const OutlinePoint> contour,
                                                        int resolution, float spikeFilter,
                                                        size_t maxPoints) {
    std::vector<Float2> points;
    const int samples = SamplesPerSegment(resolution);
    // A contour of one point is a single loop, which closes nothing else.
    const size_t last = contour.size() - 1;
    for (size_t i = 0; i < contour.size(); ++i) {
        AppendSegment(contour[i], contour[i == last ? 0 : i + 1], samples, i == last && i > 0,
                      points);
        if (points.size() > maxPoints) return std::nullopt;
    }
    if (!points.empty() && AxisDistance(points.back(), points.front()) < kClosingTolerance) {
        points.pop_back();
    }
    if (spikeFilter > 0.0f) RemoveSpikes(points, kWidestSpikeDegrees * std::min(spikeFilter, 1.0f));
    return points;
}

}  // namespace voxtrel
