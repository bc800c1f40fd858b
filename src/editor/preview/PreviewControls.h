#pragma once

#include "ui/kx/controls/KXButton.h"
#include "ui/kx/controls/KXComboBox.h"

namespace voxtrel {

/// A button of the preview's bar. Its picture holds the active, the normal and the hovered frame.
class PreviewButton : public KXButton {
public:
    PreviewButton(KXObject* parent, KXPoint position, std::string_view artwork);

protected:
    void OnPaint(KXPaintContext& context) override;
};

/// A drop-down that lies on the picture.
class PreviewComboBox : public KXComboBox {
public:
    PreviewComboBox(KXObject* parent, const KXRect& bounds, std::string_view items, int* value);

protected:
    void OnPaint(KXPaintContext& context) override;
};

}  // namespace voxtrel
