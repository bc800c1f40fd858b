/*
 * Works out the model memory budget once per process: the function-local static runs its
 * initializer on the first call, even when threads race for it, and later calls return the kept
 * value.
 */
#include "foundation/MemoryBudget.h"

#include "platform/system/MemoryLimits.h"

namespace voxtrel {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kShareOfMemory = 4;
/// Where the system tells no limit of its memory.
constexpr uint64_t kFallbackBudget = uint64_t{2048} * kMiB;

uint64_t ReadModelMemoryBudget() {
    // A limit of 0 counts as unknown; one of 16 GiB gives 4 GiB.
    const uint64_t memory = platform::GetMemoryLimitBytes();
    return platform::ReadMemoryBudget("VOXTREL_MODEL_MEMORY_MB",
                                      memory > 0 ? memory / kShareOfMemory : kFallbackBudget);
}

}  // namespace

uint64_t GetModelMemoryBudget() {
    static const uint64_t budget = ReadModelMemoryBudget();
    return budget;
}

uint64_t ParseModelMemoryBudget(std::optional<std::string_view> megabytes, uint64_t fallback) {
    if (!megabytes) return fallback;
    return platform::ParseMegabytes(*megabytes).value_or(fallback);
}

}  // namespace voxtrel
