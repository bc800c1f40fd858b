#pragma once

/// The memory that building one model may take. Shapes, extrusions and subdivision count their
/// vertices before they build, and a model past the budget is not built at all: the machine would
/// run out of memory long before the renderer could use it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/MemoryBudget.h"

namespace voxtrel {

/// What one vertex costs on its way from the generator to the buffers that the renderer uploads:
/// the model's vertex and its share of the triangles, the prepared copy with its displacement
/// direction and tangent sums, and the driver's copy. Measured: a star of six million vertices
/// takes 810 MB more to render than none, 135 bytes a vertex.
inline constexpr uint64_t kBytesPerBuiltVertex = 160;

/// What one material of a model costs while it is drawn: its scene record, its block of uniforms
/// with the driver's own share, and the draw of its triangles. Measured: an OBJ file that gives
/// each of a million triangles a material of its own takes 4.5 GB to render.
inline constexpr uint64_t kBytesPerModelMaterial = 4500;

/// What a user lowers to make a model smaller, for the line that tells why it is left out.
inline constexpr std::string_view kShapeSettings = "its segments or subdivision";
inline constexpr std::string_view kFileSettings = "the detail of its file";
inline constexpr std::string_view kSubdividedFileSettings =
    "its subdivision, or the detail of its file";
inline constexpr std::string_view kMaterialSettings = "the count of its materials";
inline constexpr std::string_view kExtrusionSettings =
    "its path resolution, depth segments or bevel segments, or shorten its outline";

/// Thrown by the builders in place of a model past the budget. `what` says why, for a line that
/// names the model.
class ModelTooLargeError : public std::runtime_error {
public:
    /// `lower` names the settings that would make it smaller.
    ModelTooLargeError(uint64_t neededBytes, uint64_t budgetBytes,
                       std::string_view lower = kShapeSettings);
    /// For a model that would take too long to build, whatever its memory: `reason` says why.
    explicit ModelTooLargeError(const std::string& reason);

    uint64_t neededBytes = 0;
    uint64_t budgetBytes = 0;
};

/// Throws ModelTooLargeError when this many vertices would take more than `budgetBytes`. The count
/// is a double, so that settings of any size can be weighed before anything overflows.
void CheckModelVertexCount(double vertexCount, uint64_t budgetBytes,
                           std::string_view lower = kShapeSettings);

/// The same for a model of so many vertices and materials. When its materials weigh more than
/// its vertices, they are what the line says to lower.
void CheckModelWeight(double vertexCount, double materialCount, uint64_t budgetBytes,
                      std::string_view lower = kShapeSettings);

}  // namespace voxtrel
