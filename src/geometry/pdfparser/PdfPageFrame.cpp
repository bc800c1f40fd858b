#include "geometry/pdfparser/PdfPageFrame.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/pdfparser/PdfObject.h"

namespace voxtrel::pdfparser {
namespace {

/// A rectangle of the page's own space, its corners in order.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

/// A page without a media box of its own or inherited is US Letter, as viewers take it.
constexpr Box kLetter{0, 0, 612, 792};
constexpr int kQuarterTurn = 90, kFullTurn = 360;

/// The box of four numbers in this entry, with its corners in either order; none otherwise.
std::optional<Box> ReadBox(const PdfArray* box) {
    constexpr size_t kEntries = 4;
    if (!box || box->children.size() < kEntries) return std::nullopt;
    float entries[kEntries];
    for (size_t i = 0; i < kEntries; ++i) {
        const auto* number = box->children[i]->As<PdfNumber>();
        if (!number) return std::nullopt;
        entries[i] = number->value;
    }
    return Box{std::min(entries[0], entries[2]), std::min(entries[1], entries[3]),
               std::max(entries[0], entries[2]), std::max(entries[1], entries[3])};
}

/// The clockwise turn in quarters, 0 to 3. A turn that is no whole multiple of 90 degrees is none,
/// as viewers read it: 89.6 does not turn the page.
int ReadQuarterTurns(const PdfDictionary& page) {
    const auto* rotate = FindInherited<PdfNumber>(page, "Rotate");
    if (!rotate || !(std::abs(rotate->value) < static_cast<float>(1 << 24)) ||
        rotate->value != std::trunc(rotate->value)) {
        return 0;
    }
    const auto degrees = static_cast<long>(rotate->value);
    if (degrees % kQuarterTurn != 0) return 0;
    return static_cast<int>((degrees % kFullTurn + kFullTurn) % kFullTurn / kQuarterTurn);
}

/// Turns the box clockwise by `quarters` and moves it back onto its lower left corner.
PdfMatrix Turn(const Box& box, int quarters) {
    const float x0 = box.left, y0 = box.bottom, w = box.Width(), h = box.Height();
    switch (quarters) {
        case 1: return {0, -1, 1, 0, x0 - y0, x0 + y0 + w};
        case 2: return {-1, 0, 0, -1, 2 * x0 + w, 2 * y0 + h};
        case 3: return {0, 1, -1, 0, x0 + y0 + h, y0 - x0};
        default: return {};
    }
}

}  // namespace

template <typename Kind>
const Kind* FindInherited(const PdfDictionary& page, std::string_view name) {
    // A parent chain that loops ends here; real page trees are a few levels deep.
    constexpr int kMaxLevels = 64;
    const PdfDictionary* node = &page;
    for (int level = 0; node && level < kMaxLevels; ++level) {
        if (const auto* value = node->Find<Kind>(name)) return value;
        node = node->Find<PdfDictionary>("Parent");
    }
    return nullptr;
}

template const PdfDictionary* FindInherited(const PdfDictionary&, std::string_view);
template const PdfNumber* FindInherited(const PdfDictionary&, std::string_view);
template const PdfArray* FindInherited(const PdfDictionary&, std::string_view);

PdfPageFrame PdfPageFrame::Read(const PdfDictionary& page) {
    const int quarters = ReadQuarterTurns(page);
    const Box box = ReadBox(FindInherited<PdfArray>(page, "MediaBox")).value_or(kLetter);
    const float shownHeight = quarters % 2 == 1 ? box.Width() : box.Height();
    return {.turn = Turn(box, quarters), .height = box.bottom + shownHeight};
}

}  // namespace voxtrel::pdfparser
