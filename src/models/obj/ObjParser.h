#pragma once

#include <string>
#include <string_view>

#include "models/obj/ObjRecords.h"

namespace voxtrel {

struct ParsedObj {
    VertexArray vertices;  ///< Every triangle has three of its own.
    std::vector<MeshObj> meshes;
    /// In the order of first use. They have nothing but their names.
    std::vector<MaterialObj> materials;
    std::string materialLibrary;  ///< As the file names it; empty for none.
};

/// Safe on any text: what does not parse adds nothing. `path` stands for the file in the log.
ParsedObj ParseObj(std::string_view text, const std::string& path);

}  // namespace voxtrel
