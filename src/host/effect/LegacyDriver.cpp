/*
 * Recognises ATI drivers numbered below 8.97 from OpenGL's vendor and version texts.
 */
#include "host/effect/LegacyDriver.h"

#include <charconv>

#include "foundation/text/Text.h"

namespace voxtrel {
namespace {

constexpr float kFirstSoundAtiDriver = 8.97f;

}  // namespace

bool IsOldAtiDriver(std::string_view vendor, std::string_view version) {
    if (ToLower(vendor).find("ati ") == std::string::npos) return false;

    // Without a space, rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken.
    const std::string_view lastWord = version.substr(version.rfind(' ') + 1);
    float number = 0;
    std::from_chars(lastWord.data(), lastWord.data() + lastWord.size(), number);
    return number < kFirstSoundAtiDriver;
}

}  // namespace voxtrel
