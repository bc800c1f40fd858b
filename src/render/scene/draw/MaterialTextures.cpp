/*
 * Resolves a material's texture channel to an OpenGL texture name: the host layer set for the
 * owner comes first, and the channel's file, loaded through the texture manager, second. Setting a
 * host texture only stores it under a new version; the next BeginTextureFrame drops what was
 * converted from the old one, and look-ups convert again on demand. References to files are held
 * by the models: BeginTextureFrame unmarks them, each look-up marks what it returns, and
 * ReleaseUnusedTextures gives back the rest. Both calls therefore have to get every model that is
 * looked up for in between.
 */
#include "render/scene/draw/MaterialTextures.h"

#include <algorithm>
#include <bit>

#include "models/LibraryPaths.h"
#include "render/gpumodel/GpuModel.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

/// The scene's and that of the thumbnails, each as a draft too.
constexpr size_t kKeptEnvironmentCount = 4;

// An amount of zero turns a channel off like a cleared switch, except for the environment, whose
// picture is looked up even then.
bool UsesTexture(const TextureChannel& channel) {
    return channel.enabled && !channel.path.empty() &&
           (channel.amount != 0 || channel.id == ChannelId::Environment);
}

// Deleting textures needs the context, which the setters do without. They only raise the flag, and
// this runs from BeginTextureFrame or ReleaseGL.
void DropConversions(CustomTextureSlot& slot) {
    slot.cube.Reset();
    slot.normals.Reset();
    slot.changed = false;
}

/// The manager may have answered with a texture of higher quality than was asked for.
bool Serves(const TextureCacheEntry& entry, TextureFlags wanted) {
    // Draft and compression may be missing from the entry if they were asked for, but may not be
    // present if they were not; all other flags have to match. A look-up that wants a draft takes
    // the full texture, while one that wants the full texture refuses a draft.
    const TextureFlags optional = wanted & (kTextureDraft | kTextureCompress);
    return (entry.flags | optional) == wanted;
}

}  // namespace

void MaterialTextures::SetEnvironmentHostTexture(uint32_t texture) {
    Replace(environmentLayer_, {.texture = texture});
}

void MaterialTextures::SetCustomTexture(int64_t ownerTag, int layer, const TextureSlot& texture,
                                        const std::string& name) {
    // The slot is made on first use and stays when its texture is set to 0. FindCustomTexture
    // still finds it then, but look-ups pass it over and turn to the file.
    CustomTextureSlot& slot = customTextures_[{ownerTag, layer}];
    Replace(slot, texture);
    slot.name = name;
}

// OpenGL hands out a deleted texture's name again, so an equal name proves nothing.
void MaterialTextures::Replace(CustomTextureSlot& slot, const TextureSlot& texture) {
    slot.layer = texture;
    // One counter serves all slots, so a channel that moves to another layer gets a different
    // number as well. It starts at 1, which leaves 0 for no picture.
    slot.version = ++lastVersion_;
    slot.changed = true;
}

const CustomTextureSlot* MaterialTextures::FindCustomTexture(int64_t ownerTag, int layer) const {
    const auto found = customTextures_.find({ownerTag, layer});
    return found != customTextures_.end() ? &found->second : nullptr;
}

uint32_t MaterialTextures::GetMaterialTexture(const TextureChannel& channel, const Lookup& lookup) {
    if (!UsesTexture(channel)) return 0;
    if (CustomTextureSlot* slot = FindHostLayer(channel, lookup.ownerTag)) {
        return Convert(*slot, lookup.flags);
    }
    if (channel.NamesHostLayerOnly()) return 0;
    const TextureCacheEntry* file = GetFileTexture(channel, lookup);
    return file ? file->texture.Name() : 0;
}

uint32_t MaterialTextures::GetSceneEnvironment(Lookup lookup) {
    // The host's texture wins before environmentChannel is even looked at, so it applies when that
    // channel is off too.
    if (environmentLayer_.layer.texture) return Convert(environmentLayer_, lookup.flags);
    // Without this flag, Serves also turns down a compressed copy of the same file that a material
    // has loaded. The look-up is passed by value, so the caller's flags stay as they were.
    lookup.flags &= ~kTextureCompress;
    return GetMaterialTexture(environmentChannel, lookup);
}

// Takes the same path as GetMaterialTexture, so that the number belongs to the texture which that
// would return. It may therefore load a file, and marks it as used.
uint64_t MaterialTextures::GetTextureVersion(const TextureChannel& channel, const Lookup& lookup) {
    if (!UsesTexture(channel)) return 0;
    if (const CustomTextureSlot* slot = FindHostLayer(channel, lookup.ownerTag)) {
        return slot->version;
    }
    if (channel.NamesHostLayerOnly()) return 0;
    const TextureCacheEntry* file = GetFileTexture(channel, lookup);
    // The raw bits of the time will do, as the number has to differ but not to be in order.
    return file ? std::bit_cast<uint64_t>(file->fileTime) : 0;
}

CustomTextureSlot* MaterialTextures::FindHostLayer(const TextureChannel& channel,
                                                   int64_t ownerTag) {
    const auto found = customTextures_.find({ownerTag, channel.hostLayer});
    return found != customTextures_.end() && found->second.layer.texture ? &found->second : nullptr;
}

