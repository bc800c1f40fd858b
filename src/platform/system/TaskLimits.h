#pragma once

/// How many more threads this process may start. The system counts threads as tasks, as it counts
/// processes, and refuses a new one past two limits: the user's, over every task of every process
/// of the real user, and the control group's. A driver that cannot start a thread it needs may wait
/// for it for ever, or end the process, so its threads are weighed against these first.

#include <cstdint>
#include <string>

namespace voxtrel::platform {

inline constexpr uint64_t kNoTaskLimit = UINT64_MAX;

struct TaskCounts {
    uint64_t userLimit = kNoTaskLimit;  ///< RLIMIT_NPROC.
    uint64_t userTasks = 0;             ///< Counted only where the user's limit holds.
    /// The user's limit does not hold for root, nor for holders of CAP_SYS_RESOURCE or
    /// CAP_SYS_ADMIN; the control group's holds for everyone.
    bool exempt = false;
    uint64_t groupRoom = kNoTaskLimit;  ///< What the tightest of the groups' limits leaves.
};

/// The tasks that the counts leave room for; `kNoTaskLimit` when nothing bounds them.
uint64_t CountTasksLeft(const TaskCounts& counts);

/// Counting the user's tasks reads the status of every process of the machine, so it is done only
/// where the user's limit is finite and holds for this process.
TaskCounts ReadTaskCounts();

/// The tasks of every process of the real user `user` that a folder of process folders, such as
/// /proc, holds, from the status file of each; a process that ends meanwhile counts none.
uint64_t CountTasksOfUser(uint64_t user, const std::string& processes);

/// `CountTasksLeft(ReadTaskCounts())`.
uint64_t GetTasksLeft();

}  // namespace voxtrel::platform
