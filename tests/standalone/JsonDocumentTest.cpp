/*
 * Checks how ParseJson turns text into a Json value, and where it says a fault lies. Texts are
 * built in small and large sizes, because a reader may handle long objects and lists differently
 * from short ones. The last test goes through ParseProject, to see that a fault is also named by
 * its path in the project.
 */
#include "standalone/project/JsonDocument.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "standalone/project/Project.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::standalone {
namespace {

// Ends in a comma, so the caller must add at least one more member.
std::string Members(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += fmt::format("\"k{}\": {}, ", i, i);
    return text;
}

TEST(JsonDocument, AMemberWrittenTwiceKeepsItsPlaceAndTakesItsLastValue) {
    // In a small object and in one large enough to be indexed.
    for (const int count : {4, 40, 40000}) {
        const Json json = ParseJson("{" + Members(count) + R"("k2": "again", "last": [1, 2]})");
        // The repeated k2 adds no member and "last" adds one: a count of 4 gives k0, k1, k2, k3
        // and last, which is 5.
        ASSERT_EQ(json.size(), size_t(count) + 1) << count;
        auto member = json.begin();
        EXPECT_EQ((member++).key(), "k0");
        EXPECT_EQ((member++).key(), "k1");
        EXPECT_EQ(member.key(), "k2");
        EXPECT_EQ(*member, "again");
        EXPECT_EQ(json.back(), Json::array({1, 2}));
        EXPECT_EQ(json.at(fmt::format("k{}", count - 1)), count - 1);
    }
}

TEST(JsonDocument, LongListsAreReadWhole) {
    std::string text = "[";
    for (int i = 0; i < 10000; ++i)
        text += fmt::format("{}[{}, {{\"a\": [{}]}}]", i ? "," : "", i, i);
    const Json json = ParseJson(text + "]");
    ASSERT_EQ(json.size(), 10000u);
    // Both ends, and the items on either side of 4096 and 8192.
    for (const int i : {0, 4095, 4096, 8191, 8192, 9999}) {
        EXPECT_EQ(json[i][0], i);
        EXPECT_EQ(json[i][1]["a"][0], i);
    }
}

TEST(JsonDocument, NestingIsHeldToWhatCanBeCopied) {
    const auto nested = [](int depth) {
        return std::string(depth, '[') + "1" + std::string(depth, ']');
    };
    // Equal lengths mean that no level was lost and no space added. One level more is refused at
    // the bracket that opens it, the 65th character.
    EXPECT_EQ(ParseJson(nested(64)).dump().size(), nested(64).size());
    EXPECT_THAT([&] { ParseJson(nested(65)); },
                ::testing::ThrowsMessage<HostError>(::testing::HasSubstr("(line 1, column 65)")));
    EXPECT_THAT([&] { ParseJson("[1e400]"); },
                ::testing::ThrowsMessage<HostError>(::testing::HasSubstr("(line 1, column 2)")));
    EXPECT_THAT([&] { ParseJson("[1, }"); },
                ::testing::ThrowsMessage<HostError>(::testing::HasSubstr("line 1, column 5")));
}

TEST(JsonDocument, AKeyAtFaultAfterManyIsNamedWhereItIs) {
    // It is found where it is, as the reader comes to it.
    for (const int count : {1, 5000}) {
        std::string keys;
        for (int i = 0; i < count; ++i) keys += fmt::format("[{}, {}], ", i, i);
        const std::string project =
            R"({"layers": [{"type": "solid", "effects": [{"params": {"117": {"keys": [)" + keys +
            R"([5], [6, 7]]}}}]}]})";
        // The bad key follows count good ones, so its index is count itself: keys[1], then
        // keys[5000].
        EXPECT_THAT([&] { ParseProject(project); },
                    ::testing::ThrowsMessage<HostError>(::testing::HasSubstr(
                        fmt::format("params.117.keys[{}]: expected a frame and a value", count))));
    }
}

}  // namespace
}  // namespace voxtrel::standalone
