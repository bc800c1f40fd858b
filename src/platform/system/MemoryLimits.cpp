#include "platform/system/MemoryLimits.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <set>

#include "platform/system/ControlGroups.h"
#include "platform/system/Environment.h"
#include "platform/system/Process.h"

namespace voxtrel::platform {
namespace {

constexpr uint64_t kKiB = uint64_t{1} << 10;
constexpr uint64_t kMiB = kKiB << 10;
constexpr double kGB = 1e9;
constexpr uint64_t kNoLimit = UINT64_MAX;

/// The memory controller of each version, and what of a group's usage is file pages that the
/// system gives back before it ends a process.
constexpr std::array kMemoryGroups = {
    GroupCounter{"/sys/fs/cgroup", "memory.max", "memory.current", "memory.stat", "inactive_file",
                 ":"},
    GroupCounter{"/sys/fs/cgroup/memory", "memory.limit_in_bytes", "memory.usage_in_bytes",
                 "memory.stat", "total_inactive_file", "memory:"},
};

uint64_t ReadProcessLimit(decltype(RLIMIT_AS) resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kNoLimit;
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
    // The data limit is left out: it counts only the mappings that are written, not the drivers'
    // reservations that the address-space limit must hold too, so a quarter of it would refuse
    // models that fit. What it leaves bounds every budget through the memory left.
    limit = std::min(limit, ReadProcessLimit(RLIMIT_AS));
    for (const GroupCounter& group : kMemoryGroups)
        limit = std::min(limit, ReadGroupRoom(group).limit);
    return limit == kNoLimit ? 0 : limit;
}

uint64_t GetGroupMemoryLeftBytes() {
    uint64_t room = kNoLimit;
    for (const GroupCounter& group : kMemoryGroups)
        room = std::min(room, ReadGroupRoom(group).room);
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
