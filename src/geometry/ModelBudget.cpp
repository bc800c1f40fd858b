#include "geometry/ModelBudget.h"

#include <charconv>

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

}  // namespace

uint64_t GetModelMemoryBudget() {
    if (const auto text = platform::GetEnvironmentValue("VOXTREL_MODEL_MEMORY_MB")) {
        uint64_t megabytes = 0;
        const auto [end, error] =
            std::from_chars(text->data(), text->data() + text->size(), megabytes);
        if (error == std::errc() && end == text->data() + text->size() && megabytes > 0) {
            return megabytes * kMiB;
        }
    }
    const uint64_t memory = platform::GetPhysicalMemoryBytes();
    return memory > 0 ? memory / kShareOfMemory : kFallbackBudget;
}

ModelTooLargeError::ModelTooLargeError(uint64_t neededBytes, uint64_t budgetBytes)
    : std::runtime_error(Describe(neededBytes, budgetBytes)),
      neededBytes(neededBytes),
      budgetBytes(budgetBytes) {}

ModelTooLargeError::ModelTooLargeError(const std::string& reason) : std::runtime_error(reason) {}

void CheckModelVertexCount(double vertexCount) {
    const uint64_t budget = GetModelMemoryBudget();
    const double needed = vertexCount * double(kBytesPerBuiltVertex);
    // Also catches a count that is no number.
    if (!(needed <= double(budget))) {
        const double most = double(UINT64_MAX);
        throw ModelTooLargeError(needed < most ? uint64_t(needed) : UINT64_MAX, budget);
    }
}

}  // namespace voxtrel
