#pragma once

#include <string>
#include <string_view>

namespace voxtrel {

/// Why the bytes of a preset file are not a whole preset.
enum class PresetFault {
    None,
    Unreadable,
    Empty,
    NotAPreset,  ///< Its header is not the one that its kind of preset is written with.
    HoldsNothing,
    CutShort,  ///< A record runs past the end: what precedes it can be read.
};

/// As a line puts it after the preset's name and a colon, such as "it is cut short". `kind` names
/// the kind of preset that the file is not, as "material preset".
std::string DescribePresetFault(PresetFault fault, std::string_view kind);

}  // namespace voxtrel
