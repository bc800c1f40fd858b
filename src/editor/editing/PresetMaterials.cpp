#include "editor/editing/PresetMaterials.h"

namespace voxtrel {

bool ReplacePresetMaterials(const std::string& path, const ModelPreset& source) {
    const std::optional<ModelPreset> preset = LoadModelPreset(path);
    if (!preset || !preset->isIntact || !source.root) return false;
    std::vector<MaterialSlot>& slots = preset->root->materialSlots;
    // A folder has no slots: there would be nothing to replace, and it is no success.
    if (slots.empty() || slots.size() != source.root->materialSlots.size()) return false;
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].material = source.root->materialSlots[i].material;
    }

    // A material's id in the file is its place in this list.
    Scene scene;
    scene.materials = source.materials;
    scene.materials.insert(scene.materials.end(), preset->materials.begin(),
                           preset->materials.end());
    return SaveModelPreset(path, *preset->root, scene, preset->thumbnail, ThumbnailPlace::First,
                           MaterialPlace::AfterAllModels);
}

}  // namespace voxtrel
