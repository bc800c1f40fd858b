#pragma once

#include <cstdint>
#include <vector>

#include "standalone/project/JsonNode.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// Builds the scene that a project describes in words, and flattens it as "Scene Settings" keeps
/// it. Throws `HostError`, also when a file that the scene names cannot be read.
std::vector<uint8_t> BuildSceneStream(JsonNode description, const Project& project);

}  // namespace voxtrel::standalone
