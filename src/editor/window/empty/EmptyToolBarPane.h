/*
 * Stands in for the tool bar as a bare panel; undo state is not shown and StartPackThread starts
 * no thread.
 */
#pragma once

#include "editor/context/EditorContext.h"
#include "editor/context/panes/ToolBarPane.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// An empty place in the window.
class EmptyToolBarPane : public KXPanel, public ToolBarPane {
public:
    EmptyToolBarPane(KXObject* parent, EditorContext&) : KXPanel(parent, {}, {50, 46}) {}

    void SetUndoRedoEnabled(bool, bool) override {}
    void StartPackThread() override {}
};

}  // namespace voxtrel
