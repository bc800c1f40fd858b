#pragma once

#include <memory>
#include <string>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/SceneTreePane.h"
#include "ui/kx/core/KXTimer.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

struct DraggedItem {
    LibraryDrag kind;
    std::shared_ptr<SceneMaterial> material;
    std::string path;      ///< Of a bevel preset or a model.
    std::string packPath;  ///< Of a model in a pack.
};

/// The translucent picture that follows the pointer while a library item is dragged. It holds the
/// mouse, hands the item to the scene tree on release, and then deletes itself. It needs nothing of
/// the item that started it, which a rescan may delete meanwhile.
class LibraryDragWindow : public KXWindow {
public:
    /// While the left button is held.
    static void Begin(EditorContext& editor, DraggedItem item, platform::Bitmap picture);

    LibraryDragWindow(KXObject* owner, EditorContext& editor, DraggedItem item,
                      platform::Bitmap picture);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnTimer(int id) override;

private:
    void FollowCursor();
    void Drop();

    EditorContext& editor_;
    DraggedItem item_;
    platform::Bitmap picture_;
    KXTimer followTimer_{this, 0};
};

}  // namespace voxtrel
