#pragma once

/// What the model browser lists: one folder, or what a search finds in all of them.

#include <string>
#include <vector>

#include "editor/library/catalog/FolderTree.h"
#include "foundation/images/Images.h"

namespace voxtrel {

inline constexpr const char* kModelExtensions[] = {".obj", ".vx3", ".c4d"};

struct LibraryModel {
    std::string name;
    std::string path;      ///< As a scene stores it; for a member, the path inside its pack.
    std::string packPath;  ///< Empty for a plain file.
    bool isPreset = false;
    Bitmap thumbnail;  ///< Only a preset brings one along.

    /// What to add to a scene.
    std::string GetReference() const;
};

/// A model file with a preset of the same name beside it is left out, unless `showOriginals`. Of a
/// pack only the presets are listed.
std::vector<LibraryModel> ScanModelFolder(const LibraryPaths& library, const LibraryFolder& folder,
                                          bool showOriginals);

/// The same for all that lies below the tree's roots and has the tree's filter in its name.
std::vector<LibraryModel> SearchModels(const LibraryPaths& library, const FolderTree& tree,
                                       bool showOriginals);

}  // namespace voxtrel
