#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standalone/project/FilePlaces.h"
#include "standalone/project/JsonNode.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// Builds the scene that a project describes in words, and flattens it as "Scene Settings" keeps
/// it. Throws `HostError`. A texture or a model file that cannot be read is kept by its name, for
/// the effect to tell of; a preset that cannot be read is left out, and `leftOut` gets a line for
/// it. `places` gets where the description names each file.
std::vector<uint8_t> BuildSceneStream(JsonNode description, const Project& project,
                                      std::vector<std::string>* leftOut = nullptr,
                                      FilePlaces* places = nullptr);

}  // namespace voxtrel::standalone
