#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/scene/SceneMaterial.h"

namespace voxtrel::standalone {

/// A material for each slot of an OBJ file, with the diffuse colour and map of its MTL file.
///
/// The effect draws a model with the scene's materials only, and it is Scene Setup that makes those
/// when it imports a file. This stands in for that step when a scene is described in words.
std::vector<std::shared_ptr<SceneMaterial>> ReadObjMaterials(const std::string& objPath);

}  // namespace voxtrel::standalone
