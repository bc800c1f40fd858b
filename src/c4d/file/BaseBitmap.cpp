#include "c4d/file/BaseBitmap.h"

#include "platform/image/JpegDecoder.h"

namespace c4d {

namespace {

namespace platform = voxtrel::platform;

constexpr int64_t kMaxPixels = 4096 * 4096;
/// The least that the decoder keeps: it reads every coefficient, but computes one pixel a block.
constexpr int kSmallestKeptSide = 1;

}  // namespace

bool BaseBitmap::LoadJpeg(std::span<const uint8_t> bytes) {
    // The header first, so that a large picture costs nothing; then all of it, to know that it
    // decodes, within the limits of every JPEG reader.
    platform::ImageBudget size = platform::ImageBudget::ForSizeOnly();
    platform::DecodeJpeg(bytes, size);
    const int64_t width = size.FileWidth(), height = size.FileHeight();
    if (width == 0 || width * height > kMaxPixels) return false;
    platform::ImageBudget budget(platform::GetImageMemoryBudget(), kSmallestKeptSide);
    if (platform::DecodeJpeg(bytes, budget).IsEmpty()) return false;
    *this = {int32_t(width), int32_t(height), {bytes.begin(), bytes.end()}};
    return true;
}

}  // namespace c4d
