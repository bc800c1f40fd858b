/*
 * Walks the library, relinks and saves its presets, and works out which textures nothing uses. The
 * walk comes first and registers every image by file identity, since a use can only be marked on a
 * registered image. Material and model presets mark their textures as they are checked; uses by
 * the open scene, bevel presets and displacement are gathered as paths and resolved at the end.
 * Only then are the unmarked textures listed, so each step in Run relies on those before it.
 */
#include "editor/relink/PresetRepair.h"

#include <algorithm>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/ReferencedFiles.h"
#include "foundation/images/PictureKinds.h"
#include "foundation/log/Log.h"
#include "foundation/presets/ModelPreset.h"
#include "foundation/text/Text.h"
#include "models/LibraryPaths.h"
#include "platform/window/Desktop.h"
#include "platform/window/text/RtfReader.h"

namespace voxtrel {
namespace {

constexpr char kReportStart[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2070{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}\r\n"
    "{\\colortbl; \\red200\\green200\\blue200; }\r\n"
    "\\viewkind4\\uc1\\pard\\sl240\\slmult1\\lang22\\cf1\\fs20\\par\r\n";
constexpr char kReportBreak[] = " \\par \\par \r\n";
constexpr char kReportEnd[] = "\\cf0\r\n}";

constexpr char kEnvironmentFolder[] = "Materials/Environment/";

std::string ReportSection(const char* title, const std::vector<std::string>& lines) {
    std::string text = std::to_string(lines.size()) + title + kReportBreak;
    // Paths may hold backslashes or braces, which RTF would take as control characters.
    for (const std::string& line : lines) text += platform::EscapeRtf(line) + kReportBreak;
    return text;
}

/// Such files name their textures themselves, and these may lie anywhere below them.
bool IsLooseModelFile(const platform::FolderEntry& entry) {
    const std::string extension = GetExtensionLower(entry.name);
    return !entry.info.isFolder &&
           (extension == ".obj" || extension == ".mtl" || extension == ".c4d");
}

/// Environment maps are presets in their own right.
bool IsEnvironment(const std::string& relativePath) {
    return ToLower(relativePath).starts_with(ToLower(kEnvironmentFolder)) ||
           EqualsIgnoringCase(relativePath, kThumbnailEnvironmentPath);
}

}  // namespace

std::string RepairReport::ToRtf() const {
    return kReportStart + ReportSection(" Broken Presets", brokenPresets) + kReportBreak +
           ReportSection(" Unused Textures:", unusedTextures) + kReportBreak +
           ReportSection(" Bad Textures:", badTextures) + kReportEnd;
}

PresetRepair::PresetRepair(LibraryPaths& library, const Scene& openScene) : library_(library) {
    // The open scene may use textures that no preset on disk mentions, so its uses count as well.
    for (const auto& material : openScene.materials) NoteUses(*material);
    otherUses_.insert(openScene.environment.path);
}

void PresetRepair::Run() {
    if (!library_.GetRoot().empty()) CollectLibrary(library_.GetRoot());

    state_ = RelinkState::Relinking;
    bool readAll = true;
    for (const std::string& path : presets_) {
        // Written with &= so that the call is made even after a failure; a short-circuiting &&
        // would skip the remaining presets.
        readAll &= RelinkPreset(path);
        ++processedCount_;
    }
    for (const std::string& path : bevelPresets_) readAll &= NoteBevelPreset(path);
    // Has to follow both loops, which mark or note the uses it judges by.
    ListUnusedTextures();

    report_.readEveryPreset = readAll;
}

void PresetRepair::CollectLibrary(const std::string& root) {
    // Every folder once: the library's own first, then those that links lead to and that were not
    // reached otherwise, so that a link can neither loop nor give a folder a second name.
    if (const auto info = platform::GetFileInfo(root)) visitedFolders_.insert(info->identity);
    CollectFiles(root, false);
    // The queue may grow during the loop, as linked folders can hold links of their own. The
    // identity is tested when a link is taken out, because its folder may have been visited since
    // it was queued.
    while (!linkedFolders_.empty()) {
        const LinkedFolder linked = std::move(linkedFolders_.front());
        linkedFolders_.pop_front();
        if (visitedFolders_.insert(linked.identity).second)
            CollectFiles(linked.path, linked.belongsToModel);
    }
}

void PresetRepair::CollectFiles(const std::string& folder, bool belongsToModel) {
    std::vector<platform::FolderEntry> entries = ListFolder(folder);
    // One loose model file marks its folder and everything below. With Car/car.obj present,
    // Car/maps/paint.png is never listed as unused.
    belongsToModel = belongsToModel || std::ranges::any_of(entries, IsLooseModelFile);
    // A file's own name before a link's.
    std::ranges::stable_partition(entries, [](const auto& entry) { return !entry.info.isLink; });

    for (const platform::FolderEntry& entry : entries) {
        // Joined without a separator, so `folder` must end in a slash.
        const std::string path = folder + entry.name;
        if (entry.info.isFolder) {
            if (entry.info.isLink) {
                linkedFolders_.push_back({path + '/', entry.info.identity, belongsToModel});
            } else if (visitedFolders_.insert(entry.info.identity).second) {
                CollectFiles(path + '/', belongsToModel);
            }
        } else if (entry.info.isRegularFile && takenFiles_.insert(entry.info.identity).second) {
            CollectFile(path, entry.info.identity, belongsToModel);
        }
    }
}

void PresetRepair::CollectFile(const std::string& path, platform::FileIdentity identity,
                               bool belongsToModel) {
    const std::string extension = GetExtensionLower(path);
    if (extension == kMaterialPresetExtension || extension == kModelPresetExtension) {
        presets_.push_back(path);
        ++presetCount_;
    } else if (extension == kBevelPresetExtension) {
        bevelPresets_.push_back(path);
    } else if (IsTextureFileName(extension)) {
        const std::string relative = library_.GetRelativePath(path);
        // Each image is registered, also those of models and environments, so that a reference to
        // one is not reported as bad. Only those entered in textures_ can be listed as unused.
        imageUsed_[identity] = false;
        if (!belongsToModel && !IsEnvironment(relative)) textures_[relative] = identity;
    }
}

// Presets

bool PresetRepair::RelinkPreset(const std::string& path) {
    // An exception leaves this value in place, so the preset counts as unread and the run goes on
    // with the next.
    Outcome outcome = Outcome::Unreadable;
    try {
        outcome = GetExtensionLower(path) == kModelPresetExtension ? RelinkModelPreset(path)
                                                                   : RelinkMaterialPreset(path);
    } catch (const std::exception& error) {
        LogMessage("Could not relink %s: %s", path.c_str(), error.what());
    }
    if (outcome != Outcome::Sound) report_.brokenPresets.push_back(path);
    // A Broken preset is in the report too, but it was read and its uses are known. Only an unread
    // one makes the list of unused textures unreliable.
    return outcome != Outcome::Unreadable;
}

PresetRepair::Outcome PresetRepair::RelinkMaterialPreset(const std::string& path) {
    const auto bytes = ReadFile(path);
    const auto material = SceneMaterial::MakeForReading();
    // Returns before anything is saved, so a file that cannot be read whole is not overwritten.
    if (!bytes || !SceneMaterial::IsIntactPreset(*bytes) || !material->ReadPreset(*bytes)) {
        return Outcome::Unreadable;
    }
    const bool allFound = library_.RelinkMaterialTextures(material.get());
    // Follows the relinking, so that the new paths are marked and not the stale ones. It also
    // corrects their spelling before the save below.
    CheckMaterialTextures(path, *material);
    const bool saved = material->SavePreset(path, material->thumbnail);
    return allFound && saved ? Outcome::Sound : Outcome::Broken;
}

PresetRepair::Outcome PresetRepair::RelinkModelPreset(const std::string& path) {
    const std::optional<ModelPreset> preset = LoadModelPreset(path);
    if (!preset || !preset->isIntact) return Outcome::Unreadable;
    // A temporary scene around the preset, needed to gather its models and to save it again.
    Scene scene;
    scene.models = {preset->root};
    scene.materials = preset->materials;

    bool allFound = true;
    ReferencedFiles referenced(path);
    for (SceneModel* model : scene.CollectModels()) {
        allFound &= library_.RelinkModelFiles(*model, &referenced);
        model->path = ResolveFileCase(model->path);

        // Starts with null so that empty slots are passed over. A model with the slots wood, wood
        // and none has wood checked once.
        std::set<const SceneMaterial*> checked{nullptr};
        for (const MaterialSlot& slot : model->materialSlots) {
            if (checked.insert(slot.material.get()).second) {
                CheckMaterialTextures(path, *slot.material);
            }
        }
    }
    const bool saved =
        SaveModelPreset(path, *preset->root, scene, preset->thumbnail, ThumbnailPlace::First);
    return allFound && saved ? Outcome::Sound : Outcome::Broken;
}

bool PresetRepair::NoteBevelPreset(const std::string& path) {
    const std::optional<ModelPreset> preset = LoadModelPreset(path);
    if (!preset || !preset->isIntact) {
        report_.brokenPresets.push_back(path);
        return false;
    }
    // A bevel preset is only read: its paths are noted for the end, and the file is not saved
    // again.
    for (const auto& material : preset->materials) NoteUses(*material);
    return true;
}

// Textures

/// As spelled on disk, and relative to the library where it can be.
std::string PresetRepair::ResolveFileCase(const std::string& path) const {
    if (path.empty()) return path;
    const std::string onDisk = platform::ResolveFileCase(library_.GetAbsolutePath(path));
    // If the disk has no such file, the given path is kept, so that the report can name it.
    return library_.GetRelativePath(onDisk.empty() ? path : onDisk);
}

void PresetRepair::CheckMaterialTextures(const std::string& presetPath, SceneMaterial& material) {
    for (TextureChannel& channel : material.channels) {
        // Channels without a path, or with a host layer, name no file to look for here.
        if (channel.path.empty() || channel.hostLayer != kNoHostLayer) continue;
        channel.path = ResolveFileCase(channel.path);
        if (!MarkUsed(channel.path)) {
            report_.badTextures.push_back(presetPath + " /// " + channel.path);
        }
    }
    // Displacement is only noted as a use, to be resolved in ListUnusedTextures; it adds no line
    // to the bad textures.
    otherUses_.insert(material.displacement.channel.path);
}

void PresetRepair::NoteUses(const SceneMaterial& material) {
    for (const TextureChannel& channel : material.channels) otherUses_.insert(channel.path);
    otherUses_.insert(material.displacement.channel.path);
}

/// False when the path names no image of the library.
bool PresetRepair::MarkUsed(const std::string& texturePath) {
    // The renderer prefers a compressed copy that lies beside a texture.
    const std::string path = library_.GetAbsolutePath(texturePath);
    // For Wood/oak.png this marks Wood/oak.dds too. The result is ignored, since there need not be
    // such a copy and the answer concerns the texture itself.
    MarkFileUsed(GetFolderOfPath(path) + GetPathStem(path) + ".dds");
    return MarkFileUsed(path);
}

bool PresetRepair::MarkFileUsed(const std::string& path) {
    const auto file = platform::GetFileInfo(path);
    // Looked up by identity, so a path through a link marks the same image. A file outside the
    // collected ones is not found and gives false.
    const auto image = file ? imageUsed_.find(file->identity) : imageUsed_.end();
    if (image == imageUsed_.end()) return false;
    image->second = true;
    return true;
}

void PresetRepair::ListUnusedTextures() {
    // A path that has gone stale still needs the file that relinking would give it.
    for (std::string path : otherUses_) {
        if (library_.RelinkPath(path)) MarkUsed(path);
    }
    for (const auto& [path, file] : textures_) {
        // CollectFile registers the identity whenever it adds a texture, so this finds an existing
        // entry.
        if (!imageUsed_[file]) report_.unusedTextures.push_back(path);
    }
}

void PresetRepair::TrashUnusedTextures() const {
    // Goes by the finished report, so exactly the textures listed there are moved. Their paths are
    // relative to the library, hence the root in front.
    for (const std::string& path : report_.unusedTextures) {
        platform::MoveToTrash(library_.GetRoot() + path);
    }
}

}  // namespace voxtrel
