#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "render/materials/MaterialPass.h"

namespace voxtrel {

/// The text of a file in this folder's `glsl`.
std::string_view GetMaterialShader(std::string_view path);

/// The texts that make up a program's fragment stage, in order: the shared declarations, the pieces
/// that the pass needs, and its `main()`. Empty for a number that is no pass.
std::vector<std::string_view> GetFragmentSources(ProgramKey key);

struct TermWeights {
    float diffuse = 0;
    float refraction = 0;
    float reflection = 0;
    float specular = 0;
};

/// For a pass that shows one term of the shading: the weights that pick it out. Such passes share
/// their sources, and differ only in these.
std::optional<TermWeights> GetTermWeights(MaterialPass pass);

}  // namespace voxtrel
