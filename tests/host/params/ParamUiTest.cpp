/*
 * Changes parameters as a user would and checks what the effect then shows, hides or sets.
 * ChangeParam reaches the two handlers that the fixture installs, which adjust dependent values
 * and visibility; the tests read the outcome back from the host. Facts that do not come from
 * parameters, such as graphics support and rig data, are kept in facts_. The last test calls
 * ResetParamRange directly instead.
 */
#include <gtest/gtest.h>

#include "foundation/scene/Scene.h"
#include "host/params/ParamChanges.h"
#include "standalone/project/ProjectFile.h"
#include "support/host/TestEffect.h"

namespace voxtrel {
namespace {

using hostapi::Command;
using standalone::Numbers;
using standalone::Value;

class ParamUiTest : public test::HostedTest {
protected:
    ParamUiTest() {
        effect_.handlers[Command::UserChangedParam] = UserChangedParam;
        // Captures the fixture, not a copy of the facts, so a test can alter facts_ and see the
        // effect at the next change.
        effect_.handlers[Command::UpdateParamsUI] = [&](CommandContext& context) {
            UpdateParamsUI(context, facts_);
        };
    }

    void Change(int id, Value value) { host_.ChangeParam(host_.FirstInstance(), id, value); }
    bool IsHidden(int id) { return host_.IsHidden(host_.FirstInstance(), id); }

    ParamUiFacts facts_;
};

TEST_F(ParamUiTest, ChoicesShowAndHideTheirOptions) {
    // Each step builds on those before it.
    const struct {
        int id;
        Value value;
        std::vector<int> shown, hidden;
    } steps[] = {
        {1950, "Unified", {1950}, {1000, 1450}},
        {1950, "Draft", {1000, 1450, 1270, 1266, 5122, 5118}, {1272, 1324, 5124, 5128, 1104, 250}},
        {1267, "Ray-Traced", {1272, 1324}, {1270, 1266, 1263}},
        {5121, "Ray-Traced", {5124, 5128, 5123}, {5122, 5118}},
        {1102, "On", {1104}, {}},
        {55, "Radial", {71}, {57, 1908, 65, 75, 1909}},
        {64, "Shape Order", {1909}, {65, 75}},
        {1454, "Z Depth no AA", {1500}, {1550}},
        {1454, "World Position", {1550}, {1500}},
        {1463, "Point Cloud", {1464}, {1460}},
        {1158, "Continuous Blur", {1155}, {1153, 1154, 1156}},
        {1158, "Multi Pass (Slower)", {1153, 1154, 1155}, {1156}},
        {2907, "Set Rows", {2917}, {2905, 2906, 2907}},
        {2904, "Ring", {2905, 2911}, {2906, 2907, 2910, 105}},
        {2904, "Layer", {2906, 2907, 2914}, {2910, 2919}},
        {2904, "Layer Grid", {2919, 2920}, {2917, 2921}},
        {702, true, {725, 720}, {325, 10477}},
        {10603, "Distortion", {10477}, {10077}},
    };
    // A step lists just the options that matter to it, so an id missing from both lists is not
    // checked.
    for (const auto& step : steps) {
        Change(step.id, step.value);
        for (const int id : step.shown) EXPECT_FALSE(IsHidden(id)) << step.id << " shows " << id;
        for (const int id : step.hidden) EXPECT_TRUE(IsHidden(id)) << step.id << " hides " << id;
    }

    // Without multisample textures, SSAO loses two of its options but keeps 1281. The new fact is
    // seen only because a change follows it.
    facts_.multisampleTextures = false;
    Change(1267, "SSAO");
    EXPECT_TRUE(IsHidden(1266) && IsHidden(1279) && !IsHidden(1281));
}

TEST_F(ParamUiTest, RigControlsShowForTheGroupsOfRiggedModels) {
    host_.Open(standalone::ParseProject(R"({"layers": [{"type": "solid", "effects": [{"scene":
        {"models": [{"groups": [2], "children": [{"primitive": "box", "name": "Jet"}]},
                    {"primitive": "box"}]}}]}]})"));
    // Stands in for the rig data: the model Jet has a row of channels, any other model has none.
    // The row is static because the returned span only points to it.
    facts_.rigChannelMap = [](const SceneModel& model) -> std::optional<std::span<const int32_t>> {
        static constexpr int32_t kRow[] = {-1, 0};
        if (model.name != "Jet") return std::nullopt;
        return kRow;
    };
    // Any change would do here; it makes the handlers look at the new scene and facts.
    Change(1950, 1);
    // Jet inherits group 2 from its parent, and the ids of that group start at 500. Entry -1 hides
    // control 652, entry 0 shows 653, and 654 lies past the end of the row. Group 1 has only the
    // box, so its controls stay hidden.
    EXPECT_TRUE(!IsHidden(650) && IsHidden(652) && !IsHidden(653) && IsHidden(654));
    EXPECT_TRUE(IsHidden(250) && IsHidden(253));
}

TEST_F(ParamUiTest, QualityPresetSetsScreenSpaceOcclusionOnly) {
    const auto quality = [&] { return Numbers{Get(1281)[0], Get(1266)[0], Get(1308)[0]}; };
    Change(1331, "High");
    EXPECT_EQ(quality(), (Numbers{3, 5, 0.5}));
    // With ray-traced occlusion chosen, the preset Fast must leave the three values as High has
    // set them.
    Change(1331, "Select");
    Change(1267, "Ray-Traced");
    Change(1331, "Fast");
    EXPECT_EQ(quality(), (Numbers{3, 5, 0.5}));
}

TEST_F(ParamUiTest, ResetsEveryKindBetweenTwoPlacesInTheList) {
    // Covers numbers, a colour, a text, an angle, a checkbox, popups and a point, since each kind
    // is reset in its own way.
    Set(1533, 3);
    Set(7005, "#102030");
    Set(20, "Voxtrel");
    Set(1530, 45);
    Set(5102, true);
    Set(1467, "Depth Sorted");
    Set(1454, "Normals");
    Set(1553, {1, 2});
    // Refers to the host's live list of stored values, from which a reset parameter disappears, so
    // the sizes below follow each reset.
    const auto& changed = host_.GetProject().layers[0].effects[0].params;

    InCommand([&](CommandContext& context) {
        ResetParamRange(context, ParamId::RenderSettingsTopic, ParamId::RenderOrder, facts_);
    });
    // The range goes by place in the list, not by id: six of the eight are reset, and 1454 is one
    // of the two left.
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_EQ(Get(1454)[0], 4);

    InCommand([&](CommandContext& context) {
        ResetParamRange(context, ParamId::OutputTopic, ParamId::MixerSss, facts_);
    });
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(Get(1553), (Numbers{100, 50}));
}

}  // namespace
}  // namespace voxtrel
