#include "platform/system/TaskLimits.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace voxtrel::platform
