#pragma once

#include <memory>

#include "foundation/scene/SceneMaterial.h"
#include "standalone/project/JsonNode.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

std::shared_ptr<SceneMaterial> ReadMaterial(JsonNode node, const Project& project);

/// From a file's name, or from an object that says more.
void ReadTexture(JsonNode node, const Project& project, TextureChannel& channel);

}  // namespace voxtrel::standalone
