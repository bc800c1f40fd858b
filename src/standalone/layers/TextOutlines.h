#pragma once

#include <string_view>
#include <vector>

#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// The closed outlines of a text's glyphs, with its lines centred on `centre`. Throws `HostError`
/// when no font is installed.
std::vector<Outline> TextOutlines(std::string_view text, const TextStyle& style,
                                  hostapi::Vector2 centre);

}  // namespace voxtrel::standalone
