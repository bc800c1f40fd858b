#include "Fuzzer.h"
#include "foundation/images/ExrFile.h"

namespace voxtrel::fuzz {

/// Larger pictures take only time: the budget itself is tested elsewhere.
constexpr uint64_t kBudgetBytes = uint64_t{64} << 20;

Seeds MakeSeeds() {
    return ReadSamples(".exr");
}

void FuzzOne(ByteView input) {
    ImageBudget budget(kBudgetBytes);
    DecodeExr(input, budget);
}

}  // namespace voxtrel::fuzz
