#include "platform/system/ControlGroups.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>

#include "platform/system/FigureLines.h"

namespace voxtrel::platform {
namespace {

constexpr uint64_t kNoLimit = UINT64_MAX;
/// The first version of control groups writes "no limit" of memory as the largest count of whole
/// pages.
constexpr uint64_t kLargestRealLimit = uint64_t{1} << 62;

/// A limit file's number; "max" and the first version's page count of none are no limit.
uint64_t ReadLimitFile(const std::string& path) {
    std::ifstream file(path);
    std::string text;
    if (!(file >> text)) return kNoLimit;
    uint64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count >= kLargestRealLimit) {
        return kNoLimit;
    }
    return count;
}

/// The group of the line that ends "controllers/path", or nothing.
std::optional<std::string> FindGroupPath(std::string_view controllers) {
    std::ifstream file("/proc/self/cgroup");
    for (std::string line; std::getline(file, line);) {
        // Skip the hierarchy's number.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string_view rest = std::string_view(line).substr(colon + 1);
        if (rest.starts_with(controllers)) return std::string(rest.substr(controllers.size()));
    }
    return std::nullopt;
}

/// One folder's limit and what its usage leaves of it.
void ReadGroupFolder(const GroupCounter& counter, const std::string& folder, GroupRoom& room) {
    const uint64_t limit = ReadLimitFile(folder + "/" + counter.limitFile);
    if (limit == kNoLimit) return;
    uint64_t usage = ReadLimitFile(folder + "/" + counter.usageFile);
    if (usage != kNoLimit && counter.statFile) {
        const std::string stat = folder + "/" + counter.statFile;
        usage -= std::min(usage, ReadFigureFromFile(stat, counter.reclaimableKey).value_or(0));
    }
    room.limit = std::min(room.limit, limit);
    room.room = std::min(room.room, usage == kNoLimit || usage > limit ? 0 : limit - usage);
}

}  // namespace

// Inside a namespace of its own the group's path may not lie under the mount, whose root is then
// the group itself.
GroupRoom ReadGroupRoom(const GroupCounter& counter) {
    GroupRoom room;
    const std::optional<std::string> group = FindGroupPath(counter.controllers);
    if (!group) return room;
    ReadGroupFolder(counter, counter.mount, room);
    for (std::string path = *group; path.size() > 1; path.resize(path.rfind('/'))) {
        ReadGroupFolder(counter, counter.mount + path, room);
        if (path.rfind('/') == 0) break;
    }
    return room;
}

}  // namespace voxtrel::platform
