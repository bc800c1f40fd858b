#pragma once

/// What the material browser lists of one folder.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/library/catalog/FolderReader.h"

namespace voxtrel {

class SceneMaterial;

inline constexpr const char* kEnvironmentExtensions[] = {".png", ".jpg", ".exr", ".hdr"};

enum class PresetKind { Material, Bevel, Environment };

/// The place of a folder in the library decides what is listed of it, not what it holds.
PresetKind GetPresetKind(const LibraryFolder& folder);

struct PresetFile {
    std::string name;
    std::string path;  ///< Absolute.
    bool isPacked = false;
    std::shared_ptr<SceneMaterial> material;  ///< Of a material preset, and named after the file.
};

/// Leaves out materials that cannot be read, and pictures in packs.
std::vector<PresetFile> ScanPresetFolder(const LibraryPaths& library, const LibraryFolder& folder);

/// Whether a preset of this name stays in its folder, and is listed there.
bool IsValidPresetName(std::string_view name);

}  // namespace voxtrel
