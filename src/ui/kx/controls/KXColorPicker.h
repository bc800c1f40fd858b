#pragma once

#include "foundation/math/Color8.h"
#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

/// A swatch of 30 by 14 pixels that opens the colour dialog. It reports Begin before the dialog
/// opens, Change for every live change, and then End after OK, or one more Change once Cancel has
/// put the old colour back.
class KXColorPicker : public KXPanelControl {
public:
    KXColorPicker(KXObject* parent, KXPoint position, Color8* value);

    void Bind(Color8* value);
    Color8* GetValue() const { return value_; }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    void Edit();

    Color8* value_;
    bool hover_ = false;
};

}  // namespace voxtrel
