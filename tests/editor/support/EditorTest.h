#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/window/ModelOptionsUI.h"
#include "support/TestFiles.h"
#include "support/ui/UiDriver.h"

namespace voxtrel::test {

/// The real Scene Setup window, off screen, with a real renderer and somebody in front of it. Its
/// program is declared by `voxtrel_test(GPU editor_support)`.
///
///     WriteLibraryFile("Models/cube.obj", kCubeObj);
///     Open();
///     SceneModel& box = AddShape();
///     ui.Key('Z', {key::kControl});
///     WaitUntilIdle();
///     Screenshot("undone");
class EditorTest : public ::testing::Test {
protected:
    EditorTest();
    ~EditorTest() override;

    /// Shows the window on `scene`, restoring `memory`, and waits until it has loaded.
    void Open(bool checkMissingFiles = false);
    /// As OK does: stores the window's scene and memory here, and deletes it.
    void SaveAndClose();

    /// Handles events until every render, thumbnails included, has been delivered.
    void WaitUntilIdle();
    /// Waits likewise, and leaves `name`.png among the pictures of the build folder.
    void Screenshot(std::string_view name);

    /// Adds a shape as the tool bar does, and waits until it has its meshes and materials.
    SceneModel& AddShape(ParametricKind kind = ParametricKind::Box);
    /// In the editor and in its tree.
    void Select(const SelectionSet& selection);

    /// Returns the absolute path.
    std::string WriteLibraryFile(std::string_view name, std::string_view text) const;

    UiDriver ui;
    const std::string libraryRoot;
    VoxtrelRenderer& renderer;
    Scene scene;
    EditorMemory memory;
    std::unique_ptr<ModelOptionsUI> editor;
};

}  // namespace voxtrel::test
