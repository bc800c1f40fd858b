#pragma once

#include "ui/kxsdk/core/painter.h"
#include "ui/kxsdk/core/widget.h"

namespace voxtrel::kxsdk::ui {

/// A container that paints its background colour.
class GenericPanel : public widget {
public:
    GenericPanel() { Subscribe(event_id::paint, this, &GenericPanel::OnPaint); }

private:
    void OnPaint() { GetPainter().FillRect(LocalRect(), GetColor()); }
};

}  // namespace voxtrel::kxsdk::ui
