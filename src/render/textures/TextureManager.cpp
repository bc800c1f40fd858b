/*
 * Keeps loaded textures in a map by path and flags, counts their references and reloads them when
 * their files or the size limit change. GetTexture looks for a cached entry through FindCached,
 * which compares file times once a frame, and otherwise loads a new one. New loads and reloads
 * alike go through LoadInto, which picks the plain or the environment path. The mutex guards the
 * options and the map; the private methods do not take it themselves, because some callers already
 * hold it.
 */
#include "render/textures/TextureManager.h"

#include <cmath>
#include <utility>

#include "foundation/files/Files.h"
#include "render/textures/TextureFiles.h"

namespace voxtrel {
namespace {

constexpr double kFileTimeToleranceMs = 1.0;

}  // namespace

void TextureManager::SetOptions(const TextureOptions& options) {
    const std::lock_guard lock(mutex_);
    // The new options are stored even when the size level is unchanged and nothing needs marking.
    if (std::exchange(options_, options).sizeLevel == options.sizeLevel) return;
    for (auto& [key, entry] : cache_) {
        // A 4096-pixel image uploaded at 2048 may gain from a higher limit; one uploaded whole at
        // 4096 no longer fits a limit of 2048. Entries are only marked, since this may run on a
        // thread without the context.
        const bool affected =
            entry.uploadSize != entry.imageSize || !entry.uploadSize.FitsIn(options.SizeLimit());
        if (affected && !(entry.flags & kTextureDraft)) entry.reloadMarked = true;
    }
}

TextureCacheEntry* TextureManager::GetTexture(const std::string& path, TextureFlags flags,
                                              std::string* failure) {
    if (path.empty()) return nullptr;
    TextureOptions options;
    {
        const std::lock_guard lock(mutex_);
        // The exact flags come first, then the entry with neither draft nor compression, then
        // those that lack just one of them. Flags without these bits repeat the same lookup, which
        // does no harm.
        for (const TextureFlags dropped :
             {0, kTextureDraft | kTextureCompress, kTextureDraft, kTextureCompress}) {
            if (TextureCacheEntry* entry = FindCached(path, flags & ~dropped)) return entry;
        }
        options = options_;
    }

    // A large file takes seconds, during which the other threads' questions are answered: the
    // entry joins the cache once it is complete. Only the context's thread adds entries.
    TextureCacheEntry entry{
        .path = path, .flags = flags, .comparedThisFrame = true, .references = 1};
    LoadInto(entry, options);
    if (!entry.texture) {
        if (failure) *failure = std::move(entry.failure);
        return nullptr;
    }
    const std::lock_guard lock(mutex_);
    // A map's elements stay where they are as others come and go, so the pointer holds until the
    // entry is erased.
    return &cache_.try_emplace({path, flags}, std::move(entry)).first->second;
}

void TextureManager::ReleaseTexture(TextureCacheEntry*& entry) {
    if (!entry) return;
    const std::lock_guard lock(mutex_);
    // The key is built as a copy, so it outlives the entry being erased. Erasing destroys the
    // texture too.
    if (--entry->references == 0) cache_.erase({entry->path, entry->flags});
    entry = nullptr;
}

void TextureManager::EndFrame() {
    const std::lock_guard lock(mutex_);
    for (auto& [key, entry] : cache_) entry.comparedThisFrame = false;
    folders_.Clear();
}

void TextureManager::MarkForReload(const std::string& path) {
    const std::lock_guard lock(mutex_);
    for (auto& [key, entry] : cache_) {
        if (entry.path == path) entry.reloadMarked = true;
    }
}

void TextureManager::ReloadMarkedTextures() {
    const std::lock_guard lock(mutex_);
    for (auto& [key, entry] : cache_) {
        // The mark is cleared before loading, so a file that fails is not tried at each call, only
        // once it is marked again or its time changes.
        if (std::exchange(entry.reloadMarked, false)) LoadInto(entry, options_);
    }
}

TextureSize TextureManager::GetCachedTextureSize(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    // The key starts with the path but needs flags as well, so this searches; with several entries
    // for a path, the one with the lowest flags answers.
    for (const auto& [key, entry] : cache_) {
        if (entry.path == path) return entry.imageSize;
    }
    return {};
}

TextureOptions TextureManager::GetOptions() const {
    const std::lock_guard lock(mutex_);
    return options_;
}

GLTexture TextureManager::UploadRgbaFloat(float* pixels, TextureSize size) const {
    // Without the qualifier the name would mean this method, which hides the free function.
    return voxtrel::UploadRgbaFloat(pixels, size, GetOptions()).texture;
}

// The caller holds the mutex. A hit adds the reference that the caller of GetTexture will own.
TextureCacheEntry* TextureManager::FindCached(const std::string& path, TextureFlags flags) {
    const auto found = cache_.find({path, flags});
    if (found == cache_.end()) return nullptr;
    TextureCacheEntry& entry = found->second;
    if (!std::exchange(entry.comparedThisFrame, true)) ReloadIfChanged(entry);
    ++entry.references;
    return &entry;
}

void TextureManager::ReloadIfChanged(TextureCacheEntry& entry) {
    const double fileTime = GetFileTime(entry.path);
    // Any difference counts, so an older file put in its place is loaded too. A deleted file has
    // time 0, and its reload then fails.
    if (std::abs(fileTime - entry.fileTime) > kFileTimeToleranceMs) LoadInto(entry, options_);
}

void TextureManager::LoadInto(TextureCacheEntry& entry, const TextureOptions& options) const {
    // The time is taken first, so that a file that changes while it is read is read again.
    entry.fileTime = GetFileTime(entry.path);
    // The old texture goes first, so a failed load leaves the entry empty rather than outdated.
    // Flags and references stay, and holders' pointers remain valid.
    entry.texture.Reset();
    LoadedTexture loaded = (entry.flags & kTextureEnvironment)
                               ? LoadEnvironment(entry.path, entry.flags, options)
                               : LoadByExtension(entry.path, entry.flags, options, folders_);
    entry.texture = std::move(loaded.texture);
    entry.imageSize = loaded.imageSize;
    entry.uploadSize = loaded.uploadSize;
    entry.failure = loaded.failure;
    entry.damage = loaded.damage;
}

double TextureManager::GetFileTime(const std::string& path) const {
    const std::string file = folders_.FindRegularFile(path);
    return file.empty() ? 0 : GetFileModifiedTimeMs(file);
}

LoadedTexture TextureManager::LoadEnvironment(const std::string& path, TextureFlags flags,
                                              const TextureOptions& options) const {
    if (std::optional<LoadedTexture> cached = environments_.Find(path, flags, options, folders_)) {
        return std::move(*cached);
    }
    LoadedTexture loaded = LoadByExtension(path, flags, options, folders_);
    if (!loaded.texture) return loaded;
    // The flat picture lives until the cube made from it is assigned over it. The sizes remain
    // those of the picture.
    loaded.texture = EnvToCubeMap(loaded.texture.Name());
    // The disk cache keeps no word of what a picture lacks, which each run is to tell.
    if (loaded.damage.empty()) environments_.Store(path, flags, options, loaded, folders_);
    return loaded;
}

}  // namespace voxtrel
