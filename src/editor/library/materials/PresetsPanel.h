#pragma once

#include "editor/context/EditorContext.h"
#include "editor/context/panes/MaterialBrowserPane.h"

namespace voxtrel {

/// The canvas under the items of one of the material browser's tabs.
class PresetsPanel : public KXPanel {
public:
    PresetsPanel(KXObject* parent, EditorContext& editor, MaterialTab tab)
        : KXPanel(parent), editor_(editor), tab_(tab) {}

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    EditorContext& editor_;
    MaterialTab tab_;
};

}  // namespace voxtrel
