/*
 * Carries a library item from the grid to the scene tree. `Begin` makes the window, places it,
 * shows it and takes the mouse; from then on a timer moves the picture and lets the scene tree
 * track the kind of item. The release of the left button arrives through the capture and leads to
 * `Drop`. If the capture is lost in another way, the next tick deletes the window and nothing is
 * dropped.
 */
#include "editor/library/common/LibraryDragWindow.h"

#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kFollowIntervalMs = 10;
constexpr int kOpacity = 127;
constexpr int kGapAboveCursor = 10;

}  // namespace

void LibraryDragWindow::Begin(EditorContext& editor, DraggedItem item, platform::Bitmap picture) {
    auto* window = CreateChild<LibraryDragWindow>(&editor.GetWindow(), editor, std::move(item),
                                                  std::move(picture));
    window->FollowCursor();
    window->Show(true);
    // At once: a release before the first tick would otherwise go unseen.
    window->CaptureMouse();
    window->followTimer_.Start(kFollowIntervalMs);
}

LibraryDragWindow::LibraryDragWindow(KXObject* owner, EditorContext& editor, DraggedItem item,
                                     platform::Bitmap picture)
    : KXWindow(owner, {}, {picture.width, picture.height}, "", kPopup | kTopmost),
      editor_(editor),
      item_(std::move(item)),
      picture_(std::move(picture)) {
    MakePassive();
    SetOpacity(kOpacity);
}

void LibraryDragWindow::OnPaint(KXPaintContext& context) {
    context.FillRect(GetClientRect(), HexColor(0x64221f1e));
    context.DrawImage(picture_, KXPoint());
}

void LibraryDragWindow::OnMouse(KXMouse code) {
    if (code == KXMouse::LeftUp) Drop();
}

void LibraryDragWindow::OnTimer(int /*id*/) {
    if (!HasMouseCapture()) return Delete();
    FollowCursor();
    editor_.GetSceneTree().TrackLibraryDrag(item_.kind);
}

void LibraryDragWindow::FollowCursor() {
    // Centred over the pointer, with the gap below: at a cursor of 500, 400 a picture of 100 by 80
    // goes to 450, 310.
    SetPosition(GetScreenCursor() - KXPoint(picture_.width / 2, picture_.height + kGapAboveCursor));
}

void LibraryDragWindow::Drop() {
    // The timer stops before the capture is released. A tick during the drop would find no capture
    // and delete the window while `item_` is still in use.
    followTimer_.Stop();
    Hide();
    ReleaseMouseCapture();

    SceneTreePane& tree = editor_.GetSceneTree();
    switch (item_.kind) {
        case LibraryDrag::Material: tree.DropMaterial(item_.material.get()); break;
        case LibraryDrag::BevelPreset: tree.DropBevelPreset(item_.path); break;
        case LibraryDrag::ModelFile: tree.DropModelFile(item_.path, item_.packPath); break;
    }
    // Last, because `item_` owns the material and the paths that the tree was just given.
    Delete();
}

}  // namespace voxtrel
