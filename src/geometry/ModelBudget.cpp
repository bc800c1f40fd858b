#include "geometry/ModelBudget.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "platform/system/Environment.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr double kGB = 1e9;
constexpr uint64_t kShareOfMemory = 4;
/// Where the system does not tell its memory.
constexpr uint64_t kFallbackBudget = uint64_t{2048} * kMiB;

std::string Describe(uint64_t neededBytes, uint64_t budgetBytes) {
    return fmt::format(
        "it would take {:.1f} GB, more than the {:.1f} GB that one model may take; lower its "
        "segments or subdivision",
        double(neededBytes) / kGB, double(budgetBytes) / kGB);
}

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

ModelTooLargeError::ModelTooLargeError(uint64_t neededBytes, uint64_t budgetBytes)
    : std::runtime_error(Describe(neededBytes, budgetBytes)),
      neededBytes(neededBytes),
      budgetBytes(budgetBytes) {}

ModelTooLargeError::ModelTooLargeError(const std::string& reason) : std::runtime_error(reason) {}

void CheckModelVertexCount(double vertexCount, uint64_t budgetBytes) {
    const double needed = vertexCount * double(kBytesPerBuiltVertex);
    // Also catches a count that is no number.
    if (!(needed <= double(budgetBytes))) {
        const double most = double(UINT64_MAX);
        throw ModelTooLargeError(needed < most ? uint64_t(needed) : UINT64_MAX, budgetBytes);
    }
}

}  // namespace voxtrel
