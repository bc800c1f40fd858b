#pragma once

/// The memory that building one model may take. Shapes, extrusions and subdivision count their
/// vertices before they build, and a model past the budget is not built at all: the machine would
/// run out of memory long before the renderer could use it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace voxtrel {

/// What one vertex costs on its way from the generator to the buffers that the renderer uploads:
/// the model's vertex and its share of the triangles, the prepared copy with its displacement
/// direction and tangent sums, and the driver's copy. Measured: a star of six million vertices
/// takes 810 MB more to render than none, 135 bytes a vertex.
inline constexpr uint64_t kBytesPerBuiltVertex = 160;

/// VOXTREL_MODEL_MEMORY_MB, when it is set to a number; else a quarter of the machine's memory.
/// The environment is read on the first call only, so that every model of a run is weighed alike.
/// Owners of builders keep the value and pass it in.
uint64_t GetModelMemoryBudget();

/// The budget in bytes that `megabytes` gives, or `fallback` when it is no whole number above 0.
/// A count of bytes that 64 bits cannot hold becomes the largest that they can.
uint64_t ParseModelMemoryBudget(std::optional<std::string_view> megabytes, uint64_t fallback);

/// Thrown by the builders in place of a model past the budget. `what` says why, for a line that
/// names the model.
class ModelTooLargeError : public std::runtime_error {
public:
    ModelTooLargeError(uint64_t neededBytes, uint64_t budgetBytes);
    /// For a model that would take too long to build, whatever its memory: `reason` says why.
    explicit ModelTooLargeError(const std::string& reason);

    uint64_t neededBytes = 0;
    uint64_t budgetBytes = 0;
};

/// Throws ModelTooLargeError when this many vertices would take more than `budgetBytes`. The count
/// is a double, so that settings of any size can be weighed before anything overflows.
void CheckModelVertexCount(double vertexCount, uint64_t budgetBytes);

}  // namespace voxtrel
