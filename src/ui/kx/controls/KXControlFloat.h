#pragma once

#include <string>

#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

class KXTextBox;

enum class KXDisplayMode {
    OneDecimal,
    Integer,
    WrappedAngle,  ///< degrees, kept in [0, 360)
    Angle,
    Percent,  ///< the value is the percentage
    Degrees,  ///< shown like Angle
    TwoDecimals,
    Fraction,  ///< 1 shows as 100%
};

struct KXNumberFormat {
    float min = 0, max = 0;  ///< a range only when min < max
    KXDisplayMode mode = KXDisplayMode::OneDecimal;
    float dragSpeed = 1;
};

/// A parent that places its number fields again when one changes its width.
class KXControlFloatParent {
public:
    virtual void LayoutComponents() = 0;

protected:
    ~KXControlFloatParent() = default;
};

/// A number that is changed by dragging over it, or by clicking it and typing. It is as wide as
/// its text.
class KXControlFloat : public KXPanelControl {
public:
    static constexpr int kHeight = 18;

    KXControlFloat(KXObject* parent, KXPoint position, float* value,
                   const KXNumberFormat& format = {});

    /// Also shows the value anew.
    void Bind(float* value);
    float* GetValue() const { return value_; }
    void SetFormat(const KXNumberFormat& format);
    /// Lets the typing box take the width of the number.
    void SetAutoWidth(bool on) { autoWidth_ = on; }

    /// The text shown, or the one offered for typing.
    std::string FormatValue(bool forDisplay) const;
    /// Fits the field to its text and redraws it. For when somebody else has changed the value.
    void UpdateSize();

    void BeginEdit();
    void EndEdit(bool commit);
    bool IsTyping() const;
    /// The widths that the field takes while shown and while typed in.
    int GetWidth(bool typing) const { return WantedSize(typing).x; }

    void AddToTabOrder(KXTabHandler* handler) override;
    bool ActivateByTab() override;

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnCaptureChanged() override;
    /// What was typed counts, as when the field loses the focus.
    void OnDestroy() override;

private:
    bool OnTypedChar(int character);
    void Commit(std::string text);
    KXPoint WantedSize(bool typing) const;
    float DragStep() const;
    void DragTo(KXPoint pointer);
    void EndDrag();
    float Constrained(float value) const;

    float* value_;
    KXNumberFormat format_;
    KXTextBox* box_;
    KXTabHandler* tabHandler_ = nullptr;
    size_t tabIndex_ = 0;
    KXPoint lastPointer_;
    bool dragging_ = false;
    bool moved_ = false;
    bool autoWidth_ = false;
};

}  // namespace voxtrel
