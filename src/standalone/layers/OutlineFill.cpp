#include "standalone/layers/OutlineFill.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Point.h"

namespace voxtrel::standalone {
namespace {

using Point = KXMath::Point2<double>;

constexpr int kScanlinesPerRow = 8;
constexpr int kStepsPerCurve = 24;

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

/// The edges of the outlines, in the order of the first scanline that each crosses. A fill keeps
/// only these and the crossings of one scanline: the crossings of all of them, which a long
/// outline has hundreds of millions of, are never kept together.
class EdgeList {
public:
    explicit EdgeList(size_t lines) : lines_(lines) {}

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

private:
    void AddCurve(Point a, Point b, Point c, Point d) {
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

    void AddEdge(Point from, Point to) {
        const auto firstLineBelow = [&](double y) {
            const double line = std::ceil(y * kScanlinesPerRow - 0.5);
            return static_cast<size_t>(std::clamp(line, 0.0, static_cast<double>(lines_)));
        };
        const size_t first = firstLineBelow(std::min(from.y, to.y));
        const size_t end = firstLineBelow(std::max(from.y, to.y));
        if (first < end) edges_.push_back({first, end, from, to, to.y > from.y ? 1 : -1});
    }

    size_t lines_;
    std::vector<Edge> edges_;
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

void CoverScanline(std::vector<Crossing>& crossings, FillRule rule, std::span<float> row) {
    std::ranges::sort(crossings, {}, &Crossing::x);
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].winding;
        const bool inside = rule == FillRule::NonZero ? winding != 0 : winding % 2 != 0;
        if (inside) CoverSpan(row, crossings[i].x, crossings[i + 1].x);
    }
}

}  // namespace

std::vector<float> FillOutlines(std::span<const Outline> outlines, FillRule rule,
                                hostapi::Vector2 scale, hostapi::Size size) {
    const size_t lines = static_cast<size_t>(size.height) * kScanlinesPerRow;
    EdgeList list(lines);
    for (const Outline& outline : outlines) {
        if (outline.closed) list.AddOutline(outline, {scale.x, scale.y});
    }
    const std::vector<Edge>& edges = list.Sorted();

    const auto width = static_cast<size_t>(size.width);
    std::vector<float> coverage(width * size.height);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    for (size_t line = 0; line < lines; ++line) {
        for (; next < edges.size() && edges[next].firstLine == line; ++next) {
            active.push_back(&edges[next]);
        }
        std::erase_if(active, [&](const Edge* edge) { return edge->endLine <= line; });
        if (active.empty()) {
            if (next == edges.size()) break;
            continue;
        }
        crossings.clear();
        const double y = ScanlineY(line);
        for (const Edge* edge : active) crossings.push_back({edge->XAt(y), edge->winding});
        const auto row = std::span(coverage).subspan(line / kScanlinesPerRow * width, width);
        CoverScanline(crossings, rule, row);
    }
    return coverage;
}

}  // namespace voxtrel::standalone
