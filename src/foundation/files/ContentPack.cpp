/*
 * Reads a packed library through a read-only container, in which the id and the name lists are
 * entries like the members themselves. Listings are parsed from their entry on each call. A path
 * with the pack extension followed by '>' is looked up in a pack, any other on disk.
 */
#include "foundation/files/ContentPack.h"

#include "foundation/files/Files.h"

namespace voxtrel {

ContentPack::ContentPack(std::string path) {
    container_.SetFile(std::move(path), CacheFile::Access::ReadOnly);
    // The file must be set before this lookup. No entry leaves the id empty, and `ReadIndex` then
    // lists nothing.
    id_ = BytesAsText(container_.Find("pack_id").data);
}

std::vector<std::string> ContentPack::ReadFolders(std::string_view folder) {
    return ListInside("pack_folders", folder);
}

std::vector<std::string> ContentPack::ReadIndex(std::string_view folder) {
    return id_.empty() ? std::vector<std::string>() : ListInside("pack_index", folder);
}

std::vector<std::string> ContentPack::ListInside(const std::string& listName,
                                                 std::string_view folder) {
    constexpr std::string_view kTerminator = "||";
    const CacheFile::Entry entry = container_.Find(listName);
    std::string_view list = BytesAsText(entry.data);

    std::vector<std::string> names;
    // The step also runs after `continue`, so a skipped path is consumed too. Text after the last
    // "||" is ignored. With the folder "Sports/", "Sports/Coupe.vx3" gives "Coupe.vx3", while
    // "Sports/Old/Van.vx3" is passed over for its remaining '/'.
    for (size_t end; (end = list.find(kTerminator)) != std::string_view::npos;
         list.remove_prefix(end + kTerminator.size())) {
        const std::string_view path = list.substr(0, end);
        if (!path.starts_with(folder)) continue;
        const std::string_view name = path.substr(folder.size());
        // A folder without a name would be its own child, and a walk would never end.
        if (!name.empty() && name.find('/') == std::string_view::npos) names.emplace_back(name);
    }
    return names;
}

std::optional<PackPath> PackPath::Split(std::string_view path) {
    const size_t extension = path.find(std::string(kPackExtension) + '>');
    if (extension == std::string_view::npos) return std::nullopt;
    // In "Models/Cars.vxpack>Sports/Coupe.vx3" the extension starts at 11 and the divider is at
    // 18, so the member starts at 19.
    const size_t divider = extension + kPackExtension.size();
    return PackPath{std::string(path.substr(0, divider)), std::string(path.substr(divider + 1))};
}

std::optional<std::vector<uint8_t>> ReadFileOrPackMember(std::string_view path) {
    const std::optional<PackPath> inPack = PackPath::Split(path);
    if (!inPack) return ReadFile(path);
    // The pack lives only for this statement; the entry owns its bytes and outlasts it.
    CacheFile::Entry entry = ContentPack(inPack->pack).Find(inPack->member);
    if (!entry) return std::nullopt;
    return std::move(entry.data);
}

}  // namespace voxtrel
