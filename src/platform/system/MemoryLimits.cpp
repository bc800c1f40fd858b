#include "platform/system/MemoryLimits.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/system/Environment.h"
#include "platform/system/Process.h"

namespace voxtrel::platform {
namespace {

constexpr uint64_t kKiB = uint64_t{1} << 10;
constexpr uint64_t kMiB = kKiB << 10;
constexpr double kGB = 1e9;
constexpr uint64_t kNoLimit = UINT64_MAX;
/// The first version of control groups writes "no limit" as the largest count of whole pages.
constexpr uint64_t kLargestRealLimit = uint64_t{1} << 62;

/// The files that hold a group's limit and usage, under each version's mount; the line of
/// memory.stat that tells how much of the usage is file pages that the system gives back before
/// it ends a process; and the line of /proc/self/cgroup that names the group: "0::/path" for the
/// second version, "N:memory:/path" for the first.
struct GroupVersion {
    const char* mount;
    const char* limitFile;
    const char* usageFile;
    std::string_view reclaimableKey;
    std::string_view controllers;
};
constexpr std::array kGroupVersions = {
    GroupVersion{"/sys/fs/cgroup", "memory.max", "memory.current", "inactive_file", ":"},
    GroupVersion{"/sys/fs/cgroup/memory", "memory.limit_in_bytes", "memory.usage_in_bytes",
                 "total_inactive_file", "memory:"},
};

/// What a group's limit leaves it; no limit when the group has none.
struct GroupMemory {
    uint64_t limit = kNoLimit;
    uint64_t room = kNoLimit;
};

/// A limit file's number; "max" and the first version's page count of none are no limit.
uint64_t ReadLimitFile(const std::string& path) {
    std::ifstream file(path);
    std::string text;
    if (!(file >> text)) return kNoLimit;
    uint64_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    if (error != std::errc() || end != text.data() + text.size() || bytes >= kLargestRealLimit) {
        return kNoLimit;
    }
    return bytes;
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

/// The number of the line of memory.stat that starts with `key`, or 0.
uint64_t ReadStatLine(const std::string& path, std::string_view key) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ' ')
            continue;
        uint64_t bytes = 0;
        std::from_chars(line.data() + key.size() + 1, line.data() + line.size(), bytes);
        return bytes;
    }
    return 0;
}

/// One folder's limit and what its usage leaves of it.
void ReadGroupFolder(const GroupVersion& version, const std::string& folder, GroupMemory& memory) {
    const uint64_t limit = ReadLimitFile(folder + "/" + version.limitFile);
    if (limit == kNoLimit) return;
    uint64_t usage = ReadLimitFile(folder + "/" + version.usageFile);
    if (usage != kNoLimit) {
        usage -= std::min(usage, ReadStatLine(folder + "/memory.stat", version.reclaimableKey));
    }
    memory.limit = std::min(memory.limit, limit);
    memory.room = std::min(memory.room, usage == kNoLimit || usage > limit ? 0 : limit - usage);
}

/// The tightest limit of the group and the groups that hold it. Inside a namespace of its own
/// the group's path may not lie under the mount, whose root is then the group itself.
GroupMemory ReadGroupMemory(const GroupVersion& version) {
    GroupMemory memory;
    const std::optional<std::string> group = FindGroupPath(version.controllers);
    if (!group) return memory;
    ReadGroupFolder(version, version.mount, memory);
    for (std::string path = *group; path.size() > 1; path.resize(path.rfind('/'))) {
        ReadGroupFolder(version, version.mount + path, memory);
        if (path.rfind('/') == 0) break;
    }
    return memory;
}

uint64_t ReadAddressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kNoLimit;
    return limit.rlim_cur;
}

/// Off in a library, which has no business on its host's stderr, and on in the program.
std::atomic<bool> badValuesGoToStderr = false;

/// Each bad value once, though a budget may be read for every picture. The line begins as all of
/// the program's lines do.
void TellBadValue(const char* variable, const std::string& value, uint64_t fallback) {
    static std::mutex mutex;
    static std::set<std::string> told;
    const std::scoped_lock lock(mutex);
    if (!told.insert(std::string(variable) + "=" + value).second) return;
    const std::string line = "voxtrel: warning: " + std::string(variable) + " is \"" + value +
                             "\", which is no whole number of megabytes above 0; " +
                             FormatMemorySize(double(fallback)) + " holds instead.";
    if (!badValuesGoToStderr) return WriteDebugOutput(line);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

uint64_t GetMemoryLimitBytes() {
    uint64_t limit = GetPhysicalMemoryBytes();
    if (limit == 0) limit = kNoLimit;
    limit = std::min(limit, ReadAddressSpaceLimit());
    for (const GroupVersion& version : kGroupVersions) {
        limit = std::min(limit, ReadGroupMemory(version).limit);
    }
    return limit == kNoLimit ? 0 : limit;
}

uint64_t GetGroupMemoryLeftBytes() {
    uint64_t room = kNoLimit;
    for (const GroupVersion& version : kGroupVersions) {
        room = std::min(room, ReadGroupMemory(version).room);
    }
    return room;
}

std::optional<uint64_t> ParseMegabytes(std::string_view text) {
    uint64_t count = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (text.empty() || stop != end || text.front() == '-') return std::nullopt;
    // More bytes than 64 bits can count are as many as they can.
    if (error == std::errc::result_out_of_range || count > UINT64_MAX / kMiB) return UINT64_MAX;
    if (error != std::errc() || count == 0) return std::nullopt;
    return count * kMiB;
}

void TellBadBudgetValuesOnStderr() {
    badValuesGoToStderr = true;
}

uint64_t ReadMemoryBudget(const char* variable, uint64_t fallback) {
    const std::optional<std::string> value = GetEnvironmentValue(variable);
    if (!value) return fallback;
    if (const std::optional<uint64_t> bytes = ParseMegabytes(*value)) return *bytes;
    TellBadValue(variable, *value, fallback);
    return fallback;
}

std::string FormatMemorySize(double bytes) {
    struct Unit {
        double size;
        int decimals;
        const char* name;
    };
    constexpr Unit kUnits[] = {{kGB, 1, " GB"}, {double(kMiB), 0, " MB"}, {double(kKiB), 0, " KB"}};
    const Unit& unit = *std::ranges::find_if(kUnits, [&](const Unit& u) {
        return bytes >= u.size || &u == &kUnits[std::size(kUnits) - 1];
    });
    std::array<char, 32> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), bytes / unit.size,
                      std::chars_format::fixed, unit.decimals);
    if (error != std::errc()) return "more than can be counted";
    return std::string(text.data(), end) + unit.name;
}

}  // namespace voxtrel::platform
