#pragma once

/// From a row's description to the toolkit's control for it.

#include "editor/properties/pages/ControlDescriptor.h"
#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

class EditorContext;

/// Unbound, and owned by `page`. Null for a header.
KXPanelControl* CreateRowControl(KXObject* page, EditorContext& editor,
                                 const ControlDescriptor& row, int top);

/// Points the control at its setting and shows the value; unbinds it where there is no record.
void BindRowControl(KXPanelControl& control, const ControlDescriptor& row,
                    const BoundRecords& records);

}  // namespace voxtrel
