#include "Fuzzer.h"
#include "foundation/images/PngFile.h"

namespace voxtrel::fuzz {

/// Larger pictures take only time: the budget itself is tested elsewhere.
constexpr uint64_t kBudgetBytes = uint64_t{64} << 20;

Seeds MakeSeeds() {
    return ReadSamples(".png");
}

void FuzzOne(ByteView input) {
    ImageBudget budget(kBudgetBytes);
    DecodePng(input, budget);
}

}  // namespace voxtrel::fuzz
