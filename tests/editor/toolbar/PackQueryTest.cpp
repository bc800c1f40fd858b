#include "editor/toolbar/PackQuery.h"

#include <future>

#include "LoopbackStore.h"

namespace voxtrel::test {
namespace {

TEST(PackQueryTest, ReadsOnlyRepliesOfOneOrTwoCharacters) {
    const struct {
        std::string reply;
        int count;
    } steps[] = {{"7", 7}, {"123", 7}, {"", 7}, {std::string(500, '1'), 7}, {"12", 12}, {"no", 0}};

    LoopbackStore store;
    for (const auto& [reply, count] : steps) {
        StartPackQuery(5'000'000'000);
        EXPECT_NE(store.TakeRequest().find("name=\"time\"\r\n\r\n5000000000\r\n"),
                  std::string::npos);
        store.Reply(reply);
        ASSERT_TRUE(store.AwaitHangUp());
        StopPackQuery();
        EXPECT_EQ(GetNewPackCount(), count) << reply;
    }
}

TEST(PackQueryTest, StoppingDoesNotWaitForASilentServer) {
    LoopbackStore store;
    StartPackQuery(0);
    ASSERT_FALSE(store.TakeRequest().empty());
    const auto stopping = std::async(std::launch::async, StopPackQuery);
    EXPECT_TRUE(store.AwaitHangUp());
}

}  // namespace
}  // namespace voxtrel::test
