#pragma once

#include <string>
#include <string_view>

namespace voxtrel {

/// Loads the OpenGL entry points. A context must be current.
bool LoadGLFunctions();

/// The value of a one-number state or limit of the current context.
int GetGLInteger(unsigned name);

/// What the driver of a context says about itself.
struct GLDevice {
    std::string vendor;
    std::string renderer;
    std::string versionText;
    int version = 0;  ///< Major * 256 + minor.
    int maxTextureSize = 0;
    int maxSamples = 0;         ///< Of a renderbuffer.
    int maxTextureSamples = 0;  ///< Of a colour texture.
    float maxAnisotropy = 0;    ///< 0 without usable anisotropic filtering.
    bool isAti = false;
    bool hasMultisampleTextures = false;

    /// Asks the current context.
    static GLDevice Query();
};

/// "3.3 (Core Profile)" gives 0x303; a text too short to hold a version gives 0.
int ParseGLVersion(std::string_view text);
bool IsAtiVendor(std::string_view vendor);

}  // namespace voxtrel
