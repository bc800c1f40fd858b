#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// What the dialogs of settings share: titled sections above a footer with "Cancel" and "OK".
/// `DoModal` gives kAccepted or kCancelled.
class OptionsDialog : public KXWindow {
protected:
    static constexpr KXColor kLabelColor = HexColor(0xffd2d2d3);

    OptionsDialog(KXObject* owner, KXPoint clientSize, const std::string& title);

    /// Runs when "OK" is pressed, before the window closes.
    virtual void OnAccept() {}
    /// Paints the background and the footer.
    void OnPaint(KXPaintContext& context) override;

    /// Paints a title with a line under it, and leaves the labels' font and colour set.
    void PaintSection(KXPaintContext& context, std::string_view title, int top) const;
    void AddButton(const KXRect& bounds, std::string label, std::function<void()> action);
    void Accept();
};

}  // namespace voxtrel
