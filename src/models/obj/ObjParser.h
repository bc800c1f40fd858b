#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "models/obj/ObjRecords.h"

namespace voxtrel {

/// Why text in another encoding than ASCII or UTF-8, or no text at all, cannot be read as OBJ
/// statements; null for text that can.
const char* DescribeForeignEncoding(std::string_view text);

/// What a file held besides the faces that make its geometry, to tell why it gives none.
struct ObjCensus {
    size_t positions = 0;
    size_t points = 0;            ///< Elements of "p" statements, which draw nothing here.
    size_t lines = 0;             ///< "l" statements, which draw nothing either.
    size_t faces = 0;             ///< Of three corners or more.
    size_t facesOffTheLists = 0;  ///< Faces that name a position, uv or normal that is not there.
};

struct ParsedObj {
    VertexArray vertices;  ///< Every triangle has three of its own.
    std::vector<MeshObj> meshes;
    /// In the order of first use. They have nothing but their names.
    std::vector<MaterialObj> materials;
    /// As the file names them, a "mtllib" statement each.
    std::vector<std::string> materialLibraries;
    ObjCensus census;
};

/// Safe on any text: what does not parse adds nothing. `path` stands for the file in the log. A
/// model whose vertices would take more than `memoryBudget` bytes throws ModelTooLargeError
/// before they are made.
ParsedObj ParseObj(std::string_view text, const std::string& path,
                   uint64_t memoryBudget = UINT64_MAX);

}  // namespace voxtrel
