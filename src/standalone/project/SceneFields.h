#pragma once

// Reads the members of a JSON object straight into the settings of a scene.

#include <array>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "foundation/files/FolderListings.h"
#include "foundation/presets/PresetFault.h"
#include "foundation/scene/MaterialSettings.h"
#include "standalone/project/FilePlaces.h"
#include "standalone/project/JsonNode.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// A key, and the setting that it fills when it is there.
struct SceneField {
    SceneField(std::string_view key, bool& setting);
    SceneField(std::string_view key, float& setting);
    SceneField(std::string_view key, int32_t& setting, int min, int max);
    SceneField(std::string_view key, std::string& setting);
    SceneField(std::string_view key, Float2& setting);
    /// One number stands for all three.
    SceneField(std::string_view key, Float3& setting);
    SceneField(std::string_view key, Color8& setting);
    /// From the letters of the axes, such as "xz".
    SceneField(std::string_view key, std::array<bool, 3>& setting);

    /// The names are those of the values from 0 on.
    template <typename Enum>
    SceneField(std::string_view key, Enum& setting, std::vector<std::string_view> names)
        : key(key), read([&setting, names = std::move(names)](const JsonNode& node) {
              setting = Enum{node.Choice(names)};
          }) {}

    std::string_view key;
    std::function<void(const JsonNode&)> read;
};

void ReadFields(JsonNode& node, std::initializer_list<SceneField> fields);

/// The same for the object under `key`, when there is one; it may have no other members.
void ReadSection(JsonNode& node, std::string_view key, std::initializer_list<SceneField> fields);

/// What the paths of one scene are read against: the project that they are near, and its folders
/// and the library's, each listed once however many files the scene names in them.
struct ScenePaths {
    explicit ScenePaths(const Project& project) : project(project) {}

    const Project& project;
    FolderListings folders;
    /// A line for each file that the scene names and that is left out of it.
    std::vector<std::string> leftOut;
    /// Where the description names each file.
    FilePlaces places;
};

/// The path that a scene is to store for a file near the project, or else in the library. A file
/// that is in neither place, or cannot be read, is stored near the project.
std::string ReadScenePath(const JsonNode& node, ScenePaths& paths);

/// Where the file is that a scene stores under this path.
std::string InLibrary(const std::string& scenePath);

/// Notes what a preset at fault loses: only what follows a cut, when it could be `read`, else all.
/// `what` names its kind, as in "Material preset".
void NoteFaultyPreset(ScenePaths& paths, std::string_view what, const std::string& path,
                      PresetFault fault, bool read);

/// Whether the file that a scene stores under this path can be read. When it cannot, the scene is
/// read without it, and a line that names it as `what` (such as "Model preset") is noted.
bool IsThere(const std::string& scenePath, ScenePaths& paths, std::string_view what);

}  // namespace voxtrel::standalone
