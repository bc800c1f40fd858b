#include "platform/system/TaskLimits.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <thread>

#include "support/TestFiles.h"

namespace voxtrel::platform {
namespace {

TEST(TaskLimits, LeavesTheLeastOfTheUsersAndTheGroupsRoom) {
    const struct {
        const char* what;
        TaskCounts counts;
        uint64_t left;
    } cases[] = {
        {"no limit", {}, kNoTaskLimit},
        {"the user's", {.userLimit = 30, .userTasks = 12}, 18},
        {"the user's, used up", {.userLimit = 30, .userTasks = 30}, 0},
        // Tasks started before the limit was lowered still count.
        {"the user's, passed", {.userLimit = 30, .userTasks = 45}, 0},
        {"the user's, exempt", {.userLimit = 30, .userTasks = 45, .exempt = true}, kNoTaskLimit},
        {"the group's", {.groupRoom = 7}, 7},
        {"the group's, exempt", {.exempt = true, .groupRoom = 7}, 7},
        {"the group's, tighter", {.userLimit = 30, .userTasks = 12, .groupRoom = 7}, 7},
        {"the user's, tighter", {.userLimit = 30, .userTasks = 28, .groupRoom = 7}, 2},
    };
    for (const auto& [what, counts, left] : cases) EXPECT_EQ(CountTasksLeft(counts), left) << what;
}

// The walk counts the threads of the processes whose real user is the one asked for, and nothing
// of folders that are no process or of processes that ended as it read them.
TEST(TaskLimits, CountsTheThreadsOfTheUsersProcesses) {
    constexpr uint64_t kUser = 1000;
    const test::TempFolder processes;
    const struct {
        const char* folder;
        const char* status;  ///< None for a process that ended.
    } kProcesses[] = {
        {"1", "Name:\tsh\nUid:\t1000\t1000\t1000\t1000\nThreads:\t3\n"},
        {"22", "Uid:\t0\t0\t0\t0\nThreads:\t5\n"},
        // The real user counts, not the effective one.
        {"333", "Uid:\t1000\t0\t0\t0\nThreads:\t2\n"},
        {"4444", "Uid:\t0\t1000\t1000\t1000\nThreads:\t7\n"},
        {"5", nullptr},
        {"6", "Threads:\t9\n"},
        {"self", "Uid:\t1000\t1000\t1000\t1000\nThreads:\t50\n"},
    };
    for (const auto& [folder, status] : kProcesses) {
        std::filesystem::create_directory(processes.Path(folder));
        if (status) std::ofstream(processes.Path(folder) + "/status") << status;
    }
    EXPECT_EQ(CountTasksOfUser(kUser, processes.Path()), 5u);

    // On the system's own folder, this process and a thread that it started count.
    std::latch done(1);
    std::thread waiting([&] { done.wait(); });
    EXPECT_GE(CountTasksOfUser(getuid(), "/proc"), 2u);
    done.count_down();
    waiting.join();
}

}  // namespace
}  // namespace voxtrel::platform
