#pragma once

#include <cstdint>

namespace voxtrel {

/// The renderer's settings that outlive the process.
struct RenderPrefs {
    static constexpr int32_t kMaxTextureSizeLevel = 3;

    int32_t textureSizeLevel = 1;  ///< Textures are limited to 1024 << level pixels a side.
    bool cpuFloatMipmaps = false;  ///< Float textures get their mip levels from the processor.
    bool openCLDownload = true;    ///< The ray tracer may deliver the finished frame.

    bool operator==(const RenderPrefs&) const = default;
};

/// Reads the init file of the user folder, then the preferences of the data folder. Whatever they
/// do not hold keeps its value.
void LoadRenderPrefs(RenderPrefs& prefs);

/// Writes the preferences of the data folder, which never hold the download switch.
bool SaveRenderPrefs(const RenderPrefs& prefs);

}  // namespace voxtrel
