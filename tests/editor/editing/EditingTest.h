/*
 * Builds the small scene that the editing and selection tests share, along with a temporary folder
 * that serves as the library root. Tests reach the models through the raw pointers kept here,
 * while the scene holds the models themselves.
 */
#pragma once

#include <gmock/gmock.h>

#include "editor/editing/SceneEdits.h"
#include "models/LibraryPaths.h"
#include "support/TestFiles.h"

namespace voxtrel::test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The scene folder { a, inner { b } }, c. Each model has two meshes with a slot each.
class EditingTest : public ::testing::Test {
protected:
    EditingTest() { library.SetRoot(files.Path()); }

    SceneModel* Add(SceneModel* parent, const std::string& name, SourceType type) {
        const auto model = std::make_shared<SceneModel>(type);
        model->name = name;
        for (int i = 0; i < 2 && !model->IsGroupFolder(); ++i) {
            model->meshes.push_back(std::make_unique<SceneMesh>(model.get()));
            // Mesh i uses slot i, and the scene lists the materials in the order of the calls: a0,
            // a1, b0, b1, c0, c1.
            model->meshes.back()->materialIndexes = {i};
            model->meshEnabled.push_back(true);
            scene.materials.push_back(std::make_shared<SceneMaterial>());
            scene.materials.back()->name = name + std::to_string(i);
            model->materialSlots.push_back({scene.materials.back()});
        }
        scene.AttachModel(parent, model);
        return model.get();
    }

    TempFolder files;
    LibraryPaths library;
    Scene scene;
    // Members are initialised in the order of their declaration, so the scene must stand above the
    // models, and each folder above what goes into it.
    SceneModel* folder = Add(nullptr, "folder", SourceType::GroupFolder);
    SceneModel* a = Add(folder, "a", SourceType::ImportedFile);
    SceneModel* inner = Add(folder, "inner", SourceType::GroupFolder);
    SceneModel* b = Add(inner, "b", SourceType::ImportedFile);
    SceneModel* c = Add(nullptr, "c", SourceType::ImportedFile);
};

}  // namespace voxtrel::test
