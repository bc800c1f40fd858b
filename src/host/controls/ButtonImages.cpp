/*
 * Turns named artwork into host images on demand and gives them back at the end. A null entry in
 * images_ means that the image is not there, so CreateMissing fills only the gaps and a released
 * set can be made again.
 */
#include "host/controls/ButtonImages.h"

#include <utility>

#include "ui/kx/core/KXArtwork.h"

namespace voxtrel {
namespace {

using namespace hostapi;

/// By `ControlButtonImage`. They are grey, so their bytes serve as blue, green, red and alpha too.
constexpr std::array<std::string_view, ButtonImages::kCount> kArtwork = {
    "controls/scene_setup", "controls/copy",   "controls/paste",    "controls/reset",
    "controls/create",      "controls/delete", "controls/generate", "controls/unlink",
};

}  // namespace

void ButtonImages::CreateMissing(CommandContext& context, SupplierRef supplier) {
    for (size_t i = 0; i < kCount; ++i) {
        if (images_[i]) continue;
        const platform::Bitmap& face = GetArtwork(kArtwork[i]);
        images_[i] = context.Suite<SupplierSuite>().NewImageFromBuffer(
            supplier, face.width, face.height, static_cast<int32_t>(face.RowBytes()),
            PixelLayout::Bgra, face.pixels.data());
    }
}

void ButtonImages::Release(CommandContext& context) {
    for (ImageRef& image : images_) {
        // The entry is cleared as it is released, so a second call finds nothing to give back.
        if (image) context.Suite<SupplierSuite>().Release(std::exchange(image, nullptr));
    }
}

Size ButtonImages::SizeOf(ControlButtonImage face) {
    // Measured from the artwork itself, so no host image need exist yet.
    const platform::Bitmap& picture = GetArtwork(kArtwork[static_cast<size_t>(face)]);
    return {picture.width, picture.height};
}

}  // namespace voxtrel
