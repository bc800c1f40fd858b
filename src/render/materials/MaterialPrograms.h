#pragma once

#include <cstdint>
#include <unordered_map>

#include "render/gl/GLHandle.h"
#include "render/materials/MaterialPass.h"

namespace voxtrel {

/// The material programs, each built the first time it is asked for. It is created, used and
/// destroyed with the context current.
class MaterialPrograms {
public:
    MaterialPrograms();

    /// 0 when the program cannot be built, which is not tried again. Building one leaves it in use.
    uint32_t GetProgram(ProgramKey key);

private:
    GLProgram CompileShader(ProgramKey key) const;

    GLShader vertexStage_;
    GLShader wireframeStage_;
    GLShader cubeStage_;
    std::unordered_map<uint32_t, GLProgram> programCache_;
};

}  // namespace voxtrel
