/*
 * Turns a fault into the words that end a message; only the `NotAPreset` text uses `kind`.
 */
#include "foundation/presets/PresetFault.h"

#include <fmt/format.h>

namespace voxtrel {

std::string DescribePresetFault(PresetFault fault, std::string_view kind) {
    switch (fault) {
        case PresetFault::None: break;
        case PresetFault::Unreadable: return "it cannot be read";
        case PresetFault::Empty: return "it is empty";
        case PresetFault::NotAPreset: return fmt::format("it is not a {}", kind);
        case PresetFault::HoldsNothing: return "it holds nothing";
        case PresetFault::CutShort: return "it is cut short";
    }
    // Reached for `None` and for values outside the enum, which give an empty string.
    return {};
}

}  // namespace voxtrel
