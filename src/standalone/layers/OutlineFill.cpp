#include "standalone/layers/OutlineFill.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Point.h"

namespace voxtrel::standalone {
namespace {

using Point = KXMath::Point2<double>;

constexpr int kScanlinesPerRow = 8;
constexpr int kStepsPerCurve = 24;

/// Scanlines that a slanted edge keeps either side of where it crosses the layer, so that rounding
/// never moves a crossing inside the layer to its side.
constexpr size_t kSpare = 2;

/// A piece of an outline between the scanlines that it crosses: `firstLine` up to `endLine`.
struct Edge {
    size_t firstLine;
    size_t endLine;
    Point from;
    Point to;
    int winding;

    double XAt(double y) const { return std::lerp(from.x, to.x, (y - from.y) / (to.y - from.y)); }
};

struct Crossing {
    double x;
    int winding;
};

double ScanlineY(size_t line) {
    return (static_cast<double>(line) + 0.5) / kScanlinesPerRow;
}

/// The box that holds some points.
struct Bounds {
    Point low{INFINITY, INFINITY};
    Point high{-INFINITY, -INFINITY};

    void Add(Point p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
};

/// The edges of the outlines that cross the layer, in the order of the first scanline that each
/// crosses. A fill keeps only these and the crossings of one scanline: the crossings of all of
/// them, which a long outline has hundreds of millions of, are never kept together.
///
/// What lies beside the layer costs nothing on its scanlines. Right of it, above or below, an edge
/// changes no pixel, and is left out. Left of it, an edge only turns the winding of the scanlines
/// that it spans, so it is kept as that turn alone.
class EdgeList {
public:
    EdgeList(size_t lines, double width)
        : lines_(lines), width_(width), heightInLines_(double(lines)), windingTurns_(lines + 1) {}

    void AddOutline(const Outline& outline, Point scale) {
        const auto place = [&](hostapi::Vector2 position, hostapi::Vector2 tangent = {}) {
            return Point{position.x + tangent.x, position.y + tangent.y} * scale;
        };
        for (size_t i = 0; i < outline.vertices.size(); ++i) {
            const hostapi::PathVertex& from = outline.vertices[i];
            const hostapi::PathVertex& to = outline.vertices[(i + 1) % outline.vertices.size()];
            const bool straight =
                from.tangentOut == hostapi::Vector2{} && to.tangentIn == hostapi::Vector2{};
            if (straight) {
                AddEdge(place(from.position), place(to.position));
            } else {
                AddCurve(place(from.position), place(from.position, from.tangentOut),
                         place(to.position, to.tangentIn), place(to.position));
            }
        }
    }

    /// Sorted by their first scanline.
    std::vector<Edge>& Sorted() {
        std::ranges::sort(edges_, {}, &Edge::firstLine);
        return edges_;
    }

    /// The winding that edges left of the layer give scanline `line`, for lines in turn.
    int WindingLeftOf(size_t line) {
        windingLeft_ += windingTurns_[line];
        return windingLeft_;
    }

private:
    bool CrossesScanlines(const Bounds& bounds) const {
        return bounds.high.y > 0 && bounds.low.y * kScanlinesPerRow < heightInLines_;
    }

    void AddCurve(Point a, Point b, Point c, Point d) {
        // A curve lies within its control points.
        Bounds bounds;
        for (const Point p : {a, b, c, d}) bounds.Add(p);
        if (!CrossesScanlines(bounds) || bounds.low.x >= width_) return;
        // Left of the layer, a curve turns each scanline's winding as the line between its ends.
        if (bounds.high.x <= 0) return AddEdge(a, d);

        Point previous = a;
        for (int step = 1; step <= kStepsPerCurve; ++step) {
            const double t = static_cast<double>(step) / kStepsPerCurve;
            const double s = 1.0 - t;
            const Point next =
                a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
            AddEdge(previous, next);
            previous = next;
        }
    }

    /// The first scanline at or below `y`, within the layer's; the first for no number.
    size_t FirstLineBelow(double y) const {
        const double line = std::ceil(y * kScanlinesPerRow - 0.5);
        if (!(line > 0)) return 0;
        return static_cast<size_t>(std::min(line, static_cast<double>(lines_)));
    }

    void AddEdge(Point from, Point to) {
        const size_t first = FirstLineBelow(std::min(from.y, to.y));
        const size_t end = FirstLineBelow(std::max(from.y, to.y));
        if (first < end) Keep({first, end, from, to, to.y > from.y ? 1 : -1});
    }

