#pragma once

/// Model presets (".vx3") and bevel presets (".vxbf"), which share one format: a model with its
/// descendants, their materials, and a thumbnail. Material presets (".vxmf") are read and written
/// by `SceneMaterial`. A path that is read may name a pack member.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/images/Images.h"
#include "foundation/presets/PresetFault.h"
#include "foundation/scene/Scene.h"

namespace voxtrel {

inline constexpr char kModelPresetExtension[] = ".vx3";
inline constexpr char kBevelPresetExtension[] = ".vxbf";
inline constexpr char kMaterialPresetExtension[] = ".vxmf";

struct ModelPreset {
    /// With its descendants, all collapsed, drawn, and in group 1 alone. Null when the file holds
    /// no model.
    std::shared_ptr<SceneModel> root;

    /// As stored: one that several models use is there once for each. The slots take the first.
    std::vector<std::shared_ptr<SceneMaterial>> materials;
    Bitmap thumbnail;

    /// The header is a known one, no record is cut and there is a model: rewriting loses nothing.
    bool isIntact = false;
    /// A record runs past the end of the file, which ends it: what precedes it is read.
    bool isCut = false;
};

/// Nothing when the file cannot be read, or its header is not that of presets.
std::optional<ModelPreset> ReadModelPreset(ByteView bytes);
std::optional<ModelPreset> LoadModelPreset(std::string_view path);

/// What keeps the bytes that `preset` was read from, or was not, from being a whole preset.
PresetFault FaultOf(ByteView bytes, const std::optional<ModelPreset>& preset);

/// Empty when there is none, or its size and its pixels disagree.
Bitmap ReadPresetThumbnail(ByteView bytes);
Bitmap LoadPresetThumbnail(std::string_view path);

enum class ThumbnailPlace {
    First,  ///< Always written, even when empty. Bevel presets and rewritten files have it here.
    Last,   ///< Left out when empty.
};

enum class MaterialPlace {
    AfterEachModel,  ///< The materials of its slots, once each. Saved presets have them so.
    AfterAllModels,  ///< Every material of every slot, once. Presets rewritten with new materials.
};

/// `scene` supplies the materials' ids, so it must list them all. Replaces the file, or leaves it
/// untouched.
[[nodiscard]] bool SaveModelPreset(std::string_view path, const SceneModel& root,
                                   const Scene& scene, const Bitmap& thumbnail,
                                   ThumbnailPlace place,
                                   MaterialPlace materials = MaterialPlace::AfterEachModel);

}  // namespace voxtrel
