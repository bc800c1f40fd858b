#include "foundation/MemoryBudget.h"

#include <charconv>
#include <limits>

#include "platform/system/Environment.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kShareOfMemory = 4;
/// Where the system does not tell its memory.
constexpr uint64_t kFallbackBudget = uint64_t{2048} * kMiB;

uint64_t ReadModelMemoryBudget() {
    const uint64_t memory = platform::GetPhysicalMemoryBytes();
    return ParseModelMemoryBudget(platform::GetEnvironmentValue("VOXTREL_MODEL_MEMORY_MB"),
                                  memory > 0 ? memory / kShareOfMemory : kFallbackBudget);
}

}  // namespace

uint64_t GetModelMemoryBudget() {
    static const uint64_t budget = ReadModelMemoryBudget();
    return budget;
}

uint64_t ParseModelMemoryBudget(std::optional<std::string_view> megabytes, uint64_t fallback) {
    if (!megabytes) return fallback;
    uint64_t count = 0;
    const char* end = megabytes->data() + megabytes->size();
    const auto [stop, error] = std::from_chars(megabytes->data(), end, count);
    if (stop != end || megabytes->empty()) return fallback;
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
    // More bytes than 64 bits can count are as many as they can.
    if (error == std::errc::result_out_of_range || count > kMost / kMiB) return kMost;
    return error == std::errc() && count > 0 ? count * kMiB : fallback;
}

}  // namespace voxtrel
