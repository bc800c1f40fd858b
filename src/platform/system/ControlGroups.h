#pragma once

/// The limits of the control group that holds this process, in either version of the hierarchy.

#include <cstdint>
#include <string_view>

namespace voxtrel::platform {

/// One counter of a controller: the files that hold a group's limit and usage under the
/// controller's mount; the line of the group's stat file whose figure the system gives back before
/// it ends a process, if there is one; and the start of the line of /proc/self/cgroup that names
/// the group after the hierarchy's number: ":" for the second version, "memory:" for the first.
struct GroupCounter {
    const char* mount;
    const char* limitFile;
    const char* usageFile;
    const char* statFile = nullptr;
    std::string_view reclaimableKey = {};
    std::string_view controllers = ":";
};

/// The tightest limit of the group and of the groups that hold it, and the least that their usage
/// leaves of any of them. The largest number where none has a limit.
struct GroupRoom {
    uint64_t limit = UINT64_MAX;
    uint64_t room = UINT64_MAX;
};

GroupRoom ReadGroupRoom(const GroupCounter& counter);

}  // namespace voxtrel::platform
