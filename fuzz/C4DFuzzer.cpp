#include "Fuzzer.h"
#include "c4d/DocumentReader.h"
#include "c4d/FullDocument.h"
#include "c4d/scene/BaseDocument.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    Seeds seeds = ReadSamples(".c4d");
    seeds.push_back(c4d::test::FullDocument("XC4D", 8000));
    seeds.push_back(c4d::test::FullDocument("YC4D", 11000));
    seeds.push_back(c4d::test::FullDocument("QC4D", 11700));
    seeds.push_back(c4d::test::FullDocument("QC4D", 15000));
    return seeds;
}

void FuzzOne(ByteView input) {
    c4d::BaseDocument document;
    if (!c4d::ReadDocument(input, document)) return;
    document.ExecuteScene();
    document.Clone(0, nullptr);
}

}  // namespace voxtrel::fuzz
