#pragma once

#include <string>
#include <vector>

#include "foundation/images/Images.h"
#include "foundation/math/Point.h"
#include "models/SideFiles.h"

namespace voxtrel {

class CacheFile;
class LibraryPaths;
class SceneMaterial;

inline constexpr Int2 kMaterialThumbnailSize(93, 96);

/// All of a material that its looks depend on, which its name and its place in a scene are not:
/// its settings, and its texture files as they are, there or not.
struct MaterialKey {
    std::string digest;  ///< The 32 bytes of the SHA-256 of `settings`.
    /// The settings' records, followed by the stamps of `files`.
    std::vector<uint8_t> settings;
    FileStamps files;
};

/// `library` resolves the texture paths; without one they are taken as they are written.
MaterialKey ComputeMaterialKey(const SceneMaterial& material,
                               const LibraryPaths* library = nullptr);

/// The render that a material has brought from its preset file, if it has one of a known size.
Bitmap GetEmbeddedThumbnail(const SceneMaterial& material);

/// Puts a render, whose alpha is its coverage, over the backdrop of material thumbnails.
Bitmap CompositeThumbnail(Bitmap render);

/// The UI cache's thumbnails of materials. Materials with equal settings share one.
class MaterialThumbnailCache {
public:
    explicit MaterialThumbnailCache(CacheFile& file);

    /// Empty when there is none of the full size for exactly these settings.
    Bitmap LookupThumbnail(const MaterialKey& key) const;

    /// Removes the entry of `formerDigest`, so that a drag of a setting leaves no trail, unless it
    /// is the one that all new materials share. A failure only costs another render.
    void StoreThumbnail(const MaterialKey& key, const Bitmap& thumbnail,
                        const std::string& formerDigest = {});

private:
    CacheFile& file_;
    std::string defaultDigest_;
};

}  // namespace voxtrel
