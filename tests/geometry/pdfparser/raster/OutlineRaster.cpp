// pdf_outline_raster FILE.pdf DOTS_PER_INCH PAGE_HEIGHT WIDTH HEIGHT OUT.pgm
//
// Fills the outlines of the file's first page, PAGE_HEIGHT points high, by the nonzero rule into
// WIDTH by HEIGHT pixels from its top left corner, and writes them as a binary grey map: ink black,
// paper white.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/pdfparser/OutlineImport.h"

namespace {

constexpr float kPointsPerInch = 72.0f;
constexpr int kStepsPerCurve = 24;

struct Edge {
    voxtrel::Float2 from, to;
};

/// The segments of every contour on the first page, curves cut into short lines, in pixels from
/// the page's top left.
std::vector<Edge> Flatten(const voxtrel::OutlineImport& import, float pixelsPerPoint,
                          float pageHeight) {
    using voxtrel::Float2;
    const auto toPixels = [&](Float2 p) {
        // Anchors on the page have y from -pageHeight at its top to 0 at its bottom, so the shift
        // comes before the scaling. With a height of 792 and 2 pixels per point, y = -692 lands on
        // 200.
        return Float2{p.x * pixelsPerPoint, (p.y + pageHeight) * pixelsPerPoint};
    };
    // One anchor inside the band keeps the whole contour, including parts that run off the page.
    // Handles are not looked at, and an empty contour is dropped.
    const auto onPage = [&](const std::vector<voxtrel::OutlinePoint>& contour) {
        return std::ranges::any_of(contour, [&](const voxtrel::OutlinePoint& point) {
            return point.anchor.y >= -pageHeight && point.anchor.y <= 0;
        });
    };
    std::vector<Edge> edges;
    for (const auto& contour : import.contours) {
        if (!onPage(contour)) continue;
        for (size_t i = 0; i + 1 < contour.size(); ++i) {
            const Float2 p0 = contour[i].anchor, p3 = contour[i + 1].anchor;
            // Handles are offsets from their own anchor, so they are added to it to get the
            // control points. Two zero handles still give a straight line, cut into as many
            // pieces.
            const Float2 p1 = p0 + contour[i].outHandle, p2 = p3 + contour[i + 1].inHandle;
            Float2 previous = toPixels(p0);
            for (int step = 1; step <= kStepsPerCurve; ++step) {
                const float t = static_cast<float>(step) / kStepsPerCurve, u = 1 - t;
                const Float2 point = p0 * (u * u * u) + p1 * (3 * u * u * t) +
                                     p2 * (3 * u * t * t) + p3 * (t * t * t);
                // Each piece starts on the exact end of the one before. Points computed twice
                // could differ slightly and let a row in Fill slip between them, which would upset
                // its winding count.
                edges.push_back({previous, toPixels(point)});
                previous = edges.back().to;
            }
        }
        // A contour that was only filled closes on its first point.
        if (contour.size() > 1) {
            // If the last point already lies on the first, this edge has no height and Fill skips
            // it.
            edges.push_back({toPixels(contour.back().anchor), toPixels(contour.front().anchor)});
        }
    }
    return edges;
}

std::vector<unsigned char> Fill(const std::vector<Edge>& edges, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height, 255);
    std::vector<std::pair<float, int>> crossings;
    for (int row = 0; row < height; ++row) {
        const float y = row + 0.5f;
        crossings.clear();
        for (const Edge& edge : edges) {
            // One end is inclusive and the other exclusive, so a vertex exactly on the sampled
            // line counts once: at y = 2.5, an edge from 1 to 2.5 is skipped and its successor
            // from 2.5 to 4 is taken. Level edges match neither test, which keeps the division
            // below from dividing by zero.
            const bool down = edge.from.y <= y && edge.to.y > y;
            const bool up = edge.to.y <= y && edge.from.y > y;
            if (!down && !up) continue;
            const float t = (y - edge.from.y) / (edge.to.y - edge.from.y);
            crossings.emplace_back(edge.from.x + t * (edge.to.x - edge.from.x), down ? 1 : -1);
        }
        std::ranges::sort(crossings);
        int winding = 0;
        // Directions of +1, +1, -1, -1 at x = 2, 5, 8, 11 ink everything from 2 to 11, while +1,
        // -1, +1, -1 leaves 5 to 8 white.
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding == 0) continue;
            // A column is inked when its centre lies in the span: crossings at 2.3 and 5.6 give
            // columns 2 to 5. The clamps keep writes inside the row.
            const int first = std::max(0, static_cast<int>(crossings[i].first + 0.5f));
            const int last = std::min(width, static_cast<int>(crossings[i + 1].first + 0.5f));
            for (int column = first; column < last; ++column) pixels[row * width + column] = 0;
        }
    }
    return pixels;
}

template <typename Number>
Number Parse(std::string_view text) {
    // Text that does not begin with a number leaves this 0, and anything after a leading number is
    // ignored.
    Number value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s FILE.pdf DOTS_PER_INCH PAGE_HEIGHT WIDTH HEIGHT OUT.pgm\n",
                     argv[0]);
        return 2;
    }
    voxtrel::OutlineImport import;
    if (!voxtrel::LoadPdfOutlines(import, argv[1])) {
        std::fprintf(stderr, "%s: cannot read the outlines\n", argv[1]);
        return 1;
    }
    const float pixelsPerPoint = Parse<float>(argv[2]) / kPointsPerInch;
    const int width = Parse<int>(argv[4]), height = Parse<int>(argv[5]);
    const std::vector<unsigned char> pixels =
        Fill(Flatten(import, pixelsPerPoint, Parse<float>(argv[3])), width, height);
    std::ofstream out(argv[6], std::ios::binary);
    out << "P5\n" << width << ' ' << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(pixels.data()),
              static_cast<std::streamsize>(pixels.size()));
    // A failed open leaves the stream in a failed state, so it is reported here too.
    return out ? 0 : 1;
}
