#include "standalone/project/JsonTape.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <string>

#include "standalone/project/JsonDocument.h"
#include "standalone/project/JsonNode.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {
namespace {

using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr int64_t kEdge = int64_t(1) << 60;  // where integers stop fitting in one word

/// Numbers either side of what one word holds, and texts either side of a length byte and of a
/// block of their own.
std::string EveryKindOfValue() {
    std::string text = R"({"null": null, "yes": true, "no": false, "numbers": [0, -1, )";
    for (const int64_t number :
         {kEdge - 1, kEdge, -kEdge, -kEdge - 1, std::numeric_limits<int64_t>::min()}) {
        text += fmt::format("{}, ", number);
    }
    text += fmt::format("{}, ", std::numeric_limits<uint64_t>::max());
    text += "0.5, 0.1, -0.0, 1e300, 5e-324, 2.5e-7, 123456789.125], ";
    text += R"("texts": ["", "a\"b\\c\n\u00e9\u4e2d\ud83d\ude00")";
    for (const size_t length : {127, 128, 16383, 16384, 9000, 70000}) {
        text += fmt::format(", \"{}\"", std::string(length, char('a' + length % 26)));
    }
    text += R"(], "nested": [[], {}, [[1, [2]], {"a": {"b": []}}]], "last": [2])";
    return text + "}";
}

TEST(JsonTape, PrintsAsTheJsonLibraryDoes) {
    for (const std::string& text :
         {EveryKindOfValue(), std::string("7"), std::string("\"alone\""), std::string("[]")}) {
        EXPECT_EQ(JsonTape(text).Dump(JsonTape::kRoot), ParseJson(text).dump()) << text;
    }
}

TEST(JsonTape, ReadsEachValueAsWritten) {
    const std::string text = EveryKindOfValue();
    const JsonTape tape(text);
    const Json json = ParseJson(text);
    const auto numbers = *tape.Find(JsonTape::kRoot, "numbers");
    size_t i = 0;
    for (auto at = JsonTape::First(numbers); at < tape.End(numbers); at = tape.Next(at), ++i) {
        ASSERT_EQ(tape.KindOf(at), JsonTape::Kind::Number);
        EXPECT_EQ(tape.Number(at), json["numbers"][i].get<double>()) << i;
    }
    EXPECT_EQ(i, json["numbers"].size());

    const auto texts = *tape.Find(JsonTape::kRoot, "texts");
    i = 0;
    for (auto at = JsonTape::First(texts); at < tape.End(texts); at = tape.Next(at), ++i) {
        EXPECT_EQ(tape.Text(at), json["texts"][i].get<std::string>()) << i;
    }
    EXPECT_EQ(tape.Boolean(*tape.Find(JsonTape::kRoot, "yes")), true);
    EXPECT_EQ(tape.KindOf(*tape.Find(JsonTape::kRoot, "null")), JsonTape::Kind::Null);
}

TEST(JsonTape, ManyTextsAcrossBlocksReadBack) {
    std::string text = "[";
    for (int i = 0; i < 50000; ++i)
        text += fmt::format("{}\"{}{}\"", i ? "," : "", i, std::string(i % 300, 'x'));
    const JsonTape tape(text + "]");
    int i = 0;
    for (auto at = JsonTape::First(JsonTape::kRoot); at < tape.End(JsonTape::kRoot);
         at = tape.Next(at), ++i) {
        ASSERT_EQ(tape.Text(at), fmt::format("{}{}", i, std::string(i % 300, 'x')));
    }
    EXPECT_EQ(i, 50000);
}

std::string Members(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += fmt::format("\"k{}\": {}, ", i, i);
    return text;
}

