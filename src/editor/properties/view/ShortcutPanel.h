#pragma once

#include <string>
#include <vector>

#include "editor/properties/pages/ControlDescriptor.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

class EditorContext;

/// A section's icon, with its name as a help tip. It acts through its click callback.
class ShortcutButton : public KXPanel {
public:
    ShortcutButton(KXObject* parent, EditorContext& editor, std::string label, SectionIcon icon);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnSize() override;

private:
    EditorContext& editor_;
    std::string label_;
    SectionIcon icon_;
    bool hover_ = false;
};

/// The bar above a page, with a button for each of its sections. It sets its own height.
class ShortcutPanel : public KXPanel {
public:
    ShortcutPanel(KXObject* parent, EditorContext& editor);

    void AddButton(std::string label, SectionIcon icon, std::function<void()> action);

protected:
    void OnSize() override;

private:
    EditorContext& editor_;
    std::vector<ShortcutButton*> buttons_;
};

}  // namespace voxtrel
