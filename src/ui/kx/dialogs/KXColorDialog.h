#pragma once

#include <array>

#include "ui/kx/controls/KXControl.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/dialogs/Hsv.h"

namespace voxtrel {

class KXControlFloat;
class KXTextBox;

/// Edits a colour in place, by hue and shade, by its channels or in hexadecimal; the alpha becomes
/// 255. It reports Change for every change, End for OK, and Change again once Cancel has put the
/// opening colour back. The reports tell the outcome; the modal result does not.
class KXColorDialog : public KXWindow, public KXControl {
public:
    KXColorDialog(KXObject* owner, KXColor* color);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    bool OnChar(int character) override;
    void OnGlobalInput(KXInputEvent& event) override;
    bool CanClose() override;

private:
    void CreateControls();
    void Finish(bool ok);
    void TypeInNextField(bool backwards);

    void PickAt(KXPoint point);
    void SyncFromFields();
    KXColor FieldColor() const;
    void SetFields(KXMath::Point3<float> channels);
    void BuildColorField();

    void PaintEntries(KXPaintContext& context) const;
    void PaintIndicators(KXPaintContext& context) const;

    const KXColor initial_;
    KXColor& target_;
    KXTextBox* hexBox_ = nullptr;
    std::array<KXControlFloat*, 3> fields_{};
    KXMath::Point3<float> channels_;  ///< 0 to 255, bound to the fields
    Hsv hsv_;
    platform::Bitmap hueBar_;
    platform::Bitmap colorField_;
    bool draggingHue_ = true;
    bool finished_ = false;
};

}  // namespace voxtrel
