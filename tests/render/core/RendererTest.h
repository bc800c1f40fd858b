#pragma once

#include <functional>
#include <string_view>

#include "render/core/Renderer.h"
#include "render/fixture/GLTest.h"

namespace voxtrel::test {

inline constexpr Rgba kWhite = {1, 1, 1, 1};
inline constexpr Rgba kBlack = {0, 0, 0, 1};
inline constexpr Rgba kClear = {0, 0, 0, 0};

constexpr Rgba Grey(float value, float alpha = 1) {
    return {value, value, value, alpha};
}

/// A renderer without a ray tracer, set up for a square frame at gamma 1. In place of a scene, the
/// tests paint known pictures into its targets.
class RendererTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    static constexpr int kMiddle = kSize / 2;

    RendererTest();

    /// Looks down -z from the origin, with a field of view of 90 degrees.
    static Matrix4 Projection();
    /// The point in eye space at `depth` behind a pixel's centre.
    static Float3 EyePosition(int x, int y, float depth);

    static Picture Filled(Rgba color) { return {kSize, kSize, color}; }
    static Picture Generate(const std::function<Rgba(int x, int y)>& colorAt);

    /// Stretches the pictures over the first two draw buffers of what is bound.
    void Paint(const Picture& first, const Picture& second = Filled(kClear)) const;

    /// A property pass with object 1 facing the camera; a depth of 0 is the background.
    void PaintDepths(const std::function<float(int x, int y)>& depthAt);

    void Begin();
    void Store(const Picture& image, ImageLayer layer = ImageLayer::Base);
    /// Ends the frame into a float buffer.
    Picture End(bool alphaFirst = false);
    /// Stores `image` as the frame's only sample, and ends the frame.
    Picture Finish(const Picture& image);

    /// Leaves a picture in the build folder for people to look at.
    static void Save(std::string_view name, const Picture& picture);

    Renderer renderer;
    FrameParameters& frame = renderer.frame;
    GLProgram paintProgram;
    GLErrorWatch errors;
};

}  // namespace voxtrel::test
