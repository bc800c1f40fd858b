/*
 * Builds two models in code, a sphere through the parametric generator and a square from literal
 * vertices, and gives both the default material name.
 */
#include "models/BuiltInModels.h"

#include "geometry/primitives/ParametricModel.h"
#include "models/FileModel.h"

namespace voxtrel {
namespace {

// Along each edge of the icosahedron: 5120 triangles in all.
constexpr float kDefaultModelSegments = 16;

}  // namespace

ModelData BuildDefaultModel() {
    ParametricSettings settings{.kind = ParametricKind::Sphere};
    // Each of the 20 faces splits into 16 x 16 triangles.
    settings.sphere.segments = kDefaultModelSegments;

    ModelData model;
    BuildParametricModel(model, settings);
    model.materials.front().name = kDefaultMaterialName;
    return model;
}

ModelData BuildUnitPlane() {
    constexpr Float3 kNormal{0, 0, 1};

    ModelData model;
    model.vertices = {
        {.position{-1, -1, 0}, .uv{0, 0}, .normal = kNormal},
        {.position{1, -1, 0}, .uv{1, 0}, .normal = kNormal},
        {.position{-1, 1, 0}, .uv{0, 1}, .normal = kNormal},
        {.position{1, 1, 0}, .uv{1, 1}, .normal = kNormal},
    };
    // The first two run counter-clockwise seen from +z; the last two reverse them for the back,
    // sharing the same vertices and their +z normal.
    model.meshes.emplace_back().groups.emplace_back().triangles = {
        {0, 1, 2}, {1, 3, 2}, {0, 2, 1}, {1, 2, 3}};
    model.materials.emplace_back().name = kDefaultMaterialName;
    model.FinishImport();
    return model;
}

}  // namespace voxtrel
