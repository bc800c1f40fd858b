/*
 * Weighs a model by its counts before it is built and throws when it is past the budget. Both
 * checks turn counts into bytes as doubles and leave the verdict to CheckBytes, whose error
 * carries the two sizes and a message from Describe.
 */
#include "geometry/ModelBudget.h"

#include <fmt/format.h>

#include "platform/system/MemoryLimits.h"

namespace voxtrel {
namespace {

std::string Describe(uint64_t neededBytes, uint64_t budgetBytes, std::string_view lower) {
    return fmt::format("it would take {}, more than the {} that one model may take; lower {}",
                       platform::FormatMemorySize(double(neededBytes)),
                       platform::FormatMemorySize(double(budgetBytes)), lower);
}

void CheckBytes(double needed, uint64_t budgetBytes, std::string_view lower) {
    // Also catches a count that is no number.
    if (!(needed <= double(budgetBytes))) {
        // The constant rounds up to 2^64, and a double below that fits the cast. Anything else,
        // NaN included, is reported as UINT64_MAX.
        const double most = double(UINT64_MAX);
        throw ModelTooLargeError(needed < most ? uint64_t(needed) : UINT64_MAX, budgetBytes, lower);
    }
}

}  // namespace

ModelTooLargeError::ModelTooLargeError(uint64_t neededBytes, uint64_t budgetBytes,
                                       std::string_view lower)
    : std::runtime_error(Describe(neededBytes, budgetBytes, lower)),
      neededBytes(neededBytes),
      budgetBytes(budgetBytes) {}

ModelTooLargeError::ModelTooLargeError(const std::string& reason) : std::runtime_error(reason) {}

void CheckModelVertexCount(double vertexCount, uint64_t budgetBytes, std::string_view lower) {
    CheckBytes(vertexCount * double(kBytesPerBuiltVertex), budgetBytes, lower);
}

void CheckModelWeight(double vertexCount, double materialCount, uint64_t budgetBytes,
                      std::string_view lower) {
    // A thousand vertices and a hundred materials weigh 160,000 and 450,000 bytes, so the message
    // would name the materials.
    const double vertexBytes = vertexCount * double(kBytesPerBuiltVertex);
    const double materialBytes = materialCount * double(kBytesPerModelMaterial);
    CheckBytes(vertexBytes + materialBytes, budgetBytes,
               materialBytes > vertexBytes ? kMaterialSettings : lower);
}

}  // namespace voxtrel
