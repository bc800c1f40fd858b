#pragma once

#include <string>
#include <string_view>

#include "geometry/ModelData.h"

namespace voxtrel {

struct ParsedObj {
    /// Every triangle has three vertices of its own. The materials have nothing but their names.
    ModelData model;
    std::string materialLibrary;  ///< As the file names it; empty for none.
};

/// Safe on any text: what does not parse adds nothing. `path` stands for the file in the log.
ParsedObj ParseObj(std::string_view text, const std::string& path);

}  // namespace voxtrel
