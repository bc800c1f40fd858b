/*
 * Each SceneField pairs a key with a closure that converts a JSON node and writes the result
 * through a reference to the caller's setting; ReadFields runs the closures whose keys are
 * present. The path functions settle which form of a file's path the scene stores, near the
 * project first and then in the library, and note in ScenePaths where the description names it.
 * IsThere and NoteFaultyPreset add lines to the same ScenePaths for what is left out.
 */
#include "standalone/project/SceneFields.h"

#include <fmt/format.h>

#include <cctype>

#include "foundation/files/Files.h"
#include "foundation/files/Folders.h"
#include "foundation/files/Paths.h"

namespace voxtrel::standalone {
namespace {

// Narrows the first three numbers and drops the fourth.
Float3 ToFloats(const Numbers& numbers) {
    return {static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
            static_cast<float>(numbers[2])};
}

/// A file that is there, perhaps spelled otherwise on disk, and can be opened.
bool IsReadable(const std::string& path, FolderListings& folders) {
    // Finding the name is not enough: asking for at most one byte shows that the file opens,
    // without loading it.
    const std::string onDisk = folders.FindRegularFile(path);
    return !onDisk.empty() && ReadFile(onDisk, /*maxBytes=*/1).has_value();
}

}  // namespace

// The closure refers to `setting` and `key` is a view, so what both point to must outlive the
// field.
SceneField::SceneField(std::string_view key, bool& setting)
    : key(key), read([&](const JsonNode& node) { setting = node.Switch(); }) {}

SceneField::SceneField(std::string_view key, float& setting)
    : key(key), read([&](const JsonNode& node) { setting = static_cast<float>(node.Number()); }) {}

// The bounds are captured by value, since these parameters end with the constructor.
SceneField::SceneField(std::string_view key, int32_t& setting, int min, int max)
    : key(key),
      read([&setting, min, max](const JsonNode& node) { setting = node.Integer(min, max); }) {}

SceneField::SceneField(std::string_view key, std::string& setting)
    : key(key), read([&](const JsonNode& node) { setting = node.Text(); }) {}

SceneField::SceneField(std::string_view key, Float2& setting)
    : key(key), read([&](const JsonNode& node) {
          const Float3 pair = ToFloats(node.List(2));
          setting = {pair.x, pair.y};
      }) {}

SceneField::SceneField(std::string_view key, Float3& setting)
    : key(key), read([&](const JsonNode& node) {
          if (node.Is(JsonNode::Kind::Number)) {
              setting = Float3(static_cast<float>(node.Number()));
          } else if (node.Is(JsonNode::Kind::List) && node.ItemCount() == 3) {
              // The count is checked beforehand so that a list of another length gets the message
              // that names both forms.
              setting = ToFloats(node.List(3));
          } else {
              node.Fail("expected a number, or a list of 3 numbers");
          }
      }) {}

SceneField::SceneField(std::string_view key, Color8& setting)
    : key(key), read([&](const JsonNode& node) {
          const Numbers color = node.Color();
          // Adding a half makes the cast round to the nearest: 127.6 gives 128, not 127.
          const auto channel = [&](int i) { return static_cast<uint8_t>(color[i] + 0.5); };
          setting = {channel(0), channel(1), channel(2), 255};
      }) {}

SceneField::SceneField(std::string_view key, std::array<bool, 3>& setting)
    : key(key), read([&](const JsonNode& node) {
          constexpr std::string_view kExpected =
              "expected a text of some of the letters x, y and z";
          if (!node.Is(JsonNode::Kind::Text)) node.Fail(kExpected);
          for (const char axis : node.TextView()) {
              // Checked first because the letter becomes an index: "xz" sets 0 and 2. Axes that
              // are not named keep what they held.
              if (axis < 'x' || axis > 'z') node.Fail(kExpected);
              setting[axis - 'x'] = true;
          }
      }) {}

// A key that is absent leaves its setting as it was, so defaults must be in place beforehand.
// Unknown members pass, which lets several calls share one object.
void ReadFields(JsonNode& node, std::initializer_list<SceneField> fields) {
    for (const SceneField& field : fields) {
        if (const auto member = node.Find(field.key)) field.read(*member);
    }
}

void ReadSection(JsonNode& node, std::string_view key, std::initializer_list<SceneField> fields) {
    if (auto section = node.Find(key)) {
        ReadFields(*section, fields);
        // Has to follow the reads: it is given no list of keys, and the lookups show which members
        // are known.
        section->RejectOthers();
    }
}

namespace {

std::string FindScenePath(const JsonNode& node, ScenePaths& paths) {
    const std::string name = node.Text();
    const std::string nearProject = paths.project.ResolveFile(name);
    if (IsReadable(nearProject, paths.folders)) return nearProject;
    // The library's file is returned by its relative name, which InLibrary later turns back into a
    // full path.
    if (IsRelativePath(name) && IsReadable(InLibrary(name), paths.folders)) return name;
    // A file that is gone is no fault of the project: the frame is drawn without it, and the
    // effect names it as it looks for it there.
    return nearProject;
}

}  // namespace

std::string ReadScenePath(const JsonNode& node, ScenePaths& paths) {
    std::string path = FindScenePath(node, paths);
    // The lines about a file give the path that the scene stores, or the file's on disk.
    paths.places.Note(path, node.Where());
    if (IsRelativePath(path)) paths.places.Note(InLibrary(path), node.Where());
    return path;
}

std::string InLibrary(const std::string& scenePath) {
    return IsRelativePath(scenePath) ? JoinPath(GetProductUserFolder(), scenePath) : scenePath;
}

void NoteFaultyPreset(ScenePaths& paths, std::string_view what, const std::string& path,
                      PresetFault fault, bool read) {
    if (read) {
        paths.leftOut.push_back(
            fmt::format("{} {} is cut short: what follows the cut is left out.", what, path));
        return;
    }
    std::string kind(what);
    // The kind now stands inside a sentence, so "Material preset" becomes "material preset". The
    // cast is needed because `tolower` is undefined for negative values.
    kind[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(kind[0])));
    paths.leftOut.push_back(
        fmt::format("{} {} left out: {}.", what, path, DescribePresetFault(fault, kind)));
}

bool IsThere(const std::string& scenePath, ScenePaths& paths, std::string_view what) {
    const std::string path = InLibrary(scenePath);
    if (IsReadable(path, paths.folders)) return true;
    // IsReadable fails for both reasons alike; a second lookup tells them apart.
    const char* reason =
        paths.folders.FindRegularFile(path).empty() ? "it cannot be found" : "it cannot be read";
    paths.leftOut.push_back(fmt::format("{} {} left out: {}.", what, path, reason));
    return false;
}

}  // namespace voxtrel::standalone
