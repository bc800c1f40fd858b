/*
 * Makes a program current for a scope and forwards uniform values to it. The setters act on
 * whichever program is current, so they only work as intended while this one still is.
 */
#include "render/gl/ActiveProgram.h"

#include "render/gl/GL.h"

namespace voxtrel {

ActiveProgram::ActiveProgram(const GLProgram& program) : program_(program.Name()) {
    glUseProgram(program_);
}

ActiveProgram::~ActiveProgram() {
    // Leaves no program current instead of the previous one, so after a nested ActiveProgram ends
    // the outer one can no longer draw.
    glUseProgram(0);
}

void ActiveProgram::Set(const char* name, int value) const {
    if (const int at = Locate(name); at >= 0) glUniform1i(at, value);
}

void ActiveProgram::Set(const char* name, float value) const {
    if (const int at = Locate(name); at >= 0) glUniform1f(at, value);
}

void ActiveProgram::Set(const char* name, const Float2& value) const {
    if (const int at = Locate(name); at >= 0) glUniform2f(at, value.x, value.y);
}

void ActiveProgram::Set(const char* name, const Float3& value) const {
    if (const int at = Locate(name); at >= 0) glUniform3f(at, value.x, value.y, value.z);
}

void ActiveProgram::Set(const char* name, const Float4& value) const {
    if (const int at = Locate(name); at >= 0) glUniform4f(at, value.x, value.y, value.z, value.w);
}

void ActiveProgram::Set(const char* name, const Matrix4& value) const {
    // The matrix is sent untransposed, so GL reads its elements column by column.
    if (const int at = Locate(name); at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, value.m.data());
}

int ActiveProgram::Locate(const char* name) const {
    // Program 0 is never asked, which would raise a GL error; -1 makes the setters skip the call.
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace voxtrel
