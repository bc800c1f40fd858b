/*
 * Decodes arbitrary bytes as an HDR image, seeded from .hdr samples.
 */
#include "Fuzzer.h"
#include "foundation/images/HdrImage.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    return ReadSamples(".hdr");
}

void FuzzOne(ByteView input) {
    HdrImage().Decode(input);
}

}  // namespace voxtrel::fuzz
