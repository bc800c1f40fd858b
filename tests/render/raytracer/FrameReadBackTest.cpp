#include "render/raytracer/readback/FrameReadBack.h"

#include <gtest/gtest.h>

namespace voxtrel {
namespace {

/// Stands where a frame shared with OpenGL would.
class PlainImage : public FrameSource {
public:
    explicit PlainImage(std::vector<float> texels) : texels_(std::move(texels)) {}

    // Makes a new image from the texels at every call; image_ keeps owning the handle that is
    // returned.
    cl_mem Acquire(const OpenCLDevice& device, size_t width, size_t height) override {
        const cl_image_format format{CL_RGBA, CL_FLOAT};
        image_.reset(clCreateImage2D(device.context.get(), CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR,
                                     &format, width, height, 0, texels_.data(), nullptr));
        return image_.get();
    }
    bool Release(const OpenCLDevice&) override { return releases; }

    bool releases = true;

private:
    std::vector<float> texels_;
    CLMemory image_;
};

class FrameReadBackTest : public ::testing::Test {
protected:
    template <class Channel>
    std::array<Channel, 4> ReadPixel(PlainImage& image) {
        std::array<Channel, 4> pixel{};
        EXPECT_TRUE(
            readBack_.Read(image, {1, 1, 0, 0, sizeof(Channel), pixel.data(), 1, 1, sizeof pixel}));
        return pixel;
    }

    // The order matters: readBack_ is built from the two members above it.
    OpenCLDeviceList devices_;
    OpenCLProgramStore programs_;
    FrameReadBack readBack_{devices_.Devices().front(), programs_};
};

TEST_F(FrameReadBackTest, ConvertsToEachDepth) {
    PlainImage image({1, 2, -1, 0.5f});
    // Values are clamped to 0 to 1 and cut, not rounded: 0.5 * 255 = 127.5 becomes 127.
    EXPECT_EQ(ReadPixel<uint8_t>(image), (std::array<uint8_t, 4>{255, 255, 0, 127}));
    EXPECT_EQ(ReadPixel<float>(image), (std::array<float, 4>{1, 2, -1, 0.5f}));
    // Full scale is 32767 here, so 0.5 gives 16383.5, cut to 16383.
    EXPECT_EQ(ReadPixel<uint16_t>(image), (std::array<uint16_t, 4>{32767, 32767, 0, 16383}));
}

TEST_F(FrameReadBackTest, CopiesTheRectangleWithTheDestinationsStride) {
    std::vector<float> texels;  // Three by two, each pixel holding its number.
    for (float pixel = 1; pixel <= 6; ++pixel) texels.insert(texels.end(), 4, pixel);
    PlainImage image(texels);

    const struct {
        int x, y;
        uint64_t width, height, stride;
        std::vector<float> expected;
    } cases[] = {
        {0, 0, 3, 2, 3, {1, 2, 3, 4, 5, 6}},
        {0, 0, 3, 2, 4, {1, 2, 3, 0, 4, 5, 6, 0}},
        {1, 0, 2, 2, 3, {2, 3, 0, 5, 6, 0}},  // As many bytes as the frame has.
        {2, 1, 1, 1, 1, {6}},
    };
    for (const auto& c : cases) {
        std::vector<std::array<float, 4>> pixels(c.expected.size());
        // The stride is in bytes, 16 to a pixel of four floats. The pixels start at zero, so a 0
        // in the expected row ends shows that the padding was not written.
        ASSERT_TRUE(readBack_.Read(
            image, {3, 2, c.x, c.y, 4, pixels.data(), c.width, c.height, c.stride * 16}));
        std::vector<float> numbers;
        for (const auto& pixel : pixels) numbers.push_back(pixel[3]);
        EXPECT_EQ(numbers, c.expected);
    }
}

TEST_F(FrameReadBackTest, OneFailureTurnsItOff) {
    PlainImage image({1, 1, 1, 1});
    float pixel[4];
    const RayTracerReadBack request{1, 1, 0, 0, 4, pixel, 1, 1, sizeof pixel};
    image.releases = false;
    EXPECT_FALSE(readBack_.Read(image, request));
    // The source would succeed now, so this refusal comes from the reader itself.
    image.releases = true;
    EXPECT_FALSE(readBack_.Read(image, request));
}

}  // namespace
}  // namespace voxtrel
