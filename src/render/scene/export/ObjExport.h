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

/// `Empty`: there was no geometry to write, so no file was touched; an empty OBJ file would only
/// cost the one that the path held.
enum class ExportResult { Done, Cancelled, Failed, Empty };

/// Why the entries cannot be written to `path`, a line for the user; or empty. The file would take
/// more than its disk has free.
std::string FindExportExcess(const std::string& path, std::span<const DrawEntry> entries);

/// Writes the entries as they would be drawn to an OBJ file, with an MTL file and a model preset of
/// the same name beside it; entries that give no triangle write nothing. Reports percentages below
/// 100. Needs the context current, to read the geometry back. The text goes to the files as it is
/// made, a pass over the geometry for each part of the OBJ file, so that a file of any size takes
/// little memory. When a file cannot be written, `failure` receives why, in the system's words,
/// with the file's path unless it is the OBJ file; none of the three is then left, whole or in
/// part.
ExportResult WriteSceneObj(const std::string& path, std::span<const DrawEntry> entries,
                           const SceneMaterial& defaultMaterial, const LibraryPaths& library,
                           const ExportProgress& progress, std::string* failure = nullptr);

/// Writes an extrusion's geometry, with y up and its front toward +z. When it cannot, `failure`
/// receives the system's reason.
bool WriteExtrusionObj(const std::string& path, const ModelData& model,
                       std::string* failure = nullptr);

}  // namespace voxtrel