// Makes a cube map or a normal map the first time it is asked for and keeps it in the slot for
// later samples. A layer that already holds normals comes without the height flag and is returned
// as it is.
uint32_t MaterialTextures::Convert(CustomTextureSlot& slot, TextureFlags flags) const {
    const TextureManager& manager = renderer_.GetTextureManager();
    if (flags & kTextureEnvironment) {
        if (!slot.cube) slot.cube = manager.EnvToCubeMap(slot.layer.texture);
        return slot.cube.Name();
    }
    if ((flags & kTextureNormalMap) && (flags & kTextureHeightMap)) {
        if (!slot.normals) slot.normals = manager.BumpToNormal(slot.layer.texture);
        return slot.normals.Name();
    }
    return slot.layer.texture;
}

const TextureCacheEntry* MaterialTextures::GetFileTexture(const TextureChannel& channel,
                                                          const Lookup& lookup) {
    const std::string& path = channel.path;
    // One path can be held several times, since the same file may be wanted with different flags.
    const auto [first, last] = lookup.model.textures.equal_range(path);
    for (auto held = first; held != last; ++held) {
        GpuModelTexture& texture = held->second;
        if (!texture.entry->comparedThisFrame || !Serves(*texture.entry, lookup.flags)) continue;
        texture.used = true;
        NoteShortcomings(channel, *texture.entry);
        return texture.entry;
    }
    // Failures are noted by path alone, so one failed load stops further attempts with any flags
    // until the next BeginTextureFrame.
    if (unreadable_.contains(path)) return nullptr;

    // Asking the manager is also what reloads a changed file, once in each frame. The reference
    // that this one replaces stays unused, and goes when the sample ends.
    std::string failure;
    TextureCacheEntry* entry = renderer_.GetTextureManager().GetTexture(
        library_.GetAbsolutePath(path), lookup.flags, &failure);
    if (entry) {
        // The model's map now owns the reference that the manager gave, and ReleaseUnusedTextures
        // returns it.
        lookup.model.textures.emplace(path, GpuModelTexture{entry, /*used=*/true});
        if (lookup.flags & kTextureEnvironment) KeepEnvironment(*entry);
        NoteShortcomings(channel, *entry);
    } else {
        unreadable_.insert(path);
        NoteLeftOut(channel, failure);
    }
    return entry;
}

void MaterialTextures::NoteLeftOut(const TextureChannel& channel, const std::string& failure) {
    leftOut_.Add(channel.NameFile() + " left out: " + failure + ".");
}

void MaterialTextures::NoteShortcomings(const TextureChannel& channel,
                                        const TextureCacheEntry& entry) {
    // A reload of a file that changed may have failed.
    if (!entry.texture) return NoteLeftOut(channel, entry.failure);
    if (!entry.damage.empty())
        leftOut_.Add(channel.NameFile() + " is incomplete: " + entry.damage + ".");
}

// Prefiltering a cube map can take seconds. The last few therefore outlive the models that asked
// for them, which come and go with every edit and every thumbnail.
void MaterialTextures::KeepEnvironment(const TextureCacheEntry& entry) {
    const auto kept = std::ranges::find(keptEnvironments_, &entry);
    if (kept != keptEnvironments_.end()) {
        // Moves the entry to the end as the last used: with A, B, C kept, a use of A leaves B, C,
        // A.
        std::rotate(kept, kept + 1, keptEnvironments_.end());
        return;
    }

    TextureManager& manager = renderer_.GetTextureManager();
    // Takes a second reference, apart from the model's, so that the entry stays loaded after the
    // model has let go of its own.
    keptEnvironments_.push_back(manager.GetTexture(entry.path, entry.flags));
    // A fifth environment pushes out the one at the front, which has gone unused the longest.
    if (keptEnvironments_.size() > kKeptEnvironmentCount) {
        manager.ReleaseTexture(keptEnvironments_.front());
        keptEnvironments_.erase(keptEnvironments_.begin());
    }
}

void MaterialTextures::BeginTextureFrame(std::span<GpuModel* const> models) {
    for (GpuModel* model : models) {
        for (auto& [path, texture] : model->textures) texture.used = false;
    }
    // Gives files that failed in the last sample another chance, as they may have been replaced
    // since.
    unreadable_.clear();

    if (environmentLayer_.changed) DropConversions(environmentLayer_);
    for (auto& [key, slot] : customTextures_) {
        if (slot.changed) DropConversions(slot);
    }
}

void MaterialTextures::ReleaseUnusedTextures(std::span<GpuModel* const> models) {
    for (GpuModel* model : models) {
        for (auto held = model->textures.begin(); held != model->textures.end();) {
            if (held->second.used) {
                ++held;
            } else {
                // The pointer lives in the map's node, so it has to be released before the node is
                // erased.
                renderer_.GetTextureManager().ReleaseTexture(held->second.entry);
                held = model->textures.erase(held);
            }
        }
    }
}

void MaterialTextures::ReleaseGL() {
    for (TextureCacheEntry*& entry : keptEnvironments_) {
        renderer_.GetTextureManager().ReleaseTexture(entry);
    }
    keptEnvironments_.clear();

    // Host textures belong to the effect and are left alone; only what was made from them is
    // freed, and can be made again.
    DropConversions(environmentLayer_);
    for (auto& [key, slot] : customTextures_) DropConversions(slot);
}

}  // namespace voxtrel
