#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/files/CacheFile.h"

namespace voxtrel {

inline constexpr std::string_view kPackExtension = ".vxpack";

/// A library of models, materials and images in one read-only file. A file that is no pack has no
/// id, folders or members.
class ContentPack {
public:
    explicit ContentPack(std::string path);

    const std::string& Id() const { return id_; }

    /// The names directly inside `folder`, which is empty for the top level or ends in "/".
    std::vector<std::string> ReadFolders(std::string_view folder);
    std::vector<std::string> ReadIndex(std::string_view folder);

    CacheFile::Entry Find(const std::string& member) { return container_.Find(member); }

private:
    std::vector<std::string> ListInside(const std::string& listName, std::string_view folder);

    CacheFile container_;
    std::string id_;
};

/// The halves of a path such as "Models/Cars.vxpack>Sports/Coupe.vx3".
struct PackPath {
    std::string pack;
    std::string member;

    /// Nothing for an ordinary path.
    static std::optional<PackPath> Split(std::string_view path);
    std::string Joined() const { return pack + '>' + member; }
};

/// The bytes of a file or of a pack member.
std::optional<std::vector<uint8_t>> ReadFileOrPackMember(std::string_view path);

}  // namespace voxtrel
