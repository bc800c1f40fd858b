/*
 * Lists and reads library folders, whether they lie on disk or inside a content pack. A folder's
 * pack path decides the route: empty means the file system, otherwise the pack is opened once and
 * asked for the part of the path inside it. Subfolders inherit the pack path, so a walk that
 * enters a pack stays in it.
 */
#include "editor/library/catalog/FolderReader.h"

#include <algorithm>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "models/LibraryPaths.h"

namespace voxtrel {
namespace {

LibraryFolder MakeSubfolder(const LibraryFolder& parent, const std::string& name) {
    return {name, parent.path + name + '/', parent.packPath};
}

LibraryFolder MakePack(const LibraryFolder& parent, const std::string& name) {
    return {name, parent.path + name + '/', parent.path + name + std::string(kPackExtension)};
}

}  // namespace

// For "Models/Cars.vxpack", 18 - 7 + 1 skips the 12 characters of "Models/Cars/", so
// "Models/Cars/Red/" gives "Red/". Call it on packed folders only: with an empty pack path the
// offset wraps round and `substr` throws.
std::string LibraryFolder::GetFolderInPack() const {
    return path.substr(packPath.size() - kPackExtension.size() + 1);
}

std::vector<std::string> FolderReader::ListFiles(const LibraryFolder& folder) {
    if (folder.IsPacked()) return OpenPack(folder).ReadIndex(folder.GetFolderInPack());

    std::vector<std::string> names;
    for (platform::FolderEntry& entry : ListFolder(library_.GetAbsolutePath(folder.path))) {
        if (entry.info.isRegularFile && !entry.isHidden) names.push_back(std::move(entry.name));
    }
    return names;
}

std::vector<LibraryFolder> FolderReader::ListSubfolders(const LibraryFolder& folder) {
    std::vector<LibraryFolder> folders;
    if (folder.IsPacked()) {
        for (const std::string& name : OpenPack(folder).ReadFolders(folder.GetFolderInPack())) {
            folders.push_back(MakeSubfolder(folder, name));
        }
        return folders;
    }

    std::vector<LibraryFolder> packs;
    for (const platform::FolderEntry& entry : ListFolder(library_.GetAbsolutePath(folder.path))) {
        if (entry.info.isFolder) {
            folders.push_back(MakeSubfolder(folder, entry.name));
        } else if (entry.info.isRegularFile && GetExtensionLower(entry.name) == kPackExtension) {
            // The extension is taken off here because `MakePack` needs the bare name for the
            // folder path, and adds the extension again for the pack path.
            packs.push_back(MakePack(folder, GetPathStem(entry.name)));
        }
    }
    // Only the packs are sorted; folders on disk keep the order of the listing.
    std::ranges::sort(packs, {}, &LibraryFolder::name);
    folders.insert(folders.begin(), packs.begin(), packs.end());
    return folders;
}

std::string FolderReader::GetFilePath(const LibraryFolder& folder, const std::string& name) const {
    if (!folder.IsPacked()) return library_.GetAbsolutePath(folder.path) + name;
    return PackPath{library_.GetAbsolutePath(folder.packPath), folder.GetFolderInPack() + name}
        .Joined();
}

std::vector<uint8_t> FolderReader::Read(const LibraryFolder& folder, const std::string& name) {
    if (folder.IsPacked()) return OpenPack(folder).Find(folder.GetFolderInPack() + name).data;
    return ReadFile(GetFilePath(folder, name)).value_or(std::vector<uint8_t>());
}

std::optional<platform::FileIdentity> FolderReader::Identify(const LibraryFolder& folder) const {
    // A folder in a pack has no identity in the file system, so a walk does not track it.
    if (folder.IsPacked()) return std::nullopt;
    const auto info = platform::GetFileInfo(library_.GetAbsolutePath(folder.path));
    return info ? std::optional(info->identity) : std::nullopt;
}

// An existing entry is reused without constructing another pack. References into a `std::map`
// survive later insertions, so opening a second pack does not disturb the first.
ContentPack& FolderReader::OpenPack(const LibraryFolder& folder) {
    return packs_.try_emplace(folder.packPath, library_.GetAbsolutePath(folder.packPath))
        .first->second;
}

}  // namespace voxtrel
