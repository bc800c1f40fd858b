#include "render/gl/GLDevice.h"

#include "render/gl/GL.h"

namespace voxtrel {
namespace {

// For drivers that have multisample textures but do not answer the query.
constexpr int kAssumedTextureSamples = 16;

std::string GetGLString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool LoadGLFunctions() {
    glewExperimental = GL_TRUE;
    // GLEW looks for the window system's extensions last, when OpenGL itself is fully loaded.
    const GLenum result = glewInit();
    return result == GLEW_OK || result == GLEW_ERROR_NO_GLX_DISPLAY;
}

int GetGLInteger(unsigned name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLDevice GLDevice::Query() {
    GLDevice device{
        .vendor = GetGLString(GL_VENDOR),
        .renderer = GetGLString(GL_RENDERER),
        .versionText = GetGLString(GL_VERSION),
        .version = ParseGLVersion(GetGLString(GL_VERSION)),
        .maxTextureSize = GetGLInteger(GL_MAX_TEXTURE_SIZE),
        .maxSamples = GetGLInteger(GL_MAX_SAMPLES),
        .maxTextureSamples = GetGLInteger(GL_MAX_COLOR_TEXTURE_SAMPLES),
        .hasMultisampleTextures = GLEW_ARB_texture_multisample != GL_FALSE,
    };
    if (device.maxTextureSamples == 0) device.maxTextureSamples = kAssumedTextureSamples;
    device.isAti = IsAtiVendor(device.vendor);
    // llvmpipe's anisotropic filter sprinkles reflections with stray texels.
    if (GLEW_EXT_texture_filter_anisotropic && !device.renderer.starts_with("llvmpipe")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &device.maxAnisotropy);
    }
    return device;
}

int ParseGLVersion(std::string_view text) {
    return text.size() > 2 ? (text[0] - '0') * 256 + (text[2] - '0') : 0;
}

bool IsAtiVendor(std::string_view vendor) {
    return vendor.find("ATI ") != std::string_view::npos;
}

}  // namespace voxtrel
