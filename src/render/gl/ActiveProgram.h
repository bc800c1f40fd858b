#pragma once

#include <cstdint>
#include <type_traits>

#include "foundation/math/Matrix4.h"
#include "render/gl/GLHandle.h"

namespace voxtrel {

/// Keeps a program current while it lives, and sets its uniforms by name. A name that the program
/// lacks is ignored, and so is everything set on a program that failed to build.
class ActiveProgram {
public:
    explicit ActiveProgram(const GLProgram& program);
    ~ActiveProgram();
    ActiveProgram(const ActiveProgram&) = delete;
    ActiveProgram& operator=(const ActiveProgram&) = delete;

    /// Also for bools and samplers.
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, const Float2& value) const;
    void Set(const char* name, const Float3& value) const;
    void Set(const char* name, const Float4& value) const;
    void Set(const char* name, const Matrix4& value) const;

    template <typename Enum>
    requires std::is_enum_v<Enum>
    void Set(const char* name, Enum value) const { Set(name, static_cast<int>(value)); }

private:
    int Locate(const char* name) const;

    uint32_t program_;
};

}  // namespace voxtrel
