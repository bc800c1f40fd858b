#include "ui/kxsdk/core/image.h"

#include <stdexcept>

#include "foundation/images/ImageFile.h"

namespace voxtrel::kxsdk::ui {

void image::LoadFromMemory(std::string_view file) {
    platform::Bitmap decoded =
        DecodePicture({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
    if (!decoded.IsEmpty()) bitmap_ = std::move(decoded);
}

const platform::Bitmap& image::GetBitmap() const {
    if (!IsLoaded()) throw std::runtime_error("unable to create a bitmap from a WIC bitmap");
    return bitmap_;
}

}  // namespace voxtrel::kxsdk::ui
