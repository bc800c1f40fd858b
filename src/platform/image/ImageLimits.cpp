/*
 * Weighs a picture in bytes, words the refusal of an impossible size, and sets the budget that
 * decoders hold such weights against.
 */
#include "platform/image/ImageLimits.h"

#include "platform/system/MemoryLimits.h"

namespace voxtrel::platform {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
/// Where the system tells no limit of its memory.
constexpr uint64_t kFallbackBudget = uint64_t{2048} * kMiB;

}  // namespace

uint64_t WeighPicture(int64_t width, int64_t height, double bytesPerPixel, double workingBytes) {
    // Multiplied as doubles, since a product of 64-bit integers could wrap to a small weight that
    // passes the budget.
    const double bytes = double(width) * double(height) * bytesPerPixel + workingBytes;
    // Also catches a weight that is no number.
    return bytes < double(UINT64_MAX) ? uint64_t(bytes) : UINT64_MAX;
}

std::string DescribeImplausibleSize(int64_t width, int64_t height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) return "its picture of " + size + " pixels has none";
    if (width > kLongestImageSide || height > kLongestImageSide) {
        return "its picture of " + size + " pixels is longer than the " +
               std::to_string(kLongestImageSide) + " a side that a picture may have";
    }
    // Reached when each side fits but their product does not: 2,000,000,000 a side makes 4e18
    // pixels, past INT64_MAX / 16, about 5.8e17.
    return "its picture of " + size + " pixels has more than can be counted";
}

uint64_t GetImageMemoryBudget() {
    const uint64_t memory = GetMemoryLimitBytes();
    // 16 GiB of memory gives 4 GiB; the fallback is not divided.
    return ReadMemoryBudget("VOXTREL_IMAGE_MEMORY_MB",
                            memory > 0 ? memory / kImageMemoryShare : kFallbackBudget);
}

}  // namespace voxtrel::platform
