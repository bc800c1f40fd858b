#pragma once

// Builds every GLSL program of the system. All of it needs a current context; a failure is logged
// and gives an empty handle.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "render/gl/GLHandle.h"

namespace voxtrel {

/// The attribute locations of every program. Its outputs "fragData[0]" to "fragData[2]" go to the
/// draw buffers 0 to 2.
inline constexpr uint32_t kPositionAttribute = 0;       ///< "inPosition" or "inVertex"
inline constexpr uint32_t kTexCoordAttribute = 1;       ///< "inTexCoord"
inline constexpr uint32_t kNormalAttribute = 2;         ///< "inNormal"
inline constexpr uint32_t kTangentAttribute = 3;        ///< "inTangent"
inline constexpr uint32_t kSurfaceNormalAttribute = 4;  ///< "inSurfaceNormal", for deformers

/// Compiles the texts, joined in order, as one stage (GL_VERTEX_SHADER, ...). The first holds the
/// version line. A failure is also shown in a message box.
GLShader CompileShaderStage(uint32_t stage, std::span<const std::string_view> sources);
inline GLShader CompileShaderStage(uint32_t stage,
                                   std::initializer_list<std::string_view> sources) {
    return CompileShaderStage(stage, std::span(sources));
}

/// Links compiled stages, whose position attribute is "inPosition". They stay the caller's. A
/// failure is also shown in a message box, unless a stage is 0: that has been reported already.
GLProgram LinkShaderProgram(std::span<const uint32_t> shaders);
inline GLProgram LinkShaderProgram(std::initializer_list<uint32_t> shaders) {
    return LinkShaderProgram(std::span(shaders));
}

/// Builds a program from one text without a version line, compiled once with VERT_SHADER defined
/// and once without. Its position attribute is "inVertex".
GLProgram CreateShaderProgram(std::string_view combinedSource);

/// The same for a vertex stage alone, whose `varyings` are captured interleaved in one buffer.
GLProgram CreateTransformFeedbackShaderProgram(std::string_view combinedSource,
                                               std::span<const char* const> varyings);

}  // namespace voxtrel
