#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/files/FolderListings.h"

namespace voxtrel {

/// Finds the texture and material files that one model or material file names, as
/// `ResolveReferencedPath` does, for any number of names: each folder near the file is listed at
/// most once, and each name is looked up once. A file that has lost its textures in a large folder
/// tree so costs one walk of the tree, not one for every texture.
///
/// The folders are taken as they are when first listed, so an object serves one load. Used on one
/// thread.
class ReferencedFiles {
public:
    /// `referrer` is the path of the file that names the others.
    explicit ReferencedFiles(std::string_view referrer);

    /// Where the file named `referenced` is: where the name says, else anywhere in the referrer's
    /// folder and three levels of subfolders below it. When it is nowhere, the result is where it
    /// should have been; empty when either path is.
    std::string Resolve(std::string_view referenced);

    /// Where the file named `referenced` is, spelled as on disk, as `Resolve` finds it; empty when
    /// it is nowhere. So a caller need not ask the disk again, which for a missing file lists its
    /// folder.
    std::string Find(std::string_view referenced);

private:
    /// A file or folder of the search below the referrer's folder.
    struct Candidate {
        uint32_t folder;  ///< Its place in the order of the search.
        const platform::FolderEntry* entry;
    };

    struct PendingFolder {
        std::string path;  ///< Ending in "/", or empty for the working folder.
        int depth;
    };

    struct Answer {
        std::string path;
        bool found = false;
    };

    const Answer& Ask(std::string_view referenced);
    std::string FindNearby(const std::string& name);
    bool SearchNextFolder();

    std::string folder_;
    bool hasReferrer_;
    std::unordered_map<std::string, Answer> answers_;
    FolderListings listings_;

    /// The search of the folder tree, depth first and each folder before its subfolders, goes only
    /// as far as a name asks.
    std::vector<PendingFolder> pending_;
    std::deque<std::string> searched_;
    std::unordered_map<std::string, std::vector<Candidate>> candidates_;
};

}  // namespace voxtrel
