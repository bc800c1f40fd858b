#pragma once

// The stored form of a parametric shape, within a model's records.

#include "foundation/files/ChunkFile.h"
#include "foundation/records/ParametricSettings.h"

namespace voxtrel {

inline constexpr uint32_t kPlaneSegmentsTag = 233;

/// The kind, and the settings of that kind alone.
void WriteParametricTags(const ParametricSettings& shape, ChunkWriter& writer);

/// False for a tag that no kind has.
bool ReadParametricTag(ParametricSettings& shape, const ChunkRecord& record);

}  // namespace voxtrel
