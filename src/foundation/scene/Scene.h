#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/scene/SceneMaterial.h"
#include "foundation/scene/SceneModel.h"

namespace voxtrel {

/// What a model keeps when it moves in the tree: its settings, or where it stands.
enum class KeepPlace { InParent, InWorld };

enum class TreeOrder { ParentsFirst, ChildrenFirst };

/// What the "Scene Settings" parameter carries and Scene Setup edits. Copying a scene shares its
/// models and materials; `AssignCopy` makes new ones. One thread uses a scene at a time.
class Scene {
public:
    Scene();

    /// Drops the models and materials; the environment stays.
    void Clear();

    void AssignShared(const Scene& other) { *this = other; }

    /// Slots whose material is not in the other's list become empty.
    void AssignCopy(const Scene& other);

    /// The "VXS" stream.
    std::vector<uint8_t> Save() const;

    /// Takes as much as is readable, from a stream of any version.
    void Load(ByteView stream);

    /// The descendants of `folder`, or every model when it is null.
    std::vector<SceneModel*> CollectModels(const SceneModel* folder = nullptr,
                                           TreeOrder order = TreeOrder::ParentsFirst) const;

    /// Moves or adds a model to `index` among the children of `parent`, or of the top level when
    /// that is null. An index outside the list appends.
    void AttachModel(SceneModel* parent, std::shared_ptr<SceneModel> model,
                     KeepPlace keep = KeepPlace::InParent, int index = -1);

    /// -1 when it is not in the list.
    int32_t IndexOfMaterial(const SceneMaterial* material) const;

    /// The environment of material thumbnails, with the scene's picture if its own is missing.
    TextureChannel GetThumbnailEnvironment() const;

    std::vector<std::shared_ptr<SceneModel>> models;  ///< The top level.
    std::vector<std::shared_ptr<SceneMaterial>> materials;
    TextureChannel environment;

private:
    void ReadMaterialSlot(SceneModel& model, const ChunkRecord& record) const;

    /// Where `IndexOfMaterial` last found each material. Saving asks for every slot of every
    /// model, and a search for each would cost the square of a scene of many materials.
    mutable std::unordered_map<const SceneMaterial*, int32_t> materialPlaces_;
};

/// Library paths of the two pictures that every installation has.
inline constexpr char kDefaultEnvironmentPath[] = "Materials/Environment/Basic_2K/Basic_2K_03.jpg";
inline constexpr char kThumbnailEnvironmentPath[] = "Materials/Material_Thumbnail_Env.jpg";

/// Rebuilds a tree from models listed parents first with their stored depths, and returns those of
/// the top level. A model whose depth fits no folder is left out.
std::vector<std::shared_ptr<SceneModel>> LinkModelsByDepth(
    std::span<const std::shared_ptr<SceneModel>> models);

}  // namespace voxtrel
