#pragma once

#include <functional>
#include <string_view>

#include "editor/context/panes/ToolBarPane.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class EditorContext;
class KXButton;
class ParametricDropdownWindow;
class StoreButton;

/// Scene Setup's tool bar: the commands that make things on the left; help, the store, cancel and
/// OK on the right.
class ToolsBar : public KXPanel, public ToolBarPane {
public:
    ToolsBar(KXObject* parent, EditorContext& editor);

    void SetUndoRedoEnabled(bool undo, bool redo) override;
    void StartPackThread() override;

private:
    struct Tip {
        const char* title;
        const char* text;
    };

    void OnPaint(KXPaintContext& context) override;
    /// Shows the help and store buttons only where they have room.
    void OnSize() override;
    int GetLeastWidth(bool withWebButtons) const;

    KXButton* AddButton(std::string_view artwork, std::function<void()> action, Tip tip = {});
    void EditEnvironment();
    void ToggleShapeChooser();

    EditorContext& editor_;
    KXButton* undo_ = nullptr;
    KXButton* redo_ = nullptr;
    KXButton* create_ = nullptr;
    KXButton* help_ = nullptr;
    StoreButton* store_ = nullptr;
    int endButtonsWidth_ = 0;  ///< Cancel and OK, with their gaps.
    KXRef<ParametricDropdownWindow> shapeChooser_;
};

}  // namespace voxtrel
