/*
 * Compiles GLSL stages and links them into programs with fixed attribute and output locations. Two
 * routes share `Compile` and `Link`: one takes stages that the caller has compiled and shows
 * failures in a message box, the other makes the stages from one combined text and only logs a
 * shortened message. Each route binds the locations on a fresh program before it links, because
 * they take effect only at linking. A failed step gives an empty handle, which ends the build.
 */
#include "render/gl/ShaderProgram.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/log/Log.h"
#include "platform/system/Process.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"

namespace voxtrel {
namespace {

// GLSL wants the version line before any other code, so the define follows it and the caller's
// text comes as a second string.
constexpr std::string_view kVertexPreamble = "#version 150 core\n#define VERT_SHADER\n";
constexpr std::string_view kFragmentPreamble = "#version 150 core\n";
constexpr const char* kFragmentOutputs[] = {"fragData[0]", "fragData[1]", "fragData[2]"};

/// The log of a program that users cannot have broken is cut to this many bytes.
constexpr size_t kShortLogSize = 2048;

enum class Report { ShortLog, LogAndMessageBox };

// Serves shaders and programs alike, since their query functions have the same signatures.
std::string GetInfoLog(GLuint object, PFNGLGETSHADERIVPROC getValue,
                       PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    // The queried length counts the closing null and is 0 without a log, so the extra byte keeps
    // the buffer from being empty. `getLog` then stores the length without the null: for "error"
    // the query gives 6, the buffer holds 7 bytes, and the final size is 5.
    std::string log(length + 1, '\0');
    getLog(object, GLsizei(log.size()), &length, log.data());
    log.resize(length);
    return log;
}

void ReportFailure(Report report, const char* title, std::string log) {
    if (report == Report::ShortLog && log.size() > kShortLogSize) log.resize(kShortLogSize);
    LogMessage("%s", log.c_str());
    if (report == Report::LogAndMessageBox) platform::NotifyUser(title, log);
}

GLShader Compile(GLenum stage, std::span<const std::string_view> sources, Report report) {
    std::vector<const GLchar*> texts;
    std::vector<GLint> lengths;
    for (const std::string_view source : sources) {
        // An empty view may hold a null pointer, so it is replaced by a valid empty text.
        texts.push_back(source.empty() ? "" : source.data());
        // The views need not end in a null, so OpenGL gets each length explicitly.
        lengths.push_back(GLint(source.size()));
    }
    GLShader shader(glCreateShader(stage));
    glShaderSource(shader.Name(), GLsizei(texts.size()), texts.data(), lengths.data());
    glCompileShader(shader.Name());

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    ReportFailure(report, "Shader Log",
                  GetInfoLog(shader.Name(), glGetShaderiv, glGetShaderInfoLog));
    return {};
}

GLShader CompileCombined(GLenum stage, std::string_view source) {
    const std::string_view sources[] = {
        stage == GL_VERTEX_SHADER ? kVertexPreamble : kFragmentPreamble, source};
    return Compile(stage, sources, Report::ShortLog);
}

// The program comes back unlinked, so a caller can still add bindings. A shader may lack some of
// these names: binding an unused one is allowed and has no effect.
GLProgram CreateProgramWithLocations(const char* positionName) {
    GLProgram program = GLProgram::Create();
    glBindAttribLocation(program.Name(), kPositionAttribute, positionName);
    glBindAttribLocation(program.Name(), kTexCoordAttribute, "inTexCoord");
    glBindAttribLocation(program.Name(), kNormalAttribute, "inNormal");
    glBindAttribLocation(program.Name(), kTangentAttribute, "inTangent");
    for (GLuint i = 0; i < std::size(kFragmentOutputs); ++i) {
        glBindFragDataLocation(program.Name(), i, kFragmentOutputs[i]);
    }
    return program;
}

GLProgram Link(GLProgram program, std::span<const uint32_t> shaders, Report report) {
    for (const GLuint shader : shaders) glAttachShader(program.Name(), shader);
    glLinkProgram(program.Name());
    // An attached shader outlives its deletion until it is detached. Detaching here, after a
    // failed link too, lets the shaders go with their own handles, while a linked program keeps
    // its executable.
    for (const GLuint shader : shaders) glDetachShader(program.Name(), shader);

    GLint linked = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
    if (linked) return program;
    ReportFailure(report, "Program Log",
                  GetInfoLog(program.Name(), glGetProgramiv, glGetProgramInfoLog));
    return {};
}

}  // namespace

GLShader CompileShaderStage(uint32_t stage, std::span<const std::string_view> sources) {
    return Compile(stage, sources, Report::LogAndMessageBox);
}

GLProgram LinkShaderProgram(std::span<const uint32_t> shaders) {
    // A 0 is the name of an empty handle, as a failed `CompileShaderStage` returns it.
    if (std::ranges::count(shaders, 0u) > 0) return {};
    return Link(CreateProgramWithLocations("inPosition"), shaders, Report::LogAndMessageBox);
}

GLProgram CreateShaderProgram(std::string_view combinedSource) {
    constexpr const char* kPlace = "Renderer::CreateShaderProgram";
    const GLShader vertex = CompileCombined(GL_VERTEX_SHADER, combinedSource);
    const GLShader fragment = CompileCombined(GL_FRAGMENT_SHADER, combinedSource);
    // Both stages are compiled before this test, so one attempt logs the mistakes of both. The
    // error check takes whatever is pending, so an error left from before this call also fails the
    // build; `DrainGLErrors` clears such leftovers.
    if (!vertex || !fragment || CheckGLError(kPlace, 630)) return {};

    const uint32_t shaders[] = {vertex.Name(), fragment.Name()};
    GLProgram program = Link(CreateProgramWithLocations("inVertex"), shaders, Report::ShortLog);
    if (program && CheckGLError(kPlace, 670)) return {};
    return program;
}

GLProgram CreateTransformFeedbackShaderProgram(std::string_view combinedSource,
                                               std::span<const char* const> varyings) {
    const GLShader vertex = CompileCombined(GL_VERTEX_SHADER, combinedSource);
    if (!vertex) return {};

    GLProgram program = CreateProgramWithLocations("inVertex");
    // Like the attribute locations, the captured varyings count only from the next link, so both
    // must be set before `Link`.
    glBindAttribLocation(program.Name(), kSurfaceNormalAttribute, "inSurfaceNormal");
    glTransformFeedbackVaryings(program.Name(), GLsizei(varyings.size()), varyings.data(),
                                GL_INTERLEAVED_ATTRIBS);
    const uint32_t shaders[] = {vertex.Name()};
    program = Link(std::move(program), shaders, Report::ShortLog);
    if (program && CheckGLError("Renderer::CreateTransformFeedbackShaderProgram", 918)) return {};
    return program;
}

}  // namespace voxtrel
