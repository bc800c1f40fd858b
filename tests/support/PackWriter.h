/*
 * Builds a pack by writing its members, then the id, folder list and index gathered from their
 * names.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/CacheFile.h"

namespace voxtrel::test {

/// Writes a content pack with these members, by inner path. The system itself only reads packs.
inline void WritePack(const std::string& path, const std::string& id,
                      const std::map<std::string, std::vector<uint8_t>>& members) {
    CacheFile pack;
    pack.SetFile(path, CacheFile::Access::ReadWrite);

    std::string index;
    std::set<std::string> folders;
    for (const auto& [name, bytes] : members) {
        pack.Write(name, bytes);
        // The separator also follows the last name: a/b.png and c.txt give "a/b.png||c.txt||".
        index += name + "||";
        // Each slash past the first character ends a parent folder, so a/b/c.png adds a and a/b.
        // The set drops repeats.
        for (size_t end = 0; (end = name.find('/', end + 1)) != std::string::npos;) {
            folders.insert(name.substr(0, end));
        }
    }

    std::string folderList;
    for (const std::string& folder : folders) folderList += folder + "||";
    pack.Write("pack_id", TextAsBytes(id));
    pack.Write("pack_folders", TextAsBytes(folderList));
    pack.Write("pack_index", TextAsBytes(index));
}

}  // namespace voxtrel::test
