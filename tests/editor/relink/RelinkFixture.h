#pragma once

#include <gtest/gtest.h>

#include "foundation/scene/Scene.h"
#include "models/LibraryPaths.h"
#include "support/TestFiles.h"

namespace voxtrel::test {

/// An empty library, a folder outside it, and an empty scene.
class RelinkFixture : public ::testing::Test {
protected:
    RelinkFixture() {
        library.SetRoot(root.Path());
        scene.environment.path.clear();
    }

    static SceneModel& AddModel(Scene& to, SourceType type, std::string path,
                                SceneModel* folder = nullptr) {
        const auto model = std::make_shared<SceneModel>(type);
        model->path = std::move(path);
        model->changed = false;
        to.AttachModel(folder, model);
        return *model;
    }

    /// The paths go into the channels in their order.
    static SceneMaterial& AddMaterial(Scene& to, const std::vector<std::string>& paths) {
        SceneMaterial& material = *to.materials.emplace_back(std::make_shared<SceneMaterial>());
        for (size_t i = 0; i < paths.size(); ++i) material.channels[i].path = paths[i];
        material.changed = false;
        return material;
    }

    TempFolder root, elsewhere;
    LibraryPaths library;
    Scene scene;
};

}  // namespace voxtrel::test
