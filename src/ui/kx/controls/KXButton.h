#pragma once

#include <string>
#include <string_view>

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// A button that is a picture, and takes its size from it. It acts through its click callback.
class KXButton : public KXPanel {
public:
    /// `artwork` is a name for `GetArtwork`. With `twoFrames` the picture holds the normal frame on
    /// the left and the active one on the right.
    KXButton(KXObject* parent, KXPoint position, std::string_view artwork, bool twoFrames = false);

    /// Changes the picture, and the size with it.
    void SetImage(std::string_view artwork);
    const platform::Bitmap& GetImage() const { return *image_; }

    /// Selects the second frame.
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    /// Darkens the button. It still reports clicks.
    void SetDimmed(bool dimmed);
    bool IsDimmed() const { return dimmed_; }
    /// For a drag over the button, during which another object holds the mouse.
    void SetHovered(bool hover);
    bool IsHovered() const { return hover_; }

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    const platform::Bitmap* image_ = nullptr;
    bool twoFrames_;
    bool hover_ = false;
    bool dimmed_ = false;
    bool active_ = false;
};

/// The flat text button of dialogs. It acts through its click callback.
class KXSystemButton : public KXPanel {
public:
    KXSystemButton(KXObject* parent, KXPoint position, KXPoint size, std::string label);

    const std::string& GetLabel() const { return label_; }
    void SetLabel(std::string label);
    void SetFont(int pixelSize, bool bold);
    void SetTextColor(KXColor color);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    std::string label_;
    KXColor textColor_{209, 211, 212};
    int fontSize_ = 11;
    bool bold_ = true;
    bool hover_ = false;
};

}  // namespace voxtrel
