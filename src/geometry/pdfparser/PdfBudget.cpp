/*
 * Counts down what a document may still decode, draw and show, and throws PdfError once a request
 * exceeds what is left. The object limit is a plain comparison that uses nothing up.
 */
#include "geometry/pdfparser/PdfBudget.h"

#include <string>

#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

constexpr size_t kBytesPerMebibyte = size_t{1} << 20;
constexpr size_t kPerMillion = 1'000'000;

}  // namespace

void PdfBudget::SpendDecodedBytes(size_t count) {
    // Compared before subtracting, because an unsigned count would wrap round. Spending exactly
    // the rest is allowed and leaves 0.
    if (count > decodedBytesLeft) FailDecodedBytes();
    decodedBytesLeft -= count;
}

void PdfBudget::FailDecodedBytes() {
    throw PdfError("the streams decode to more than " +
                   std::to_string(kMaxDecodedBytes / kBytesPerMebibyte) + " MiB");
}

void PdfBudget::SpendPoints(size_t count) {
    if (count > pointsLeft) {
        throw PdfError("the pages draw more than " + std::to_string(kMaxPoints / kPerMillion) +
                       " million points");
    }
    pointsLeft -= count;
}

void PdfBudget::SpendCharacters(size_t count) {
    if (count > charactersLeft) {
        throw PdfError("the pages show more than " + std::to_string(kMaxCharacters / kPerMillion) +
                       " million characters");
    }
    charactersLeft -= count;
}

// `count` is a total, not an increment: 4,000,000 passes and 4,000,001 throws.
void PdfBudget::CheckObjects(size_t count) {
    if (count > kMaxObjects) {
        throw PdfError("the file holds more than " + std::to_string(kMaxObjects / kPerMillion) +
                       " million objects");
    }
}

}  // namespace voxtrel::pdfparser
