#include "Fuzzer.h"
#include "render/textures/DdsImage.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    return ReadSamples(".dds");
}

void FuzzOne(ByteView input) {
    const std::optional<DdsImage> image = DdsImage::Parse(input);
    if (!image) return;
    // The driver would read every level to its end.
    for (const DdsImage::Level& level : image->levels) {
        [[maybe_unused]] const volatile uint8_t last = level.blocks.back();
    }
}

}  // namespace voxtrel::fuzz
