#pragma once

#include <optional>
#include <vector>

#include "foundation/files/ChunkFile.h"
#include "foundation/presets/PresetFault.h"
#include "foundation/scene/MaterialSettings.h"
#include "foundation/scene/Retained.h"
#include "foundation/scene/UniformBufferSlot.h"

namespace voxtrel {

class Scene;

/// A material of a scene: its settings, and what the renderer has made of them. Whoever edits a
/// setting sets `changed`.
class SceneMaterial : public MaterialSettings, public Retained<SceneMaterial> {
public:
    /// Introduces a material in a scene or a model preset.
    static constexpr uint32_t kStartTag = 500;

    /// The renderer's arguments at the last upload; other ones call for a new upload.
    struct UploadState {
        float renderGamma = 0;
        float textureGamma = 0;
        bool matte = true;
        bool operator==(const UploadState&) const = default;
    };

    SceneMaterial() = default;

    /// Copies the settings, but neither the thumbnail nor the uniform buffer.
    SceneMaterial(const SceneMaterial& other) : MaterialSettings(other), Retained() {}
    void CopyFrom(const MaterialSettings& other);

    /// What a stored material is read into. Streams from before the Physical shader and the blend
    /// modes lack their records, and must keep their look.
    static std::shared_ptr<SceneMaterial> MakeForReading();

    void SetDefaults(bool resetName);

    /// `scene`, which may be null, supplies the material's index.
    void WriteTags(ChunkWriter& writer, const Scene* scene, bool withName) const;

    /// Applies one record, and ignores an unknown one.
    void ReadTag(const ChunkRecord& record);

    /// Material presets (".vxmf"). The thumbnail is RGBA, and its size is not stored. Reading takes
    /// the records of a file that starts with the presets' header, up to a record that is cut.
    [[nodiscard]] bool SavePreset(std::string_view path, ByteView thumbnailPixels) const;
    bool LoadPreset(std::string_view path);
    bool ReadPreset(ByteView bytes);

    /// What keeps these bytes from being a whole preset. Those of one cut short can be read.
    static PresetFault CheckPreset(ByteView bytes);

    /// Stricter than `ReadPreset`: whether rewriting these bytes from what was read loses nothing.
    static bool IsIntactPreset(ByteView bytes);

    bool changed = true;             ///< Cleared by the renderer when it uploads.
    std::vector<uint8_t> thumbnail;  ///< From the preset that it was read from.
    UniformBufferSlot uniformBuffer;
    UploadState uploadState;

private:
    bool ReadSpecialTag(const ChunkRecord& record);

    std::optional<ChannelId> channelBeingRead_;
};

}  // namespace voxtrel
