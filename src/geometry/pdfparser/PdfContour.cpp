/*
 * Composes affine maps, closes contours and gathers a page's contours while dropping repeats.
 * `AddContour` hashes a contour's points, looks up the contours filed under that hash and lets an
 * exact comparison decide, so a hash collision costs time but drops nothing. The two indexes hold
 * positions in `contours_`, which therefore may grow but must not be reordered while contours are
 * being added.
 */
#include "geometry/pdfparser/PdfContour.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

namespace voxtrel::pdfparser {
namespace {

/// Equal, or equal but for the point that closes one of them.
bool ContoursMatch(const PdfContour& a, const PdfContour& b) {
    if (a.points == b.points) return true;
    // Both open or both closed with different points: no closing point can account for the
    // difference.
    if (a.open == b.open) return false;
    const auto& open = a.open ? a.points : b.points;
    const auto& closed = a.open ? b.points : a.points;
    return closed.size() == open.size() + 1 && std::equal(open.begin(), open.end(), closed.begin());
}

/// A hash under which equal points fall together: -0 equals 0.
size_t HashPoints(std::span<const OutlinePoint> points) {
    uint64_t hash = points.size();
    const auto mix = [&](float value) {
        // The two zeros compare equal but differ in their bits, so both are hashed as +0;
        // otherwise equal contours could land under different hashes.
        hash ^= std::bit_cast<uint32_t>(value == 0.0f ? 0.0f : value);
        hash *= 0x9e3779b97f4a7c15u;
        hash ^= hash >> 29;
    };
    for (const OutlinePoint& point : points) {
        for (const Float2 pair : {point.anchor, point.inHandle, point.outHandle}) {
            mix(pair.x);
            mix(pair.y);
        }
    }
    return hash;
}

// `points` must not be empty, or the count would wrap around; `AddContour` returns early for such
// contours.
std::span<const OutlinePoint> WithoutLast(const std::vector<OutlinePoint>& points) {
    return std::span(points).first(points.size() - 1);
}

}  // namespace

PdfMatrix PdfMatrix::operator*(const PdfMatrix& next) const {
    // The offset goes through `next` too: a move by (10, 0) followed by a doubling puts the origin
    // at (20, 0), while the opposite order leaves it at (10, 0).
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

bool PdfContourSet::Holds(const std::unordered_multimap<size_t, size_t>& index, size_t hash,
                          const PdfContour& contour) const {
    const auto [first, last] = index.equal_range(hash);
    return std::any_of(first, last, [&](const auto& entry) {
        return ContoursMatch(contours_[entry.second], contour);
    });
}

void PdfContourSet::AddContour(PdfContour contour) {
    if (contour.points.empty()) return;
    // A point that is not a number equals nothing, so neither does its contour.
    if (!std::ranges::all_of(contour.points, [](const OutlinePoint& p) { return p == p; })) {
        contours_.push_back(std::move(contour));
        return;
    }
    const size_t hash = HashPoints(contour.points);
    // With points A B C A, a closed contour hashes A B C here, which is the full hash of the open
    // contour it would match.
    const size_t openHash = contour.open ? hash : HashPoints(WithoutLast(contour.points));
    if (Holds(indexByPoints_, hash, contour)) return;
    if (contour.open ? Holds(indexByOpenPoints_, hash, contour)
                     : Holds(indexByPoints_, openHash, contour)) {
        return;
    }
    // Filed before the push, while `contours_.size()` is still the position that the contour is
    // about to take.
    indexByPoints_.emplace(hash, contours_.size());
    if (!contour.open) indexByOpenPoints_.emplace(openHash, contours_.size());
    contours_.push_back(std::move(contour));
}

}  // namespace voxtrel::pdfparser
