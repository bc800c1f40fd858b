#pragma once

#include <string_view>

#include "platform/image/Bitmap.h"
#include "ui/kxsdk/core/Types.h"

namespace voxtrel {

/// The bytes of one of the toolkit's own pictures, such as "check_box.png".
std::string_view FindKxsdkPicture(std::string_view path);

namespace kxsdk::ui {

/// A picture that is decoded once, for any painter to draw.
class image {
public:
    /// Bytes that are no picture change nothing.
    void LoadFromMemory(std::string_view file);

    bool IsLoaded() const { return !bitmap_.IsEmpty(); }
    Size GetSize() const { return {bitmap_.width, bitmap_.height}; }
    /// Throws when nothing has been loaded.
    const platform::Bitmap& GetBitmap() const;

private:
    platform::Bitmap bitmap_;
};

}  // namespace kxsdk::ui
}  // namespace voxtrel
