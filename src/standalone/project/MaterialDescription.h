#pragma once

#include <memory>

#include "foundation/scene/SceneMaterial.h"
#include "standalone/project/JsonNode.h"
#include "standalone/project/Project.h"
#include "standalone/project/SceneFields.h"

namespace voxtrel::standalone {

std::shared_ptr<SceneMaterial> ReadMaterial(JsonNode node, ScenePaths& paths);

/// From a file's name, or from an object that says more.
void ReadTexture(JsonNode node, ScenePaths& paths, TextureChannel& channel);

}  // namespace voxtrel::standalone
