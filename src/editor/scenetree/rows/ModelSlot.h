#pragma once

#include <string>

#include "editor/scenetree/rows/SceneSlot.h"

namespace voxtrel {

class OutputDropdownWindow;

/// The row of a model or a group folder.
class ModelSlot final : public SceneSlot {
public:
    ModelSlot(KXObject* parent, SceneWindow& tree, const RowKey& key);

    void UpdateLayout() override;
    RowImage GetDragImage() const override;
    void Rename() override;

    /// Never for an item inside a folder, which has no groups of its own.
    bool IsCursorOnGroupButton() const;
    KXColor GetNameColor() const;
    /// The absolute path of the item's model file when that is not there, else nothing.
    std::string FindMissingFile() const;

private:
    bool IsSwitchedOn() const override { return key_.model->enabled; }
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnSize() override;
    void OnCaptureChanged() override;
    void OnDestroy() override;

    void AddHelpTips();
    bool HasArrow() const;
    KXRect GetGroupButton() const;
    /// A top-level row has one where its name keeps some room; a narrow row gives it the name.
    bool HasGroupButton() const;
    void PaintGroupButton(KXPaintContext& context) const;

    void OnPress();
    void OnMove();
    void OnRelease();
    void ToggleGroupChooser();
    void SelectAlone();
    void ToggleInSelection(SelectionSet selection);
    void ShowSelection(const SelectionSet& selection);

    KXButton* const removeButton_;
    KXRef<OutputDropdownWindow> groupChooser_;
    bool hasGroupTip_ = false;
    std::string missingFile_;  ///< That the name's tip names.
    bool groupHovered_ = false;
};

}  // namespace voxtrel
