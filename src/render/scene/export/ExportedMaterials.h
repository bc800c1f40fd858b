#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/ChunkFile.h"

namespace voxtrel {

class LibraryPaths;
class SceneMaterial;

/// `text` with "_" for every control character, so that it cannot start a statement of its own.
std::string ToOneLine(std::string text);

/// The materials of an OBJ export, in the order in which they were met. They must outlive it.
class ExportedMaterials {
public:
    explicit ExportedMaterials(const LibraryPaths& library) : library_(library) {}

    /// The material's name in the files, which no other has. The first call adds it.
    const std::string& NameOf(const SceneMaterial& material);

    std::string MakeMtl() const;

    /// Notes a line for each texture file that the materials name and that cannot be read: the
    /// files point to it, but whoever opens them is without it, as a render would be.
    void NoteMissingTextures() const;

    /// A model preset that gives the OBJ file the materials with all their settings.
    ChunkWriter MakePreset(const std::string& objPath, const std::string& name) const;

private:
    const LibraryPaths& library_;
    std::vector<const SceneMaterial*> materials_;
    std::map<const SceneMaterial*, std::string> names_;
    std::set<std::string> takenNames_;
};

}  // namespace voxtrel
