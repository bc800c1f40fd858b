#include "platform/system/TaskLimits.h"

#include <dirent.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/ControlGroups.h"
#include "platform/system/FigureLines.h"

namespace voxtrel::platform {
namespace {

/// The pids controller of each version; its files are named alike in both.
constexpr std::array kTaskGroups = {
    GroupCounter{"/sys/fs/cgroup", "pids.max", "pids.current"},
    GroupCounter{"/sys/fs/cgroup/pids", "pids.max", "pids.current", nullptr, {}, "pids:"},
};

/// The longest line of a process's status that is read whole; the two that matter are short.
constexpr int kLongestStatusLine = 256;

/// The process's threads, when its real user is `user`; 0 otherwise, or when it has ended.
uint64_t CountThreadsOf(const std::string& process, uint64_t user) {
    const std::string path = process + "/status";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"),
                                                               &std::fclose);
    if (!file) return 0;
    std::optional<uint64_t> owner, threads;
    char line[kLongestStatusLine];
    while (!threads && std::fgets(line, sizeof line, file.get())) {
        // The first of the user ids is the real one.
        if (const std::optional<uint64_t> uid = ReadFigure(line, "Uid:")) {
            if (*uid != user) return 0;
            owner = uid;
        } else {
            threads = ReadFigure(line, "Threads:");
        }
    }
    return owner ? threads.value_or(0) : 0;
}

bool HoldsCapability(int capability) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> sets{};
    if (syscall(SYS_capget, &header, sets.data()) != 0) return false;
    constexpr int kBitsPerSet = 32;
    return (sets[capability / kBitsPerSet].effective >> (capability % kBitsPerSet)) & 1;
}

}  // namespace

uint64_t CountTasksOfUser(uint64_t user, const std::string& processes) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(processes.c_str()), &closedir);
    if (!folder) return 0;
    uint64_t tasks = 0;
    while (const dirent* entry = readdir(folder.get())) {
        // Process folders are named by their ids; "self" and the others are not processes.
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
        tasks += CountThreadsOf(processes + "/" + entry->d_name, user);
    }
    return tasks;
}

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
        counts.userTasks = CountTasksOfUser(getuid(), "/proc");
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
