#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/files/Folders.h"
#include "foundation/images/DefaultEnvironments.h"
#include "host/EffectMain.h"
#include "standalone/host/Host.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::test {

/// The whole effect in the strict host. Anything that it leaks or misuses fails the test.
class EffectTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    /// As the program does, so that the default environment is there to be drawn.
    EffectTest() { EXPECT_TRUE(InstallDefaultEnvironments(GetProductUserFolder())); }

    ~EffectTest() override {
        host_.Shutdown();
        EXPECT_EQ(host_.TakeFaults(), std::vector<std::string>());
    }

    /// An instance that draws an evenly glowing ball of 16 pixels in group 1. `params` each end in
    /// a comma; `look` gives the material its colour.
    static std::string Ball(const std::string& params = {},
                            const std::string& look = R"("color": "#ff0000")") {
        return R"({"params": {)" + params + R"("185": 0.64}, "scene": {
            "materials": {"M": {"shader": "standard", )" +
               look + R"(, "specular": 0,
                "illumination": {"intensity": 1, "use_diffuse_color": true}}},
            "models": [{"primitive": "sphere", "diameter": 1, "material": "M"}]}})";
    }

    /// `layers` each end in a comma.
    void Open(const std::string& effects, const std::string& layers = {}) {
        host_.Open(standalone::ParseProject(R"({"composition": {"size": [96, 64]}, "layers": [)" +
                                            layers + R"({"type": "solid", "effects": [)" + effects +
                                            "]}]}"));
    }

    void Set(standalone::ParamKey param, standalone::Value value) {
        host_.SetParam(host_.FirstInstance(), param, std::move(value));
    }

    FloatImage Render(const standalone::RenderOptions& options = {}) {
        standalone::Frame frame = host_.RenderFrame(options);
        EXPECT_EQ(frame.error, hostapi::Error::None);
        EXPECT_EQ(frame.message, "");
        EXPECT_EQ(frame.leftOut, std::vector<std::string>());
        return frame.image.IsEmpty() ? FloatImage(kWidth, kHeight) : std::move(frame.image);
    }

    static float Alpha(const FloatImage& image, int x, int y = kHeight / 2) {
        return image.Pixel(x, y)[3];
    }

    /// In pixels.
    static double Coverage(const FloatImage& image) {
        double sum = 0;
        for (size_t i = 3; i < image.pixels.size(); i += 4) sum += image.pixels[i];
        return sum;
    }

    standalone::Host host_{EffectMain};
};

}  // namespace voxtrel::test
