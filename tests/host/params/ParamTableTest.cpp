/*
 * Declares the parameters to the test host and checks the resulting list against fixed ids, places
 * and names. HostIndexOf has to agree with the order in which the host received them. The other
 * tests walk the declared list for nesting, ranges and labels.
 */
#include "host/params/ParamTable.h"

#include <gtest/gtest.h>

#include "support/host/TestEffect.h"

namespace voxtrel {
namespace {

using ParamTableTest = test::HostedTest;

TEST_F(ParamTableTest, IdsIndexesAndNamesAreThoseThatProjectsRelyOn) {
    // An index of 0 means that no number is pinned: the place is then only compared with the one
    // the host found. Entries with IndexOf + 1 pin the neighbour instead, so id 1853 must come
    // right after 1863.
    const struct {
        int id, index;
        const char* name;
    } cases[] = {
        {3, 1, "Scene Interface"},
        {4, 2, "Scene Settings"},
        {100, 3, "Group 1"},
        {129, 4, "1. Enable"},
        {500, 412, "Group 2"},
        {2919, 826, "3. Grid X"},
        {1950, 2427, "Render Mode"},
        {20254, 0, "3. CH6. Position X"},
        {22452, 0, "Channel 10"},
        {22465, 0, "5. CH10. UV Offset V"},
        {671, 0, "Rig Control 0"},
        {681, 0, "Rig Control 10"},
        {1752, 0, "Group 1"},
        {1756, 0, "Group 5"},
        {1800, 0, "Custom Text and Masks"},
        {1816, 0, "Path Layer 15"},
        {1853, host_.IndexOf(1863) + 1, "Layer 2"},
        {1872, host_.IndexOf(1861) + 1, "Sampling Layer 10"},
    };
    // Places run up to 2427, and place 0, which belongs to none of the parameters looked up here,
    // counts as well.
    EXPECT_EQ(host_.Declared().paramCount, 2428);
    for (const auto& [id, index, name] : cases) {
        EXPECT_EQ(HostIndexOf(ParamId{id}), index ? index : host_.IndexOf(id)) << id;
        EXPECT_STREQ(host_.Params()[host_.IndexOf(id)].name, name);
    }
    // An unknown id gives 0 and not an error, so callers have to treat 0 as not found.
    for (const int unknown : {1911, 22468, -1}) EXPECT_EQ(HostIndexOf(ParamId{unknown}), 0);
}

TEST_F(ParamTableTest, NumberedBoxesRepeatTheirNumberedNames) {
    for (const int id : {1752, 1753, 1754, 1755, 1756}) {
        const hostapi::ParamDef& box = host_.Params()[host_.IndexOf(id)];
        EXPECT_STREQ(box.As<hostapi::CheckboxParam>()->label, box.name) << id;
    }
}

TEST_F(ParamTableTest, TopicsBalanceAndDefaultsAreValid) {
    int depth = 0;
    for (const hostapi::ParamDef& param : host_.Params()) {
        SCOPED_TRACE(param.id);
        // A topic start adds one and an end takes one away. The depth may not fall below zero on
        // the way and must be back at zero after the last parameter.
        depth += !!param.As<hostapi::TopicStartParam>() - !!param.As<hostapi::TopicEndParam>();
        ASSERT_GE(depth, 0);
        if (const auto* slider = param.As<hostapi::FloatSliderParam>()) {
            EXPECT_TRUE(slider->validMin <= slider->defaultValue &&
                        slider->defaultValue <= slider->validMax);
            // The slider's own range must lie within the valid one and must not be empty.
            EXPECT_TRUE(slider->validMin <= slider->sliderMin &&
                        slider->sliderMin < slider->sliderMax &&
                        slider->sliderMax <= slider->validMax);
        }
        if (const auto* popup = param.As<hostapi::PopupParam>()) {
            // Popup choices count from 1, so 0 is no valid default.
            EXPECT_TRUE(1 <= popup->defaultValue && popup->defaultValue <= popup->choiceCount);
        }
    }
    EXPECT_EQ(depth, 0);
    // Pins a small negative minimum, which a table of whole numbers would turn into 0.
    const auto& taper = host_.Params()[HostIndexOf(IdOf(0, GroupParam::TaperAmount))];
    EXPECT_FLOAT_EQ(taper.As<hostapi::FloatSliderParam>()->sliderMin, -0.05f);
}

}  // namespace
}  // namespace voxtrel
