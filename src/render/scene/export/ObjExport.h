#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace voxtrel {

class LibraryPaths;
class SceneMaterial;
struct DrawEntry;
struct ModelData;

/// Gets a percentage, and answers true to cancel. It may be empty.
using ExportProgress = std::function<bool(int32_t percent)>;

enum class ExportResult { Done, Cancelled, Failed };

/// Writes the entries as they would be drawn to an OBJ file, with an MTL file and a model preset of
/// the same name beside it; nothing when there are no entries. Reports percentages below 100. Needs
/// the context current, to read the geometry back.
ExportResult WriteSceneObj(const std::string& path, std::span<const DrawEntry> entries,
                           const SceneMaterial& defaultMaterial, const LibraryPaths& library,
                           const ExportProgress& progress);

/// Writes an extrusion's geometry, with y up and its front toward +z.
bool WriteExtrusionObj(const std::string& path, const ModelData& model);

}  // namespace voxtrel
