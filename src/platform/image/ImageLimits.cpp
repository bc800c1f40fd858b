#include "platform/image/ImageLimits.h"

#include <charconv>
#include <string>

#include "platform/system/Environment.h"
#include "platform/system/Process.h"

namespace voxtrel::platform {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
/// Where the system does not tell its memory.
constexpr uint64_t kFallbackBudget = uint64_t{2048} * kMiB;

}  // namespace

uint64_t WeighPicture(int64_t width, int64_t height, double bytesPerPixel, double workingBytes) {
    const double bytes = double(width) * double(height) * bytesPerPixel + workingBytes;
    // Also catches a weight that is no number.
    return bytes < double(UINT64_MAX) ? uint64_t(bytes) : UINT64_MAX;
}

uint64_t GetImageMemoryBudget() {
    if (const std::optional<std::string> text = GetEnvironmentValue("VOXTREL_IMAGE_MEMORY_MB")) {
        uint64_t megabytes = 0;
        const auto [end, error] =
            std::from_chars(text->data(), text->data() + text->size(), megabytes);
        if (error == std::errc() && end == text->data() + text->size() && megabytes > 0 &&
            megabytes < UINT64_MAX / kMiB) {
            return megabytes * kMiB;
        }
    }
    const uint64_t memory = GetPhysicalMemoryBytes();
    return memory > 0 ? memory / kImageMemoryShare : kFallbackBudget;
}

}  // namespace voxtrel::platform
