#pragma once

#include "foundation/records/ExtrusionSettings.h"
#include "foundation/records/OutlineShape.h"
#include "geometry/ModelBudget.h"
#include "geometry/ModelData.h"

namespace voxtrel {

/// The composition that an outline was drawn in: the rectangle that "Use Layer as UV" maps onto it.
struct ExtrusionReference {
    float refWidth = 1.0f;   ///< In pixels.
    float refHeight = 1.0f;  ///< In pixels.
    float refAspect = 1.0f;  ///< The pixel aspect ratio, which stretches the model along x.
};

/// Extrudes an outline into a finished model, with y downward and the front toward -z. Every
/// separated object is a mesh ("Path 0", …) with one group for each bevel copy's material
/// ("Bevel 1", …). An outline that encloses nothing gives only the materials. One that would take
/// more than `memoryBudget` bytes is weighed first and throws ModelTooLargeError. May run on any
/// thread.
ModelData BuildExtrudedModel(const OutlineShape& shape, const ExtrusionSettings& settings,
                             const ExtrusionReference& reference,
                             uint64_t memoryBudget = GetModelMemoryBudget());

}  // namespace voxtrel
