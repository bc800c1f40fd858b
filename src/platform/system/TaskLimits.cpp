#include "platform/system/TaskLimits.h"

#include <dirent.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/ControlGroups.h"

namespace voxtrel::platform {
namespace {

/// The pids controller of each version; its files are named alike in both.
constexpr std::array kTaskGroups = {
    GroupCounter{"/sys/fs/cgroup", "pids.max", "pids.current"},
    GroupCounter{"/sys/fs/cgroup/pids", "pids.max", "pids.current", nullptr, {}, "pids:"},
};

/// The longest line of a process's status that is read whole; the two that matter are short.
constexpr int kLongestStatusLine = 256;

/// The number after `key` and its blanks: the first of "Uid:" is the real user.
bool ReadField(std::string_view line, std::string_view key, uint64_t& value) {
    if (!line.starts_with(key)) return false;
    line.remove_prefix(key.size());
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    return std::from_chars(line.data(), line.data() + line.size(), value).ec == std::errc();
}

/// The process's threads, when its real user is `user`; 0 otherwise, or when it has ended.
uint64_t CountThreadsOf(const char* process, uid_t user) {
    const std::string path = std::string("/proc/") + process + "/status";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"),
                                                               &std::fclose);
    if (!file) return 0;
    uint64_t owner = 0, threads = 0;
    bool ownerRead = false;
    char line[kLongestStatusLine];
    while (std::fgets(line, sizeof line, file.get())) {
        if (ReadField(line, "Uid:", owner)) {
            ownerRead = true;
            if (owner != user) return 0;
        } else if (ReadField(line, "Threads:", threads)) {
            break;
        }
    }
    return ownerRead ? threads : 0;
}

/// Every task of the user's processes that this process can see.
uint64_t CountUserTasks(uid_t user) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir("/proc"), &closedir);
    if (!folder) return 0;
    uint64_t tasks = 0;
    while (const dirent* entry = readdir(folder.get())) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
        tasks += CountThreadsOf(entry->d_name, user);
    }
    return tasks;
}

bool HoldsCapability(int capability) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> sets{};
    if (syscall(SYS_capget, &header, sets.data()) != 0) return false;
    constexpr int kBitsPerSet = 32;
    return (sets[capability / kBitsPerSet].effective >> (capability % kBitsPerSet)) & 1;
}

}  // namespace

uint64_t CountTasksLeft(const TaskCounts& counts) {
    uint64_t left = counts.groupRoom;
    if (!counts.exempt && counts.userLimit != kNoTaskLimit) {
        left = std::min(left, counts.userLimit - std::min(counts.userLimit, counts.userTasks));
    }
    return left;
}

TaskCounts ReadTaskCounts() {
    TaskCounts counts;
    rlimit limit{};
    if (getrlimit(RLIMIT_NPROC, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        counts.userLimit = limit.rlim_cur;
    }
    counts.exempt =
        getuid() == 0 || HoldsCapability(CAP_SYS_RESOURCE) || HoldsCapability(CAP_SYS_ADMIN);
    if (counts.userLimit != kNoTaskLimit && !counts.exempt) {
        counts.userTasks = CountUserTasks(getuid());
    }
    for (const GroupCounter& group : kTaskGroups) {
        counts.groupRoom = std::min(counts.groupRoom, ReadGroupRoom(group).room);
    }
    return counts;
}

uint64_t GetTasksLeft() {
    return CountTasksLeft(ReadTaskCounts());
}

}  // namespace voxtrel::platform
