#pragma once

#include <string_view>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// The bytes of a file below resources/licenses, or none.
std::string_view FindLicenseFile(std::string_view path);

/// The about box: the logo, the version, and links to the web site and the licence notices. Run it
/// with `DoModal`.
class VoxtrelAbout : public KXWindow {
public:
    /// `owner` may be null.
    explicit VoxtrelAbout(KXObject* owner);

private:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
};

}  // namespace voxtrel
