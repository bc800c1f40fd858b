#include "standalone/layers/OutlineFill.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Point.h"

namespace voxtrel::standalone {
namespace {

using Point = KXMath::Point2<double>;

constexpr int kScanlinesPerRow = 8;
constexpr int kStepsPerCurve = 24;

struct Crossing {
    double x;
    int winding;
};

/// Where the outlines cross each scanline.
class Scanlines {
public:
    explicit Scanlines(int rows) : lines_(static_cast<size_t>(rows) * kScanlinesPerRow) {}

    void AddOutline(const Outline& outline, Point scale) {
        const auto place = [&](hostapi::Vector2 position, hostapi::Vector2 tangent = {}) {
            return Point{position.x + tangent.x, position.y + tangent.y} * scale;
        };
        for (size_t i = 0; i < outline.vertices.size(); ++i) {
            const hostapi::PathVertex& from = outline.vertices[i];
            const hostapi::PathVertex& to = outline.vertices[(i + 1) % outline.vertices.size()];
            AddCurve(place(from.position), place(from.position, from.tangentOut),
                     place(to.position, to.tangentIn), place(to.position));
        }
    }

    std::vector<std::vector<Crossing>>& Lines() { return lines_; }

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
            return static_cast<size_t>(std::clamp(line, 0.0, static_cast<double>(lines_.size())));
        };
        const size_t end = firstLineBelow(std::max(from.y, to.y));
        for (size_t line = firstLineBelow(std::min(from.y, to.y)); line < end; ++line) {
            const double y = (static_cast<double>(line) + 0.5) / kScanlinesPerRow;
            const double x = std::lerp(from.x, to.x, (y - from.y) / (to.y - from.y));
            lines_[line].push_back({x, to.y > from.y ? 1 : -1});
        }
    }

    std::vector<std::vector<Crossing>> lines_;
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

}  // namespace

std::vector<float> FillOutlines(std::span<const Outline> outlines, FillRule rule,
                                hostapi::Vector2 scale, hostapi::Size size) {
    Scanlines scanlines(size.height);
    for (const Outline& outline : outlines) {
        if (outline.closed) scanlines.AddOutline(outline, {scale.x, scale.y});
    }

    const auto width = static_cast<size_t>(size.width);
    std::vector<float> coverage(width * size.height);
    for (size_t line = 0; line < scanlines.Lines().size(); ++line) {
        std::vector<Crossing>& crossings = scanlines.Lines()[line];
        std::ranges::sort(crossings, {}, &Crossing::x);
        const auto row = std::span(coverage).subspan(line / kScanlinesPerRow * width, width);
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].winding;
            const bool inside = rule == FillRule::NonZero ? winding != 0 : winding % 2 != 0;
            if (inside) CoverSpan(row, crossings[i].x, crossings[i + 1].x);
        }
    }
    return coverage;
}

}  // namespace voxtrel::standalone
