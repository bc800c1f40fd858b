#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/files/ContentPack.h"
#include "platform/system/FileSystem.h"

namespace voxtrel {

class LibraryPaths;

/// A folder on disk, a content pack, or a folder inside one. The pack "Models/Cars.vxpack" has the
/// path "Models/Cars/", which the folders inside it continue.
struct LibraryFolder {
    std::string name;
    std::string path;      ///< Ends in "/". Relative to the library, unless it lies outside.
    std::string packPath;  ///< Empty for a folder on disk.

    bool IsPacked() const { return !packPath.empty(); }
    bool IsPack() const { return IsPacked() && GetFolderInPack().empty(); }
    /// Of a packed folder: empty for the pack itself, else ending in "/".
    std::string GetFolderInPack() const;
};

/// Reads folders on disk and in packs alike. What cannot be read is empty. A pack stays open for as
/// long as the reader lives, so make one for each walk.
class FolderReader {
public:
    explicit FolderReader(const LibraryPaths& library) : library_(library) {}

    /// The names of the files directly in the folder, without hidden ones.
    std::vector<std::string> ListFiles(const LibraryFolder& folder);
    /// Packs come first, in the order of their names.
    std::vector<LibraryFolder> ListSubfolders(const LibraryFolder& folder);

    /// Absolute; for a member it is the pack's path, ">" and the path inside.
    std::string GetFilePath(const LibraryFolder& folder, const std::string& name) const;
    std::vector<uint8_t> Read(const LibraryFolder& folder, const std::string& name);

    /// Lets a walk notice a link that leads back. Nothing for a packed or a missing folder.
    std::optional<platform::FileIdentity> Identify(const LibraryFolder& folder) const;

private:
    ContentPack& OpenPack(const LibraryFolder& folder);

    const LibraryPaths& library_;
    std::map<std::string, ContentPack> packs_;
};

}  // namespace voxtrel