TEST(JsonTape, ANameWrittenTwiceInOneObjectIsRefusedWhereItIs) {
    const struct {
        std::string text;
        const char* fault;
    } kCases[] = {
        {R"({"layers": [{}, {"type": "solid", "size": [1, 2],
  "size": [3, 4]}]})",
         "layers[1].size is given twice (line 2, column 3)"},
        // In an object large enough to be indexed, and inside one.
        {"{" + Members(40) + R"("k7": 0})", "k7 is given twice (line 1, column 422)"},
        {"{" + Members(40000) + R"("in": [{"a\"b": 1, "a\"b": 2}]})", "in[0].a\"b is given twice"},
        {R"([[], [{"a": {"b": 1}, "a": 2}]])", "[1][0].a is given twice (line 1, column 23)"},
    };
    for (const auto& [text, fault] : kCases) {
        EXPECT_THAT([&] { JsonTape{text}; }, ThrowsMessage<HostError>(HasSubstr(fault)))
            << text.substr(0, 80);
    }
    // A name may be used again in another object, within one that is indexed or beside it.
    const std::string apart = "{" + Members(20) + R"("in": {"k1": {"k1": 1}, "in": 2}, "out": 3})";
    const JsonTape tape(apart);
    EXPECT_EQ(tape.Dump(JsonTape::kRoot), ParseJson(apart).dump());
    EXPECT_EQ(tape.Number(*tape.Find(JsonTape::kRoot, "k19")), 19);
}

TEST(JsonTape, NestingIsHeldToWhatCanBePrinted) {
    const auto nested = [](int depth) {
        return std::string(depth, '[') + "1" + std::string(depth, ']');
    };
    EXPECT_EQ(JsonTape(nested(64)).Dump(JsonTape::kRoot), nested(64));
    EXPECT_THAT([&] { JsonTape(nested(65)); },
                ThrowsMessage<HostError>(
                    StrEq("lists and objects are nested more than 64 deep (line 1, column 65)")));
    EXPECT_THAT([&] { JsonTape("{\"a\":\n  " + std::string(70, '[')); },
                ThrowsMessage<HostError>(HasSubstr("(line 2, column 66)")));
    // A number that no double holds is a fault of the text, and told where it is, as others are.
    EXPECT_THAT([&] { JsonTape("[0,\n -1e309]"); },
                ThrowsMessage<HostError>(
                    StrEq("-1e309 is too large a number: the largest is about 1.8e308 (line 2, "
                          "column 2)")));
    EXPECT_THAT([&] { JsonTape("[1, }"); },
                ThrowsMessage<HostError>(HasSubstr("line 1, column 5")));
    EXPECT_THAT([&] { JsonTape("{} x"); }, ThrowsMessage<HostError>(HasSubstr("column 4")));
}

/// What is left falls by 8 MB at each weigh, from 64 MB: below the reserve at the second, once the
/// tape has reached 16 MB.
int weighs = 0;
uint64_t MemoryLeftFalling() {
    return (uint64_t(72) - 8 * ++weighs) << 20;
}
uint64_t PlentyLeft() {
    return uint64_t(1) << 40;
}

std::string Zeros(int count) {
    std::string text(2 * count + 1, ',');
    for (int i = 0; i < count; ++i) text[2 * i + 1] = '0';
    text.front() = '[';
    text.back() = ']';
    return text;
}

TEST(JsonTape, ReadingEndsInALineBeforeMemoryRunsOut) {
    // Four million zeros take 8 MB of text and 32 MB of tape.
    const std::string text = Zeros(4'000'000);
    EXPECT_EQ(JsonTape(text, PlentyLeft).End(JsonTape::kRoot), 4'000'001u);
    weighs = 0;
    EXPECT_THAT(
        [&] { JsonTape(text, MemoryLeftFalling); },
        ThrowsMessage<HostError>(StrEq("there is not enough memory left to read its 8 MB")));
    EXPECT_EQ(weighs, 2);

    // What a reader builds from a long list grows with it as well.
    weighs = 0;
    const JsonTape list(Zeros(10'000), MemoryLeftFalling);
    size_t read = 0;
    EXPECT_THAT([&] { JsonNode(list).ForEachItem([&](const JsonNode&) { ++read; }); },
                ThrowsMessage<HostError>(HasSubstr("not enough memory left")));
    EXPECT_EQ(read, 2 * JsonNode::kWeighItems - 1);
}

}  // namespace
}  // namespace voxtrel::standalone
