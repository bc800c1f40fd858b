/*
 * Lists the files of one folder that match the preset kind its path implies. `ScanPresetFolder`
 * settles the kind first and filters names by extension. Materials are also read, so that the
 * results hold only those that could be parsed; bevels and pictures are listed unread.
 */
#include "editor/library/catalog/PresetScan.h"

#include <algorithm>

#include "editor/library/catalog/FolderTree.h"
#include "foundation/files/Paths.h"
#include "foundation/presets/ModelPreset.h"

namespace voxtrel {
namespace {

bool HasKind(const std::string& fileName, PresetKind kind) {
    const std::string extension = GetExtensionLower(fileName);
    if (kind == PresetKind::Material) return extension == kMaterialPresetExtension;
    if (kind == PresetKind::Bevel) return extension == kBevelPresetExtension;
    return std::ranges::count(kEnvironmentExtensions, extension) != 0;
}

std::shared_ptr<SceneMaterial> ReadMaterial(ByteView bytes, const std::string& name) {
    std::shared_ptr<SceneMaterial> material = SceneMaterial::MakeForReading();
    if (!material->ReadPreset(bytes)) return nullptr;
    // Set after the reading, so that the file's name replaces any that came with it.
    material->name = name;
    return material;
}

}  // namespace

PresetKind GetPresetKind(const LibraryFolder& folder) {
    // Paths are matched as relative to the library: "Bevels/round/" gives Bevel, and an absolute
    // path gives Material.
    if (folder.path.starts_with(kBevelsRoot)) return PresetKind::Bevel;
    if (folder.path.starts_with(kEnvironmentFolder)) return PresetKind::Environment;
    return PresetKind::Material;
}

std::vector<PresetFile> ScanPresetFolder(const LibraryPaths& library, const LibraryFolder& folder) {
    const PresetKind kind = GetPresetKind(folder);
    if (kind == PresetKind::Environment && folder.IsPacked()) return {};

    FolderReader reader(library);
    std::vector<PresetFile> files;
    for (const std::string& name : reader.ListFiles(folder)) {
        if (!HasKind(name, kind)) continue;
        PresetFile file{GetPathStem(name), reader.GetFilePath(folder, name), folder.IsPacked()};
        if (kind == PresetKind::Material) {
            file.material = ReadMaterial(reader.Read(folder, name), file.name);
            if (!file.material) continue;
        }
        files.push_back(std::move(file));
    }
    return files;
}

bool IsValidPresetName(std::string_view name) {
    // As a signed `char`, the bytes of accented UTF-8 letters would be negative and fall below the
    // space; 0xC3 is 195 here and passes.
    const auto isRefused = [](unsigned char c) {
        return c == '/' || c == '\\' || c < ' ' || c == '\x7f';
    };
    return !name.empty() && !name.starts_with('.') && std::ranges::none_of(name, isRefused);
}

}  // namespace voxtrel
