#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "foundation/files/FolderListings.h"
#include "render/gl/GLHandle.h"
#include "render/textures/EnvironmentCache.h"
#include "render/textures/TextureFilters.h"
#include "render/textures/TextureOptions.h"
#include "render/textures/TexturePixels.h"

namespace voxtrel {

/// One loaded file, owned by the `TextureManager`. A reload changes its texture, so holders keep
/// the entry and read the name each time they bind it.
struct TextureCacheEntry {
    std::string path;
    TextureFlags flags = 0;
    GLTexture texture;    ///< A cube map for `kTextureEnvironment`; empty after a failed reload.
    std::string failure;  ///< Why a reload gave no texture, a phrase for the user; or empty.
    std::string damage;   ///< What the texture's picture lacks, as `LoadedTexture` says.
    TextureSize imageSize;
    TextureSize uploadSize;
    double fileTime = 0;  ///< When the loaded file was last written, in milliseconds.
    bool reloadMarked = false;
    bool comparedThisFrame = false;  ///< Whether `fileTime` is known to be current.
    int32_t references = 0;
};

/// Turns image files into textures, and shares them by path and flags. The `Renderer` owns it.
///
/// Any thread may call `GetOptions`, `SetOptions`, `MarkForReload` and `GetCachedTextureSize`. All
/// else, construction and destruction included, needs the context current, and may change what is
/// bound to the active texture unit.
class TextureManager {
public:
    explicit TextureManager(const TextureOptions& options) : options_(options) {}

    TextureOptions GetOptions() const;

    /// Holds for the textures loaded from then on. A new size limit also marks for reloading those
    /// that the old one reduced or the new one will.
    void SetOptions(const TextureOptions& options);

    /// The texture of a file, or null when it cannot be loaded, and then `failure`, when given,
    /// says why. A loaded texture of higher quality than the flags ask for serves as well. The
    /// caller owns one reference.
    TextureCacheEntry* GetTexture(const std::string& path, TextureFlags flags,
                                  std::string* failure = nullptr);

    /// Gives a reference back and clears the pointer, which may be null.
    void ReleaseTexture(TextureCacheEntry*& entry);

    /// Ends a frame: the next request for each texture looks whether its file has changed, and
    /// the folders that the frame listed to find its files are listed again when next needed.
    void EndFrame();

    /// Has `ReloadMarkedTextures` load the file again, with each set of flags that it is in use
    /// with.
    void MarkForReload(const std::string& path);
    void ReloadMarkedTextures();

    /// The size of the image in a loaded file; 0 x 0 when it is not loaded.
    TextureSize GetCachedTextureSize(const std::string& path) const;

    /// An uncached texture of RGBA floats, fitted to the size limit. The pixels are used up.
    GLTexture UploadRgbaFloat(float* pixels, TextureSize size) const;

    // `TextureFilters` describes these.
    GLTexture EnvToCubeMap(uint32_t source) const { return filters_.EnvToCubeMap(source); }
    GLTexture BumpToNormal(uint32_t source) const {
        return filters_.BumpToNormal(source, GetOptions());
    }
    void PrefilterEnvironment(uint32_t cube, int faceSize, uint32_t internalFormat,
                              bool reduced) const {
        filters_.PrefilterEnvironment(cube, faceSize, internalFormat, reduced);
    }
    void PrefilterReflection(uint32_t texture, TextureSize size, bool reduced) const {
        filters_.PrefilterReflection(texture, size, reduced);
    }

private:
    TextureCacheEntry* FindCached(const std::string& path, TextureFlags flags);
    void ReloadIfChanged(TextureCacheEntry& entry);
    void LoadInto(TextureCacheEntry& entry, const TextureOptions& options) const;
    /// When the file was last written, in milliseconds; 0 when there is no such file.
    double GetFileTime(const std::string& path) const;
    /// A prefiltered cube map, from the disk cache when it has a current one.
    LoadedTexture LoadEnvironment(const std::string& path, TextureFlags flags,
                                  const TextureOptions& options) const;

    TextureOptions options_;
    TextureFilters filters_;
    mutable EnvironmentCache environments_;  ///< Safe on any thread.
    /// Where the files named with the wrong case, or not there, were looked for in this frame.
    /// Only the context's thread loads, and so uses them.
    mutable FolderListings folders_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, TextureFlags>, TextureCacheEntry> cache_;
};

}  // namespace voxtrel
