#pragma once

#include <string>
#include <string_view>

namespace voxtrel {

/// The text of a shader file of this folder, such as "occlusion/SsaoShader.glsl", with every line
/// `#include "path"` replaced by that file. Empty when there is no such file.
///
/// A ".glsl" file named after a shader holds both stages, for `CreateShaderProgram`: the vertex
/// stage under `#ifdef VERT_SHADER`, the fragment stage after `#else`, and no version line. A
/// ".vert" or ".frag" file is one whole stage, for `CompileShaderStage`.
std::string GetShaderSource(std::string_view path);

}  // namespace voxtrel
