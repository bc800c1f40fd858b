#pragma once

#include <array>
#include <vector>

#include "foundation/math/Color8.h"
#include "foundation/records/PreviewState.h"
#include "ui/kx/core/KXObject.h"

namespace voxtrel {

class EditorContext;
class KXControlFloat;
class PreviewButton;
class PreviewOptionsWindow;
class PreviewWindow;

/// The strip above the preview's picture and the bar below it. A member of the pane, whose children
/// its controls are.
class PreviewBars {
public:
    static constexpr int kTopHeight = 29;
    static constexpr int kBottomHeight = 40;

    PreviewBars(PreviewWindow& pane, EditorContext& editor);

    /// Brings the controls in line with the pane's state and selection.
    void ShowState();
    /// Hides what no longer fits, and moves the help tips.
    void OnSize();
    void Paint(KXPaintContext& context) const;

private:
    enum Button {
        kCameraTool,
        kSelectionTool,
        kMoveTool,
        kRotateTool,
        kScaleTool,
        kAxisLock,
        kViewOptions,
        kCenterCamera,
        kButtonCount
    };

    void CreateButtons();
    void CreateSettings();
    void RegisterHelpTips();
    void UpdateRigControl();
    void OnButtonClick(Button button);
    void ToggleOptions();

    /// Where the room for the controls on the left ends.
    int GetLimit() const;

    PreviewWindow& pane_;
    EditorContext& editor_;
    PreviewState& state_;

    Color8 background_;  ///< The state's, as the swatch edits it.
    std::array<PreviewButton*, kButtonCount> buttons_{};
    std::vector<KXObject*> leftControls_;
    KXControlFloat* brightness_ = nullptr;
    KXControlFloat* rigControl_ = nullptr;
    KXObject* lights_ = nullptr;
    KXObject* environment_ = nullptr;
    KXObject* backgroundPicker_ = nullptr;
    KXObject* draftTextures_ = nullptr;
    KXRef<PreviewOptionsWindow> options_;
};

}  // namespace voxtrel
