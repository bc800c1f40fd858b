#include "geometry/pdfparser/PdfContour.h"

#include <algorithm>

namespace voxtrel::pdfparser {
namespace {

/// Equal, or equal but for the point that closes one of them.
bool ContoursMatch(const PdfContour& a, const PdfContour& b) {
    if (a.points == b.points) return true;
    if (a.open == b.open) return false;
    const auto& open = a.open ? a.points : b.points;
    const auto& closed = a.open ? b.points : a.points;
    return closed.size() == open.size() + 1 && std::equal(open.begin(), open.end(), closed.begin());
}

}  // namespace

PdfMatrix PdfMatrix::operator*(const PdfMatrix& next) const {
    const Float2 origin = next.Transform({e, f});
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            origin.x,
            origin.y};
}

void PdfContour::Close() {
    open = false;
    if (!points.empty() && points.front() != points.back()) points.push_back(points.front());
}

void PdfContourSet::AddContour(PdfContour contour) {
    if (contour.points.empty()) return;
    const Float2 start = contour.points.front().anchor;
    const size_t hash = std::hash<float>()(start.x) * 31 + std::hash<float>()(start.y);
    const auto [first, last] = indexByStart_.equal_range(hash);
    const auto matches = [&](const auto& entry) {
        return ContoursMatch(contours_[entry.second], contour);
    };
    if (std::any_of(first, last, matches)) return;
    indexByStart_.emplace(hash, contours_.size());
    contours_.push_back(std::move(contour));
}

}  // namespace voxtrel::pdfparser
