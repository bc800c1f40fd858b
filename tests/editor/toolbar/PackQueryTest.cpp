/*
 * Runs the pack query against a local store, with the test working the server's side: start, take
 * the request, reply, await the hang-up, stop, then read the count.
 */
#include "editor/toolbar/PackQuery.h"

#include <future>

#include "LoopbackStore.h"

namespace voxtrel::test {
namespace {

// A transfer cut short is no reply, even where what came of it would pass for a count.
TEST(PackQueryTest, ReadsOnlyWholeRepliesOfOneOrTwoCharacters) {
    constexpr size_t kWhole = std::string::npos;
    // The count carries over from step to step: 7 survives each refused reply until 12 arrives.
    // "no" has an accepted length but no digits, and gives 0.
    const struct {
        std::string reply;
        size_t sent;
        int count;
    } steps[] = {{"7", kWhole, 7},   {"12", 1, 7},     {"123", kWhole, 7},
                 {"", kWhole, 7},    {"123", 2, 7},    {std::string(500, '1'), kWhole, 7},
                 {"12", kWhole, 12}, {"no", kWhole, 0}};

    LoopbackStore store;
    for (const auto& [reply, sent, count] : steps) {
        StartPackQuery(5'000'000'000);
        EXPECT_NE(store.TakeRequest().find("name=\"time\"\r\n\r\n5000000000\r\n"),
                  std::string::npos);
        store.Reply(reply, sent);
        ASSERT_TRUE(store.AwaitHangUp());
        StopPackQuery();
        EXPECT_EQ(GetNewPackCount(), count) << reply << ", " << sent << " bytes sent";
    }
}

TEST(PackQueryTest, StoppingDoesNotWaitForASilentServer) {
    LoopbackStore store;
    StartPackQuery(0);
    ASSERT_FALSE(store.TakeRequest().empty());
    // The future waits for StopPackQuery when it is destroyed, which happens before the store
    // goes.
    const auto stopping = std::async(std::launch::async, StopPackQuery);
    EXPECT_TRUE(store.AwaitHangUp());
}

}  // namespace
}  // namespace voxtrel::test
