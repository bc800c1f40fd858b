#pragma once

#include <string>
#include <string_view>

#include "foundation/records/ParametricSettings.h"
#include "geometry/ModelBudget.h"
#include "geometry/ModelData.h"

namespace voxtrel {

/// "Box", "Sphere" and so on. Throws std::out_of_range for a kind without a shape.
std::string GetParametricShapeName(ParametricKind kind);

/// The first kind whose name occurs in `text`, or None. The gear is never found.
ParametricKind FindParametricShapeKind(std::string_view text);

/// Fills an empty model with the shape: one mesh named after it, with one material. A kind without
/// a shape leaves the model empty, and so do lengths that are not finite or overflow. Counts are
/// used as they are stored, beyond what the editor offers too; a shape that would take more memory
/// than `memoryBudget` bytes is weighed first and throws ModelTooLargeError before anything is
/// built. Keeps no state, and may run on any thread.
void BuildParametricModel(ModelData& model, const ParametricSettings& settings,
                          uint64_t memoryBudget = GetModelMemoryBudget());

}  // namespace voxtrel