    void Keep(Edge edge) {
        if (edge.from.x >= width_ && edge.to.x >= width_) return;
        if (edge.from.x <= 0 && edge.to.x <= 0) return TurnWinding(edge);
        if (edge.from.x == edge.to.x) return edges_.push_back(edge);

        // A long slanted edge may cross the layer in a few of the scanlines that it spans. Beside
        // the layer, it is kept as it would be wholly there: the scanlines above and below the
        // crossing are on one side each. The crossing takes a scanline more either way, where a
        // crossing beside the layer changes no pixel.
        const Point upper = edge.from.y < edge.to.y ? edge.from : edge.to;
        const Point lower = edge.from.y < edge.to.y ? edge.to : edge.from;
        const auto yAtX = [&](double x) {
            const double t = std::clamp((x - upper.x) / (lower.x - upper.x), 0.0, 1.0);
            return std::lerp(upper.y, lower.y, t);
        };
        const auto [top, bottom] = std::minmax({yAtX(0), yAtX(width_)});
        const size_t firstInside = std::max(edge.firstLine + kSpare, FirstLineBelow(top)) - kSpare;
        const size_t endInside = std::min(edge.endLine, FirstLineBelow(bottom) + kSpare);
        KeepBeside({edge.firstLine, firstInside, edge.from, edge.to, edge.winding}, upper.x);
        KeepBeside({endInside, edge.endLine, edge.from, edge.to, edge.winding}, lower.x);
        if (firstInside < endInside) {
            edges_.push_back({firstInside, endInside, edge.from, edge.to, edge.winding});
        }
    }

    /// The scanlines of a piece of an edge that lies wholly left or right of the layer at `x`.
    void KeepBeside(const Edge& piece, double x) {
        if (piece.firstLine < piece.endLine && x <= 0) TurnWinding(piece);
    }

    void TurnWinding(const Edge& edge) {
        windingTurns_[edge.firstLine] += edge.winding;
        windingTurns_[edge.endLine] -= edge.winding;
    }

    size_t lines_;
    double width_;
    double heightInLines_;
    std::vector<Edge> edges_;
    /// How the winding left of the layer changes from one scanline to the next.
    std::vector<int> windingTurns_;
    int windingLeft_ = 0;
};

void CoverSpan(std::span<float> row, double left, double right) {
    const auto width = static_cast<double>(row.size());
    left = std::clamp(left, 0.0, width);
    right = std::clamp(right, 0.0, width);
    for (double x = std::floor(left); x < right; ++x) {
        const double covered = std::min(right, x + 1.0) - std::max(left, x);
        row[static_cast<size_t>(x)] += static_cast<float>(covered / kScanlinesPerRow);
    }
}

/// The crossings of one scanline, right of a winding of `windingLeft`, fill from the layer's left
/// to its right.
void CoverScanline(std::vector<Crossing>& crossings, int windingLeft, FillRule rule,
                   std::span<float> row) {
    std::ranges::sort(crossings, {}, &Crossing::x);
    const auto isInside = [rule](int winding) {
        return rule == FillRule::NonZero ? winding != 0 : winding % 2 != 0;
    };
    int winding = windingLeft;
    double left = -INFINITY;
    for (const Crossing& crossing : crossings) {
        if (isInside(winding)) CoverSpan(row, left, crossing.x);
        winding += crossing.winding;
        left = crossing.x;
    }
    if (isInside(winding)) CoverSpan(row, left, INFINITY);
}

}  // namespace

std::vector<float> FillOutlines(std::span<const Outline> outlines, FillRule rule,
                                hostapi::Vector2 scale, hostapi::Size size) {
    const size_t lines = static_cast<size_t>(size.height) * kScanlinesPerRow;
    const auto width = static_cast<size_t>(size.width);
    EdgeList list(lines, static_cast<double>(width));
    for (const Outline& outline : outlines) {
        if (outline.closed) list.AddOutline(outline, {scale.x, scale.y});
    }
    const std::vector<Edge>& edges = list.Sorted();

    std::vector<float> coverage(width * size.height);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    for (size_t line = 0; line < lines; ++line) {
        for (; next < edges.size() && edges[next].firstLine == line; ++next) {
            active.push_back(&edges[next]);
        }
        std::erase_if(active, [&](const Edge* edge) { return edge->endLine <= line; });
        const int windingLeft = list.WindingLeftOf(line);
        if (active.empty() && windingLeft == 0) continue;
        crossings.clear();
        const double y = ScanlineY(line);
        for (const Edge* edge : active) crossings.push_back({edge->XAt(y), edge->winding});
        const auto row = std::span(coverage).subspan(line / kScanlinesPerRow * width, width);
        CoverScanline(crossings, windingLeft, rule, row);
    }
    return coverage;
}

}  // namespace voxtrel::standalone
