// A text layer's picture is made from the glyphs that reach into it, and must not differ by a
// pixel from one made of every glyph.

#include "standalone/layers/TextOutlines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "standalone/layers/OutlineFill.h"

namespace voxtrel::standalone {
namespace {

using hostapi::Size;
using hostapi::Vector2;

std::vector<float> Fill(const std::vector<Outline>& glyphs, double scale, Size layer) {
    const Size picture{int32_t(std::ceil(layer.width * scale)),
                       int32_t(std::ceil(layer.height * scale))};
    return FillOutlines(glyphs, FillRule::NonZero, {scale, scale}, picture);
}

/// Fills the glyphs within the layer, and all of them, at `scale`; fails where they differ.
void ExpectSamePicture(std::string_view text, const TextStyle& style, Vector2 centre, Size layer,
                       double scale) {
    const PixelBox picture{
        {0, 0}, {std::ceil(layer.width * scale) / scale, std::ceil(layer.height * scale) / scale}};
    const auto within = TextOutlinesWithin(text, style, centre, picture, UINT64_MAX);
    const auto whole = TextOutlines(text, style, centre, UINT64_MAX);
    EXPECT_EQ(Fill(within, scale, layer), Fill(whole, scale, layer));
    EXPECT_LE(within.size(), whole.size());
}

TEST(TextOutlines, WithinTheLayerFillAsEveryGlyphDoes) {
    struct Case {
        const char* name;
        std::string text;
        TextStyle style;
        Size layer;
    };
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "To AV Wy fj gq VA Ta\n";
    const Case cases[] = {
        {"short", "Hello", {.size = 40}, {120, 60}},
        {"kerned italic, cut at every side",
         "AVAWTo fly\nVAT jg\nWAVE",
         {.size = 50, .italic = true},
         {160, 90}},
        {"lines above and below", lines, {.size = 30}, {200, 70}},
        {"bold italic serif", "Office Affix\nTo VA", {"DejaVu Serif", 90, true, true}, {150, 100}},
        {"long", std::string(20'000, 'W'), {.size = 60}, {320, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 centre{c.layer.width / 2.0, c.layer.height / 2.0};
        for (const double scale : {1.0, 0.37, 2.5})
            ExpectSamePicture(c.text, c.style, centre, c.layer, scale);
    }
}

TEST(TextOutlines, NarrowLayersCutAcrossSlantedGlyphs) {
    // A sliver of a layer swept across an italic text meets each glyph's slanted overhang, which
    // reaches past its advance, and the kerned pairs that pull glyphs together.
    const TextStyle italic{.size = 48, .italic = true};
    constexpr Size kSliver{5, 60};
    for (double x = -180; x < 180; x += 3.5) {
        SCOPED_TRACE(x);
        ExpectSamePicture("fff AVAV\nTojfy", italic, {x, 30}, kSliver, 1.0);
    }
}

TEST(TextOutlines, WithinTheLayerAreSetAndWeighedAloneHoweverLongTheText) {
    const TextStyle style{.size = 160};
    const std::string text(1'000'000, 'W');
    const PixelBox layer{{0, 0}, {320, 180}};
    // Two W show, of two or three contours each: a budget of a few hundred points holds them,
    // though every glyph would take millions.
    constexpr uint64_t kBudget = 400 * kBytesPerOutlinePoint;
    const auto within = TextOutlinesWithin(text, style, {160, 90}, layer, kBudget);
    EXPECT_GE(within.size(), 2u);
    EXPECT_LE(within.size(), 8u);
    EXPECT_THROW(TextOutlines(text, style, {160, 90}, kBudget), HostError);
    EXPECT_THROW(CheckTextOutlines(text, style, kBudget), HostError);
    EXPECT_NO_THROW(CheckTextOutlines(text, style, UINT64_MAX));
    // Off the layer, nothing is set.
    EXPECT_TRUE(TextOutlinesWithin(text, style, {160, 1000}, layer, kBudget).empty());
}

}  // namespace
}  // namespace voxtrel::standalone
