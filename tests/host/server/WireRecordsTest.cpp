/*
 * Pins the byte layout of the encoded records by their sizes and by chosen offsets, then sends one
 * outline header through Encode and Decode.
 */
#include "host/server/WireRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace voxtrel {
namespace {

// The outline commands' payloads have fixed lengths that the other end counts on.
TEST(WireRecordsTest, OutlineRecordsHaveTheirWireLengths) {
    const std::vector<uint8_t> outline = Encode(OutlineHeader{3, 2, 0.5f, false});
    ASSERT_EQ(outline.size(), 24u);
    EXPECT_EQ(outline[0], 3);
    EXPECT_EQ(outline[8], 2);
    EXPECT_EQ(outline[20], 0);
    // The flag is the single byte at 20, so three zero bytes must follow it to fill the record to
    // 24.
    EXPECT_EQ((std::vector<uint8_t>(outline.end() - 3, outline.end())),
              (std::vector<uint8_t>{0, 0, 0}));

    EXPECT_EQ(Encode(ContourHeader{3, 1, 0}).size(), 24u);
    EXPECT_EQ(Encode(CompFormat{}).size(), 12u);
}

TEST(WireRecordsTest, OutlineHeaderReadsBackAndIgnoresItsReservedBytes) {
    std::vector<uint8_t> bytes = Encode(OutlineHeader{14, 7, 2.0f, true});
    bytes.back() = 0xFF;
    const auto header = Decode<OutlineHeader>(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->slot, 14);
    EXPECT_EQ(header->contourCount, 7);
    EXPECT_EQ(header->scale, 2.0f);
    EXPECT_TRUE(header->ignoreHandles);

    // At 23 bytes the header is one short, and Decode must give nothing rather than a partial
    // header.
    bytes.pop_back();
    EXPECT_FALSE(Decode<OutlineHeader>(bytes));
}

}  // namespace
}  // namespace voxtrel
