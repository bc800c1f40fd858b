#include "geometry/pdfparser/PdfBudget.h"

#include <string>

#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

constexpr size_t kBytesPerMebibyte = size_t{1} << 20;
constexpr size_t kPointsPerMillion = 1'000'000;

}  // namespace

void PdfBudget::SpendDecodedBytes(size_t count) {
    if (count > decodedBytesLeft) FailDecodedBytes();
    decodedBytesLeft -= count;
}

void PdfBudget::FailDecodedBytes() {
    throw PdfError("the streams decode to more than " +
                   std::to_string(kMaxDecodedBytes / kBytesPerMebibyte) + " MiB");
}

void PdfBudget::SpendPoints(size_t count) {
    if (count > pointsLeft) {
        throw PdfError("the pages draw more than " +
                       std::to_string(kMaxPoints / kPointsPerMillion) + " million points");
    }
    pointsLeft -= count;
}

}  // namespace voxtrel::pdfparser
