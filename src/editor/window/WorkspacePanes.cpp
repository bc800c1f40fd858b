/*
 * Creates the concrete windows behind the pane pointers that the rest of Workspace works through.
 * Build() calls this after making the frames, which become the panes' parents, and before it uses
 * the pointers.
 */
#include "editor/window/Workspace.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/panes/KXUIPanel.h"

#include "editor/preview/PreviewWindow.h"

#include "editor/scenetree/SceneWindow.h"

#include "editor/properties/EditWindow.h"

#include "editor/library/materials/MaterialBrowserWindow.h"
#include "editor/library/models/ModelBrowserWindow.h"

#include "editor/toolbar/ToolsBar.h"

namespace voxtrel {

void Workspace::CreatePanes() {
    preview = CreateChild<PreviewWindow>(frames_[kPreviewPane], editor_);

    sceneTree = CreateChild<SceneWindow>(frames_[kScenePane], editor_);

    propertyEditor = CreateChild<EditWindow>(frames_[kEditPane], editor_);

    materialBrowser = CreateChild<MaterialBrowserWindow>(frames_[kMaterialPane], editor_);
    modelBrowser = CreateChild<ModelBrowserWindow>(frames_[kModelPane], editor_);

    auto bar = std::make_unique<ToolsBar>(&editor_.GetWindow(), editor_);
    // Taken before the move, which leaves bar empty; toolBarPanel_ is the owner.
    toolBar = bar.get();
    toolBarPanel_ = std::move(bar);
}

}  // namespace voxtrel
