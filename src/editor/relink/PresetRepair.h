#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/system/FileSystem.h"

namespace voxtrel {

class LibraryPaths;
class Scene;
class SceneMaterial;

struct RepairReport {
    /// Those that could not be read or written, or name files that were not found.
    std::vector<std::string> brokenPresets;
    /// Relative to the library.
    std::vector<std::string> unusedTextures;
    /// "preset /// texture", for each path that names no image of the library.
    std::vector<std::string> badTextures;
    /// Only when every preset was read is it known that the unused textures are unused.
    bool readEveryPreset = false;

    std::string ToRtf() const;
};

/// Relinks and rewrites every material and model preset of the library, and finds the library's
/// images that nothing uses. A preset that is not understood in full is left as it is, and symbolic
/// links are not followed.
///
/// One thread calls `Run`. Any may watch the progress, and use the report once it is `Finished`.
class PresetRepair {
public:
    enum class RelinkState { Counting, Relinking, Finished };

    /// The textures of `openScene` count as used. It is not looked at after this call.
    PresetRepair(LibraryPaths& library, const Scene& openScene);

    void Run();
    /// Publishes the report: after `Run`, even if a crash has cut that short.
    void Finish() { state_ = RelinkState::Finished; }

    RelinkState GetState() const { return state_; }
    int GetPresetCount() const { return presetCount_; }
    int GetProcessedCount() const { return processedCount_; }
    const RepairReport& GetReport() const { return report_; }

    /// A file that the trash does not take stays where it is.
    void TrashUnusedTextures() const;

private:
    enum class Outcome { Sound, Broken, Unreadable };

    void CollectLibrary(const std::string& root);
    void CollectFiles(const std::string& folder, bool belongsToModel);
    void CollectFile(const std::string& path, platform::FileIdentity identity, bool belongsToModel);
    /// False when it could not be read.
    bool RelinkPreset(const std::string& path);
    Outcome RelinkMaterialPreset(const std::string& path);
    Outcome RelinkModelPreset(const std::string& path);
    bool NoteBevelPreset(const std::string& path);
    void ListUnusedTextures();

    std::string ResolveFileCase(const std::string& path) const;
    void CheckMaterialTextures(const std::string& presetPath, SceneMaterial& material);
    void NoteUses(const SceneMaterial& material);
    bool MarkUsed(const std::string& texturePath);
    bool MarkFileUsed(const std::string& path);

    LibraryPaths& library_;
    std::atomic<RelinkState> state_ = RelinkState::Counting;
    std::atomic<int> presetCount_ = 0;
    std::atomic<int> processedCount_ = 0;

    struct LinkedFolder {
        std::string path;
        platform::FileIdentity identity;
        bool belongsToModel;
    };
    std::set<platform::FileIdentity> visitedFolders_;
    std::deque<LinkedFolder> linkedFolders_;
    /// Files, by identity, so that one reached by a link as well is taken once.
    std::set<platform::FileIdentity> takenFiles_;

    std::vector<std::string> presets_;
    std::vector<std::string> bevelPresets_;
    /// Paths in use that are not rewritten: of the open scene, bevel presets and displacement.
    std::set<std::string> otherUses_;
    /// Whether each image of the library is used, by file, since many paths may lead to one.
    std::map<platform::FileIdentity, bool> imageUsed_;
    /// The images that nothing but a preset or the scene would keep, by relative path.
    std::map<std::string, platform::FileIdentity> textures_;
    RepairReport report_;
};

}  // namespace voxtrel
