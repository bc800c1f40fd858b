#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/Point.h"

namespace voxtrel {

class SceneModel;

/// Where a model or mesh stands, as the artist enters it: y points down, and angles are degrees.
struct Placement {
    Float3 position;
    Float3 orientation;
    Float3 scale{1};
    Float3 anchor;
    bool scaleLinked = true;
    int32_t auxChannel = 0;    ///< 0 for none, else the group's channel from 1.
    float animationRatio = 1;  ///< How much of that channel applies.

    bool operator==(const Placement&) const = default;
};

enum class MeshSwitch : int32_t { Inherit, On, Off };
enum class MeshReflectMode : int32_t { Environment = 0, Default = 3 };

/// The artist's settings for one mesh of a model's geometry. Its model owns it.
struct SceneMesh : Placement {
    explicit SceneMesh(SceneModel* model);

    /// Takes everything, the serial included, except the owner.
    void CopyFrom(const SceneMesh& other, SceneModel* newOwner);

    std::string name;
    std::string modelMeshName;  ///< The name in the geometry; not stored.
    bool userNamed = false;     ///< Until then the editor keeps `name` at `modelMeshName`.
    bool expanded = false;
    std::vector<int32_t> materialIndexes;  ///< Into the model's slots, unchecked.
    MeshSwitch deformation = MeshSwitch::Inherit;
    MeshSwitch multiObject = MeshSwitch::Inherit;
    MeshReflectMode reflectMode = MeshReflectMode::Default;

    int64_t serial;  ///< From 1, unique in the process, and kept by copies. Picking reports it.
    SceneModel* owner;
};

}  // namespace voxtrel
