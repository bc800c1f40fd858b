/*
 * Reads and writes model presets, which are a flat run of tagged records holding a thumbnail,
 * models and materials. Reading gathers models and materials in file order, then joins slots to
 * materials and links the models into a tree under the first one. Saving therefore writes the root
 * first, while materials may follow each model or come after the last. The thumbnail can also be
 * read alone, without building a model.
 */
#include "foundation/presets/ModelPreset.h"

#include <algorithm>

#include "foundation/files/ContentPack.h"

namespace voxtrel {
namespace {

using ModelList = std::vector<std::shared_ptr<SceneModel>>;

// Its value replaces the header's version for the records that follow, so SaveModelPreset writes
// it ahead of the models.
constexpr uint32_t kVersionTag = 1;
constexpr uint32_t kThumbnailSizeTag = 10;
constexpr uint32_t kThumbnailPixelsTag = 11;
constexpr int32_t kCurrentVersion = 4;

/// Presets are written with the first header, but any known version of it is read.
constexpr ChunkFormat kAnyVersion{{"KXCFH\0\0\4", 8}, false};
/// The header without its version.
constexpr std::string_view kHeaderName{"KXCFH\0\0", 7};

/// Where a preset goes in a scene is for the artist to say, not for the scene that it came from.
void Settle(SceneModel& model, const ModelPreset& preset) {
    // A fresh settings object for the same source type supplies the values that replace the stored
    // ones.
    const ModelSettings defaults(model.sourceType);
    model.expanded = defaults.expanded;
    model.renderGroups = defaults.renderGroups;
    model.emitterRole = defaults.emitterRole;

    // Slots find their material by stored index. The first match wins, slots with the same index
    // share one material, and a slot without a match keeps what it has.
    for (MaterialSlot& slot : model.materialSlots) {
        const auto match =
            std::ranges::find(preset.materials, slot.storedIndex, &SceneMaterial::sceneIndex);
        if (match != preset.materials.end()) slot.material = *match;
    }
}

std::shared_ptr<SceneModel> LinkUnderFirst(const ModelList& models) {
    // Copied before the loop, which rewrites the first model's depth too. Depths 3, 4, 5 become 0,
    // 1, 2; one above the root's level ends at -1. The list must not be empty.
    const int64_t rootDepth = models.front()->depth;
    for (const auto& model : models) {
        model->depth =
            static_cast<int32_t>(std::clamp<int64_t>(model->depth - rootDepth, -1, INT32_MAX));
    }
    return LinkModelsByDepth(models).front();
}

void WriteThumbnail(ChunkWriter& writer, const Bitmap& thumbnail) {
    // The size has to come before the pixels, because ReadPresetThumbnail checks the pixels
    // against the size read so far.
    writer.Write(kThumbnailSizeTag, Int2(thumbnail.width, thumbnail.height));
    writer.WriteRecord(kThumbnailPixelsTag, thumbnail.pixels);
}

/// Each material of the models' slots, once.
void WriteMaterials(ChunkWriter& writer, std::span<const SceneModel* const> models,
                    const Scene& scene) {
    // The null entry makes the search below skip slots without a material as if they were already
    // written.
    std::vector<const SceneMaterial*> written{nullptr};
    for (const SceneModel* model : models) {
        for (const MaterialSlot& slot : model->materialSlots) {
            if (std::ranges::count(written, slot.material.get()) != 0) continue;
            written.push_back(slot.material.get());
            // Opens a new material in ReadModelPreset; the tags after it fill that one in.
            writer.Write(SceneMaterial::kStartTag, int32_t{0});
            slot.material->WriteTags(writer, &scene, /*withName=*/true);
        }
    }
}

}  // namespace

std::optional<ModelPreset> ReadModelPreset(ByteView bytes) {
    // Any other bytes would be read as records too, and taken for models.
    if (!BytesAsText(bytes).starts_with(kHeaderName)) return std::nullopt;
    ChunkReader reader(bytes, kAnyVersion);
    if (!reader.IsAccepted()) return std::nullopt;

    ModelPreset preset{.thumbnail = ReadPresetThumbnail(bytes)};
    ModelList models;
    int32_t version = reader.GetVersion();
    while (const ChunkRecord record = reader.ReadRecord()) {
        // A path record starts a new model and then goes on through the chain below, so that the
        // new model reads the path itself.
        if (record.tag == SceneModel::kPathTag) {
            models.push_back(std::make_shared<SceneModel>(SourceType::LibraryFile));
        }
        if (record.tag == kVersionTag) {
            record.Read(version);
        } else if (record.tag == SceneMaterial::kStartTag) {
            preset.materials.push_back(SceneMaterial::MakeForReading());
        } else if (models.empty() || !models.back()->ReadTag(record, version)) {
            // Reached when there is no model yet or the latest one refuses the record. Without a
            // material either, the record is dropped.
            if (!preset.materials.empty()) preset.materials.back()->ReadTag(record);
        }
    }
    // Asked after the loop, once the records have been read.
    preset.isCut = !reader.IsIntact();
    if (models.empty()) return preset;

    // Waits until everything is read, because a model's materials can come after it in the file.
    for (const auto& model : models) Settle(*model, preset);
    preset.root = LinkUnderFirst(models);
    // Stricter than not being cut: a preset of version 5 still gets its root, but does not count
    // as intact.
    preset.isIntact = reader.IsIntact() && reader.GetVersion() != 0 && version <= kCurrentVersion;
    return preset;
}

// The order matters. Empty input also yields no preset, and a preset that was cut short may have
// no root, so the more specific cause is tested first.
PresetFault FaultOf(ByteView bytes, const std::optional<ModelPreset>& preset) {
    if (bytes.empty()) return PresetFault::Empty;
    if (!preset) return PresetFault::NotAPreset;
    if (preset->isCut) return PresetFault::CutShort;
    return preset->root ? PresetFault::None : PresetFault::HoldsNothing;
}

// Gives nothing both for a file that cannot be read and for one that is no preset; FaultOf needs
// the bytes to tell them apart.
std::optional<ModelPreset> LoadModelPreset(std::string_view path) {
    const auto bytes = ReadFileOrPackMember(path);
    return bytes ? ReadModelPreset(*bytes) : std::nullopt;
}

Bitmap ReadPresetThumbnail(ByteView bytes) {
    ChunkReader reader(bytes, kAnyVersion);
    Int2 size;
    while (const ChunkRecord record = reader.ReadRecord()) {
        if (record.tag == kThumbnailSizeTag) record.Read(size);
        if (record.tag != kThumbnailPixelsTag) continue;
        // Checked before the bitmap is made, so a size that does not match the data allocates
        // nothing and the copy fits. The product is taken in 64 bits to keep large sides from
        // overflowing.
        if (!IsPlausibleImageSize(size.x, size.y) ||
            int64_t{size.x} * size.y * Bitmap::kChannels != std::ssize(record.data)) {
            break;
        }
        Bitmap thumbnail(size.x, size.y);
        std::ranges::copy(record.data, thumbnail.pixels.begin());
        return thumbnail;
    }
    return {};
}

Bitmap LoadPresetThumbnail(std::string_view path) {
    const auto bytes = ReadFileOrPackMember(path);
    return bytes ? ReadPresetThumbnail(*bytes) : Bitmap();
}

bool SaveModelPreset(std::string_view path, const SceneModel& root, const Scene& scene,
                     const Bitmap& thumbnail, ThumbnailPlace place, MaterialPlace materials) {
    ChunkWriter writer;
    // Written here even when empty, whereas the last place leaves an empty thumbnail out.
    if (place == ThumbnailPlace::First) WriteThumbnail(writer, thumbnail);
    writer.Write(kVersionTag, kCurrentVersion);
    // The root leads, because LinkUnderFirst measures the depths from the first model it finds.
    std::vector<const SceneModel*> models{&root};
    for (const SceneModel* model : scene.CollectModels(&root)) models.push_back(model);
    if (materials == MaterialPlace::AfterAllModels) {
        for (const SceneModel* model : models) model->WriteTags(writer, scene);
        WriteMaterials(writer, models, scene);
    } else {
        // Duplicates are tracked per call, so a material shared by two models is written once
        // after each.
        for (const SceneModel* model : models) {
            model->WriteTags(writer, scene);
            WriteMaterials(writer, {&model, 1}, scene);
        }
    }
    if (place == ThumbnailPlace::Last && !thumbnail.IsEmpty()) WriteThumbnail(writer, thumbnail);
    return writer.Save(path);
}

}  // namespace voxtrel
