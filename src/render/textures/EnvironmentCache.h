#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/files/CacheFile.h"
#include "foundation/files/FolderListings.h"
#include "render/textures/TextureOptions.h"
#include "render/textures/TextureUpload.h"

namespace voxtrel {

/// Prefiltered environment cube maps, kept on disk from one run to the next: filtering one takes
/// the better part of a second, and far longer where the processor draws. Each file's map is one
/// entry, which holds what it was made from (the file's size and time, those of a ".dds" beside
/// it, the texture options and the driver), so that a change of any of them makes it anew and
/// replaces it.
///
/// Its calls need a current context, and leave the cube map bound to the active unit. The
/// container is opened on first use.
class EnvironmentCache {
public:
    /// The cache "environment_cache" of the data folder.
    EnvironmentCache();
    /// A container of that path; tests give each their own.
    explicit EnvironmentCache(std::string path);

    /// The stored map of the file with those flags, if it is current. The file and a ".dds"
    /// beside it are looked for in `folders`, as the texture loader looks for them.
    std::optional<LoadedTexture> Find(const std::string& path, TextureFlags flags,
                                      const TextureOptions& options, FolderListings& folders);

    /// Reads the levels of a cube map of `kEnvironmentFaceSize`, which the file gave, back from
    /// the driver and keeps them. Returns false when they could not be written.
    bool Store(const std::string& path, TextureFlags flags, const TextureOptions& options,
               const LoadedTexture& cube, FolderListings& folders);

private:
    CacheFile file_;
};

}  // namespace voxtrel
