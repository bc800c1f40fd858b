/*
 * Sets up a small picture in memory, runs the filter over it and keeps the result for the tests to
 * inspect. BlurScene owns the pixels, depths and radii, and its inputs refer to them. A test fills
 * these, adjusts params, calls Render and then reads output and tileCount. Render may be called
 * again on the same scene, because it makes a new host and filter each time.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "dof/DepthOfFieldFilter.h"
#include "foundation/images/PngFile.h"
#include "support/TestFiles.h"

namespace voxtrel::dof {

using Color = Argb<float>;
inline constexpr Color kBlack{1, 0, 0, 0};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 1, 0, 0};
inline constexpr Color kBlue{1, 0, 0, 1};

// Adds up the absolute differences of the four channels, so a limit bounds them together: kRed
// against kBlue gives 2.
inline float Difference(const Color& a, const Color& b) {
    const Color d = (a - b).Map([](float value) { return std::abs(value); });
    return d.alpha + d.red + d.green + d.blue;
}

template <typename Pixel>
struct OwnedArray : PixelArray<Pixel> {
    OwnedArray(int width, int height, Pixel fill = {}) : pixels(size_t(width) * height, fill) {
        // The base is constructed before the vector exists, so the view of the pixels can only be
        // set here.
        PixelArray<Pixel>::operator=(PixelArray<Pixel>::Packed(pixels.data(), width, height));
    }
    // A copied base would still point at the pixels of the original.
    OwnedArray(const OwnedArray&) = delete;

    template <typename Painter>
    void Paint(Painter paint) {
        for (int y = 0; y < this->height; ++y) {
            for (int x = 0; x < this->width; ++x) this->At(x, y) = paint(x, y);
        }
    }

    std::vector<Pixel> pixels;
};

/// Opaque black at depth 0, with all radii 0.
template <typename Channel = float>
struct BlurScene {
    // Members are initialised in the order of their declaration, so the arrays and radii must stay
    // declared before inputs, which takes their addresses, and inputs before params.
    BlurScene(int width, int height)
        : source(width, height, {Channel(kChannelMax<Channel>), 0, 0, 0}),
          output(width, height),
          depth(width, height),
          inputs{source, output, source, {}, depth, {.blurRadii = radii.data()}} {}

    DofStatus Render(int threads = 2, VuzoruVavozovuv* callbacks = nullptr) {
        VuzavovadiHost host({}, callbacks);
        host.maxThreads = threads;
        DepthOfFieldFilter<Channel> filter(host, inputs);
        const DofStatus status = filter.Render();
        tileCount = filter.GetTiles().Count();
        return status;
    }

    void Save(std::string_view name) const {
        FloatImage image(output.width, output.height);
        image.pixels.clear();
        for (const Color& c : output.pixels) {
            image.pixels.insert(image.pixels.end(), {c.red, c.green, c.blue, c.alpha});
        }
        EXPECT_TRUE(SavePng(test::PicturePath(name), image));
    }

    OwnedArray<Argb<Channel>> source, output;
    OwnedArray<float> depth;
    std::array<double, kDepthLevelCount> radii{};
    FilterInputs<Channel> inputs;
    DepthOfFieldParams& params = inputs.params;
    int tileCount = 0;
};

}  // namespace voxtrel::dof
