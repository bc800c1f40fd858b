// Settings that the renderer never uses still make a picture, or a clear status: never a crash, a
// read outside the buffers or a value that is not a number.

#include <random>

#include "dof/BlurScene.h"

namespace voxtrel::dof {
namespace {

// Fills a scene with random pixels and parameters, many of them outside their usual range. The
// seed fixes the sequence, so a failing round can be repeated; adding, removing or reordering a
// draw changes all later ones.
template <typename Channel>
class RandomSettings {
public:
    explicit RandomSettings(unsigned seed) : random_(seed) {}

    void Apply(BlurScene<Channel>& scene) {
        scene.source.Paint([&](int, int) {
            const ChannelSum color{Uniform(0, 1), Uniform(0, 1.5f), Uniform(0, 1), Uniform(0, 1)};
            return ToPixel<Channel>(color * kChannelMax<Channel>);
        });
        scene.source.premultiplied = Chance();
        scene.output.premultiplied = Chance();
        scene.depth.Paint([&](int, int) { return Uniform(-0.2f, 1.2f); });
        for (double& radius : scene.radii) radius = Uniform(0, 6);

        DepthOfFieldParams& params = scene.params;
        params.viewMode = ViewMode(Integer(0, 8));
        params.linearLight = Chance();
        params.aperture = {.roundness = Uniform(-0.5f, 2),
                           .rotation = Uniform(-7, 7),
                           .bladeCount = Integer(-2, 12),
                           .biasInset = Uniform(0, 1),
                           .bias = Uniform(-1, 1)};
        // Near and far are drawn independently, so near can lie beyond far, as with 0.9 and 0.2.
        // Gamma stays above zero.
        params.depth = {.source = DepthSource(Integer(0, 4)),
                        .near = Uniform(-0.5f, 1),
                        .far = Uniform(0, 1.5f),
                        .invert = Chance(),
                        .gamma = Uniform(0.1f, 4)};
        params.highlightAmount = Chance() ? Uniform(0, 20) : 0;
        params.selection = {.showMask = Chance(), .enabled = Chance()};
        for (HslRange* range :
             {&params.selection.hue, &params.selection.saturation, &params.selection.lightness}) {
            *range = {Uniform(-1, 2), Uniform(-1, 2), Uniform(-1, 1), Uniform(-1, 3),
                      Uniform(-1, 1)};
        }
        params.edgeX = EdgeMode(Integer(-1, 6));
        params.edgeY = EdgeMode(Integer(-1, 6));
        params.edgeColor = {Uniform(0, 1), Uniform(-1, 2), Uniform(0, 1), Uniform(0, 1)};
        // Scales stay at 0.3 or more and the stretch within 0.9 of zero, so this test says nothing
        // about zero or negative scales.
        params.scaleX = Uniform(0.3f, 3);
        params.scaleY = Uniform(0.3f, 3);
        // The pointer leads into the scene's own radii, so the scene must outlive its use. Null
        // covers the case without radii per pixel.
        params.blurRadii = Chance() ? scene.radii.data() : nullptr;
        params.blurAmount = Uniform(0, 10);
        params.focusLevel = Uniform(0, 255);
        params.stretch = Uniform(-0.9f, 0.9f);
        // The scene is reused between rounds, so without this reset an image from an earlier round
        // would stay.
        scene.inputs.apertureImage = {};
        if (Chance()) scene.inputs.apertureImage = aperture_;
    }

private:
    float Uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    // Both ends are included here, unlike in Uniform, whose upper end is left out.
    int Integer(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool Chance() { return Integer(0, 1) == 1; }

    std::mt19937 random_;
    OwnedArray<Argb<Channel>> aperture_{9, 6, {Channel(kChannelMax<Channel>), 0, 0, 0}};
};

template <typename Channel>
void RenderWithAnySettings(int seed) {
    // One scene serves all rounds, so each render starts with the output of the one before.
    BlurScene<Channel> scene(13, 9);
    RandomSettings<Channel> settings(seed);
    for (int i = 0; i < 60; ++i) {
        settings.Apply(scene);
        const DofStatus status = scene.Render(3);
        ASSERT_EQ(status, DofStatus::Ok) << i;
        for (const Argb<Channel>& pixel : scene.output.pixels) {
            const ChannelSum value = Widen(pixel);
            // One sum tests all four channels, since a NaN or an infinity in any of them makes it
            // non-finite. Only the float channel can hold such values; for the integer ones the
            // status is the real check.
            ASSERT_TRUE(std::isfinite(value.alpha + value.red + value.green + value.blue)) << i;
        }
    }
}

TEST(LensBlur, AnySettingsGiveAPicture) {
    RenderWithAnySettings<uint8_t>(1);
    RenderWithAnySettings<uint16_t>(2);
    RenderWithAnySettings<float>(3);
}

}  // namespace
}  // namespace voxtrel::dof
