#include "geometry/ModelBudget.h"

#include <fmt/format.h>

namespace voxtrel {
namespace {

constexpr double kGB = 1e9;

std::string Describe(uint64_t neededBytes, uint64_t budgetBytes, std::string_view lower) {
    return fmt::format(
        "it would take {:.1f} GB, more than the {:.1f} GB that one model may take; "
        "lower {}",
        double(neededBytes) / kGB, double(budgetBytes) / kGB, lower);
}

}  // namespace

ModelTooLargeError::ModelTooLargeError(uint64_t neededBytes, uint64_t budgetBytes,
                                       std::string_view lower)
    : std::runtime_error(Describe(neededBytes, budgetBytes, lower)),
      neededBytes(neededBytes),
      budgetBytes(budgetBytes) {}

ModelTooLargeError::ModelTooLargeError(const std::string& reason) : std::runtime_error(reason) {}

void CheckModelVertexCount(double vertexCount, uint64_t budgetBytes, std::string_view lower) {
    const double needed = vertexCount * double(kBytesPerBuiltVertex);
    // Also catches a count that is no number.
    if (!(needed <= double(budgetBytes))) {
        const double most = double(UINT64_MAX);
        throw ModelTooLargeError(needed < most ? uint64_t(needed) : UINT64_MAX, budgetBytes, lower);
    }
}

}  // namespace voxtrel
