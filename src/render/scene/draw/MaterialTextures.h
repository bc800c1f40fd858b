#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/log/Losses.h"
#include "foundation/scene/TextureChannel.h"
#include "render/core/Renderer.h"
#include "render/textures/TextureOptions.h"

namespace voxtrel {

class GpuModel;
class LibraryPaths;
struct TextureCacheEntry;

/// The texture of a host layer, which the effect owns, and what has been made of it on demand.
struct CustomTextureSlot {
    TextureSlot layer;
    std::string name;
    uint64_t version = 0;
    GLTexture cube;
    GLTexture normals;
    bool changed = false;  ///< The two conversions are of an earlier picture.
};

/// Resolves texture channels to textures: of host layers, or of files, which each `GpuModel` keeps
/// for as long as its samples use them. All but the setters and `FindCustomTexture` need the
/// context current, and a look-up may change what is bound to the active texture unit.
class MaterialTextures {
public:
    /// Whose textures are looked up, and how files are loaded.
    struct Lookup {
        int64_t ownerTag = 0;
        GpuModel& model;
        TextureFlags flags = 0;
    };

    MaterialTextures(Renderer& renderer, const LibraryPaths& library)
        : renderer_(renderer), library_(library) {}

    void SetEnvironmentHostTexture(uint32_t texture);
    void SetCustomTexture(int64_t ownerTag, int layer, const TextureSlot& texture,
                          const std::string& name);
    const CustomTextureSlot* FindCustomTexture(int64_t ownerTag, int layer) const;

    /// 0 when the channel is off, or has no picture that can be had.
    uint32_t GetMaterialTexture(const TextureChannel& channel, const Lookup& lookup);

    /// For a material without an environment of its own: the host's layer, else the scene's.
    uint32_t GetSceneEnvironment(Lookup lookup);

    /// A number that differs whenever the channel's picture may have changed.
    uint64_t GetTextureVersion(const TextureChannel& channel, const Lookup& lookup);

    /// A sample's look-ups lie between these two, which take the models that it may draw.
    void BeginTextureFrame(std::span<GpuModel* const> models);
    void ReleaseUnusedTextures(std::span<GpuModel* const> models);

    /// Frees all that the object itself holds.
    void ReleaseGL();

    /// A line for each file that gave no picture, or only a damaged one, since the last call, which
    /// names it as the channel has it, and says why. Needs no context.
    LossList TakeLeftOut() { return std::exchange(leftOut_, {}); }

    TextureChannel environmentChannel = TextureChannel::Default(ChannelId::Environment);

private:
    void Replace(CustomTextureSlot& slot, const TextureSlot& texture);
    CustomTextureSlot* FindHostLayer(const TextureChannel& channel, int64_t ownerTag);
    uint32_t Convert(CustomTextureSlot& slot, TextureFlags flags) const;
    const TextureCacheEntry* GetFileTexture(const TextureChannel& channel, const Lookup& lookup);
    void NoteLeftOut(const TextureChannel& channel, const std::string& failure);
    /// Once in each look-up: a texture whose reload failed, or whose picture is not whole.
    void NoteShortcomings(const TextureChannel& channel, const TextureCacheEntry& entry);
    void KeepEnvironment(const TextureCacheEntry& entry);

    Renderer& renderer_;
    const LibraryPaths& library_;
    CustomTextureSlot environmentLayer_;
    std::map<std::pair<int64_t, int>, CustomTextureSlot> customTextures_;  ///< By owner and layer.
    uint64_t lastVersion_ = 0;
    std::vector<TextureCacheEntry*> keptEnvironments_;  ///< The last used comes last.
    std::set<std::string> unreadable_;                  ///< Not tried again within the sample.
    LossList leftOut_;
};

}  // namespace voxtrel
