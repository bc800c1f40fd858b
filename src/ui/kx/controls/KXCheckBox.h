#pragma once

#include <array>
#include <string>

#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

/// Toggles a bool: 14 by 14 pixels, or 200 by 14 with a label.
class KXCheckBox : public KXPanelControl {
public:
    KXCheckBox(KXObject* parent, KXPoint position, bool* value, std::string label = {});

    void Bind(bool* value);
    bool* GetValue() const { return value_; }
    const std::string& GetLabel() const { return label_; }
    void SetFont(std::string family, float pixelSize);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    bool* value_;
    std::string label_;
    std::string fontName_ = "Verdana";
    float fontSize_ = 11;
    bool hover_ = false;
};

/// The X, Y and Z flags of one setting. It reports its boxes' phases as its own.
class KXMultiCheckBox : public KXPanelControl {
public:
    KXMultiCheckBox(KXObject* parent, KXPoint position);

    /// `values` points at three bools in a row, or is null.
    void Bind(bool* values);

protected:
    void OnPaint(KXPaintContext& context) override;

private:
    std::array<KXCheckBox*, 3> boxes_;
};

}  // namespace voxtrel
