/*
 * Checks the conversions between the renderer's RGBA floats and the buffers of a host.
 * CopyFrameToOutput rounds, clamps and crops a frame into a host's buffer, and ConvertToRgbaFloat
 * turns a host's alpha-first layer into RGBA floats. Expected values are worked out by hand.
 */
#include "render/core/HostPixels.h"

#include <gmock/gmock.h>

#include <cmath>

namespace voxtrel {
namespace {

using ::testing::ElementsAre;

TEST(HostPixels, WholeNumberChannelsRoundAndSaturate) {
    // In 16 bits, 1 is stored as 32768. Halves round to the even number: 0.5 gives 0 and 1.5 gives
    // 2, and in bytes 0.5 * 255 = 127.5 gives 128. NaN becomes 0.
    const float frame[] = {-0.5f, NAN, INFINITY, 7, 0.5f / 32768, 1.5f / 32768, 0.5f, 1};
    uint16_t deep[8];
    const OutputBufferDesc deepBuffer{2, 1, 2, sizeof deep, deep};
    CopyFrameToOutput(frame, 2, 1, {.buffer = &deepBuffer});
    EXPECT_THAT(deep, ElementsAre(0, 0, 32768, 32768, 0, 2, 16384, 32768));

    uint8_t bytes[8];
    const OutputBufferDesc byteBuffer{2, 1, 1, sizeof bytes, bytes};
    CopyFrameToOutput(frame, 2, 1, {.buffer = &byteBuffer});
    EXPECT_THAT(bytes, ElementsAre(0, 0, 255, 255, 0, 0, 128, 255));
}

TEST(HostPixels, OnlyThePartOverTheFrameIsCopiedAndPaddingStays) {
    // A pixel of the 6 x 5 frame holds 10 * (row + 1) + column.
    std::vector<float> frame;
    for (int i = 0; i < 6 * 5; ++i)
        frame.insert(frame.end(), 4, (10 * (i / 6 + 1) + i % 6) / 255.f);

    // Above 55, the largest value in the frame, so an overwritten padding byte shows.
    constexpr int kPadding = 99;
    // The origin is the frame pixel under the buffer's first one: at (3, 2) that is 10 * 3 + 3 =
    // 33. Buffer pixels off the frame become 0, and the largest origin must not overflow when the
    // size is added.
    const struct {
        int32_t x, y;
        std::vector<int> expected;
    } kCases[] = {
        {3, 2, {33, 34, kPadding, 43, 44, kPadding}},
        {5, 4, {55, 0, kPadding, 0, 0, kPadding}},
        {-1, -1, {0, 0, kPadding, 0, 10, kPadding}},
        {INT32_MAX, INT32_MAX, {0, 0, kPadding, 0, 0, kPadding}},
    };
    for (const auto& [x, y, expected] : kCases) {
        // Rows are three pixels long but the buffer is two wide, so the third is padding.
        std::vector<uint8_t> bytes(2 * 3 * 4, kPadding);
        const OutputBufferDesc buffer{2, 2, 1, 3 * 4, bytes.data()};
        CopyFrameToOutput(frame.data(), 6, 5, {.buffer = &buffer, .originX = x, .originY = y});
        for (size_t i = 0; i < bytes.size(); ++i) {
            EXPECT_EQ(bytes[i], expected[i / 4]) << "origin " << x << ", byte " << i;
        }
    }
}

TEST(HostPixels, LayersBecomeRgbaFloats) {
    // The two 9s pad the first row to its six bytes and must be skipped.
    uint8_t bytes[] = {255, 0, 0, 255, 9, 9, 0, 255, 0, 0};
    EXPECT_THAT(ConvertToRgbaFloat({1, 2, 1, 6, bytes}), ElementsAre(0, 0, 1, 1, 1, 0, 0, 0));
    uint16_t deep[] = {32768, 16384, 8192, 0};
    EXPECT_THAT(ConvertToRgbaFloat({1, 1, 2, 8, deep}), ElementsAre(0.5f, 0.25f, 0, 1));
    float floats[] = {1, -2, 3, 4};
    EXPECT_THAT(ConvertToRgbaFloat({1, 1, 4, 16, floats}), ElementsAre(-2, 3, 4, 1));
    // Three bytes a channel is no known depth, so nothing is returned.
    EXPECT_THAT(ConvertToRgbaFloat({1, 1, 3, 12, floats}), ElementsAre());
}

}  // namespace
}  // namespace voxtrel
