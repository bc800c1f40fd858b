/*
 * Paints the popup of group buttons and the emitter button, and switches the row's model when one
 * is clicked. Buttons are plain numbers: painting, hit testing and toggling all go through
 * GetFrame or the same numbering. The model is reached through the row's key, so the row must
 * outlive the popup.
 */
#include "editor/scenetree/rows/OutputDropdownWindow.h"

#include "editor/context/EditorContext.h"
#include "editor/scenetree/edits/Switches.h"
#include "editor/scenetree/rows/ModelSlot.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXPoint kSize(211, 36);
constexpr KXColor kBackdrop{30, 31, 34, 100};

// The emitter button takes the number after the last group, so one loop can test them all.
constexpr int kEmitterButton = kRenderGroupCount;
constexpr KXRect kEmitterFrame(179, 9, 17, 17);
constexpr KXRect kFirstGroupFrame(14, 10, 29, 15);
constexpr int kGroupPitch = 31;

KXRect GetFrame(int button) {
    if (button == kEmitterButton) return kEmitterFrame;
    // Group frames are 29 wide and 31 apart: group 2 starts at 14 + 2 * 31 = 76.
    return kFirstGroupFrame.Moved(button * kGroupPitch, 0);
}

}  // namespace

OutputDropdownWindow::OutputDropdownWindow(KXObject* owner, EditorContext& editor, ModelSlot& row,
                                           KXPoint screenPosition)
    : KXDropdownWindow(owner, screenPosition, kSize), editor_(editor), row_(row) {}

void OutputDropdownWindow::OnPaint(KXPaintContext& context) {
    const SceneModel& model = *row_.GetKey().model;
    context.FillRect(GetClientRect(), kBackdrop);
    context.DrawImage(GetArtwork("scenetree/chooser_background"), KXPoint());

    for (int group = 0; group < kRenderGroupCount; ++group) {
        if (!model.renderGroups[group]) continue;
        const KXRect frame = GetFrame(group);
        // The picture fills the frame's inside, 27 by 13, so group 2 is taken from x 54. Groups
        // that are off show only the background.
        const KXRect face(frame.x + 1, frame.y + 1, frame.width - 2, frame.height - 2);
        context.DrawImage(GetArtwork("scenetree/chooser_groups"), face,
                          {group * face.width, 0, face.width, face.height});
    }
    const int side = kEmitterFrame.width;
    context.DrawImage(GetArtwork("scenetree/chooser_emitter"), kEmitterFrame,
                      {model.emitterRole == EmitterRole::Emitter ? side : 0, side, side, side});

    if (hovered_ != kNoButton) context.DrawFrame(GetFrame(hovered_), kWhite);
}

int OutputDropdownWindow::FindButtonAtCursor() const {
    const KXPoint cursor = GetCursorPosition();
    for (int button = 0; button <= kEmitterButton; ++button) {
        const KXRect frame = GetFrame(button);
        if (frame.Contains(cursor) && cursor.x > frame.x && cursor.y > frame.y) return button;
    }
    return kNoButton;
}

void OutputDropdownWindow::OnMouse(KXMouse code) {
    hovered_ = code == KXMouse::Leave ? kNoButton : FindButtonAtCursor();
    if (code == KXMouse::LeftUp && hovered_ != kNoButton) Toggle(hovered_);
    Redraw();
}

void OutputDropdownWindow::Toggle(int button) {
    SceneModel& model = *row_.GetKey().model;
    // The state is captured before the model changes and pushed after it, so the order matters for
    // undo.
    editor_.CaptureUndoState();
    if (button == kEmitterButton) {
        const bool emits = model.emitterRole == EmitterRole::Emitter;
        model.emitterRole = emits ? EmitterRole::Drawn : EmitterRole::Emitter;
    } else {
        ToggleRenderGroup(model, button, /*keepOthers=*/IsKeyDown(key::kShift));
    }
    editor_.PushUndoState();
    // The row shows the group numbers too; OnMouse redraws the popup itself.
    row_.Redraw();
}

}  // namespace voxtrel
