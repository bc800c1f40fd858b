/*
 * Reads bytes as PDF outlines, with the sample .pdf and .ai files as seeds, and drops the result.
 */
#include "Fuzzer.h"
#include "geometry/pdfparser/OutlineImport.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    Seeds seeds = ReadSamples(".pdf");
    for (auto& seed : ReadSamples(".ai")) seeds.push_back(std::move(seed));
    return seeds;
}

void FuzzOne(ByteView input) {
    OutlineImport import;
    ReadPdfOutlines(import, input, "input");
}

}  // namespace voxtrel::fuzz
