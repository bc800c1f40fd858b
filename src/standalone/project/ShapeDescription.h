#pragma once

#include "foundation/records/ExtrusionSettings.h"
#include "foundation/records/ParametricSettings.h"
#include "standalone/project/JsonNode.h"

namespace voxtrel::standalone {

/// Reads a model's "primitive" and the keys of that kind.
void ReadPrimitive(JsonNode& model, ParametricSettings& shape);

/// Reads the keys that say how a model's outline becomes a solid.
void ReadExtrusion(JsonNode& model, ExtrusionSettings& extrusion);

}  // namespace voxtrel::standalone
