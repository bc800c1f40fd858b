#include "Fuzzer.h"
#include "platform/image/ImageCodecs.h"

namespace voxtrel::fuzz {

/// Larger pictures take only time: the budget itself is tested elsewhere.
constexpr uint64_t kBudgetBytes = uint64_t{64} << 20;

Seeds MakeSeeds() {
    Seeds seeds = ReadSamples(".jpg");
    for (auto& seed : ReadSamples(".jpeg")) seeds.push_back(std::move(seed));
    return seeds;
}

void FuzzOne(ByteView input) {
    platform::ImageBudget budget(kBudgetBytes);
    platform::DecodeImage(input, budget);
}

}  // namespace voxtrel::fuzz
