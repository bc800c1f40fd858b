#pragma once

#include "foundation/scene/Scene.h"

namespace voxtrel::fuzz {

/// A folder with an outline extrusion and a shape, which between them write every kind of record.
inline Scene MakeSeedScene() {
    Scene scene;
    scene.materials.push_back(std::make_shared<SceneMaterial>());
    const auto folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
    scene.AttachModel(nullptr, folder);
    for (const SourceType type : {SourceType::FileExtrusion, SourceType::Parametric}) {
        const auto model = std::make_shared<SceneModel>(type);
        model->parametric.kind = ParametricKind::Plane;
        model->outline.contours = {{{}, {}}};
        model->materialSlots = {{scene.materials[0]}};
        model->meshEnabled = {1};
        model->meshes.emplace_back(std::make_unique<SceneMesh>(model.get()))->materialIndexes = {0};
        scene.AttachModel(folder.get(), model);
    }
    return scene;
}

}  // namespace voxtrel::fuzz
