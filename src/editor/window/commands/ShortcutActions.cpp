/*
 * Carries out a shortcut action by calling the editor's panes, window, undo or tab handling. The
 * focused control is asked first: while it claims the action, nothing runs; otherwise one switch
 * hands the action to the object that owns the work. Zoom and the option toggles write straight
 * into the preview's live settings, so they ask for the render themselves.
 */
#include "editor/window/commands/ShortcutActions.h"

#include <algorithm>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/PreviewPane.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/context/panes/SceneTreePane.h"
#include "editor/preview/tools/PreviewCamera.h"
#include "ui/kx/controls/KXBrowserSearch.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

constexpr float kZoomStep = 0.05f;

// A focused search box keeps any action, while another text control keeps those for which
// YieldsToTyping holds. With nothing focused, both casts of the null pointer give null and the
// action runs.
bool IsLeftToFocus(ShortcutAction action) {
    const KXObject* focus = KXObject::GetFocusedObject();
    return dynamic_cast<const KXBrowserSearchBox*>(focus) ||
           (dynamic_cast<const KXTextControl*>(focus) && YieldsToTyping(action));
}

// The step is added, not multiplied, so it is equally long at any distance: from 1.0, zooming in
// by -0.05 asks SetCameraDistance for 0.95.
void Zoom(PreviewPane& preview, float step) {
    PreviewSettings& camera = preview.GetPreviewState().settings;
    SetCameraDistance(camera, camera.distance + step);
    preview.RequestRender(/*draft=*/false);
}

// The member pointer names the flag, so one function serves any bool of PreviewSettings.
void Toggle(PreviewPane& preview, bool PreviewSettings::*option) {
    bool& value = preview.GetPreviewState().settings.*option;
    value = !value;
    preview.RequestRender(/*draft=*/false);
    preview.GetPanel().Redraw();
}

// Picking the tool that is already active does not reach SetTool.
void ChooseTool(PreviewPane& preview, TransformTool tool) {
    if (preview.GetPreviewState().settings.tool != tool) preview.SetTool(tool);
}

void ToggleMaximized(PreviewPane& preview) {
    // The preview's panel must sit directly in a KXUIPanel, as the cast to a reference throws
    // std::bad_cast for another kind of parent.
    const auto& frame = dynamic_cast<const KXUIPanel&>(*preview.GetPanel().GetParent());
    preview.SetMaximized(!frame.IsMaximized());
}

void Run(EditorContext& editor, ShortcutAction action) {
    PreviewPane& preview = editor.GetPreview();
    SceneTreePane& tree = editor.GetSceneTree();
    using enum ShortcutAction;
    // An action without a case leaves the switch and does nothing.
    switch (action) {
        case SaveAndClose: return editor.GetWindow().EndModal(KXWindow::kAccepted);
        // Close returns a value, which the cast drops so that it can stand in a return of a void
        // function.
        case Cancel: return static_cast<void>(editor.GetWindow().Close());
        case Undo:
        case Redo: return editor.UndoRedo(action == Redo);
        case NextControl:
        case PreviousControl: return editor.GetTabHandler().Advance(action == PreviousControl);
        case Duplicate:
        case DuplicateAll:
            return editor.GetPropertyEditor().DuplicateModels(
                editor.GetSelection(), {.duplicateMaterials = action == DuplicateAll});

        case Delete: return tree.RemoveSelected();
        case Up:
        case Down: return tree.MoveSelection(action == Up, IsKeyDown(key::kControl));
        case ToggleEnabled: return tree.ToggleSelectedEnabled();
        case ExpandSelected: return tree.ToggleExpandSelected();
        case ExpandAll: return tree.ToggleExpandAll();

        case ZoomIn: return Zoom(preview, -kZoomStep);
        case ZoomOut: return Zoom(preview, kZoomStep);
        case Grid: return Toggle(preview, &PreviewSettings::grid);
        case EnvironmentBackground: return Toggle(preview, &PreviewSettings::environmentBackground);
        case Wireframe: return preview.ToggleWireframe();
        case FrameSelection: return preview.FrameSelection();
        case MoveTool: return ChooseTool(preview, TransformTool::Move);
        case RotateTool: return ChooseTool(preview, TransformTool::Rotate);
        case ScaleTool: return ChooseTool(preview, TransformTool::Scale);
        case RestorePanes: return preview.SetMaximized(false);
        case MaximizePreview: return ToggleMaximized(preview);

        case ViewPerspective:
        case ViewTop:
        case ViewBottom:
        case ViewLeft:
        case ViewRight:
        case ViewFront:
        case ViewBack:
            // The distance from ViewPerspective becomes the view kind, with ViewPerspective itself
            // giving 0. The view actions must therefore stay consecutive and in the order of
            // PreviewViewKind; an action inserted between them shifts the later views.
            return preview.SetViewPreset(PreviewViewKind(int(action) - int(ViewPerspective)),
                                         /*render=*/true);
    }
}

}  // namespace

void RunShortcutAction(EditorContext& editor, ShortcutAction action) {
    if (!IsLeftToFocus(action)) Run(editor, action);
}

}  // namespace voxtrel
