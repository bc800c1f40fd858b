/*
 * Drives the effect's button rows and null-making controls through a standalone host, and checks
 * what each leaves behind. A test opens a project with one or two balls in it, then either sends
 * raw draw, click, drag and cursor events to a control or presses it at a horizontal offset that
 * picks the button. Results are read back from the host: the drawing and event flags of a reply,
 * or the parameters, layers, expressions and undo groups of the project. That state builds up
 * within a test, so later checks count on the earlier presses and their order.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "foundation/images/PngFile.h"
#include "host/params/ParamIds.h"
#include "host/road/EffectTest.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using namespace hostapi;
using standalone::DrawCall;
using standalone::Drawing;
using standalone::InstanceId;
using standalone::Layer;
using standalone::LayerKind;
using standalone::Numbers;
using standalone::ParamKey;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Offsets into a row of three buttons that start 80 apart and are 73 pixels wide, so they cover 0
// to 72, 80 to 152 and 160 to 232. Each offset here lies 10 into its button.
constexpr int32_t kCopy = 10, kPaste = 90, kReset = 170;
constexpr int32_t kCreate = 10, kDelete = 90, kUnlink = 170;
// Falls in the gap from 73 to 79, between the first button and the second.
constexpr int32_t kBetweenButtons = 75;

/// The grey of a face's border, of its fill, and the most that its caption reaches.
constexpr uint8_t kBorderGrey = 92, kFillGrey = 24, kCaptionGrey = 190;

// Shortcuts to the state that the tests read back after a press. They look it up in the host on
// each call, so a call made after a press sees what that press did.
class ControlsTest : public test::EffectTest {
protected:
    InstanceId Instance() const { return host_.FirstInstance(); }

    // The names of the undo groups so far, oldest first. The list is not emptied between presses,
    // so a test compares it with all that it has done up to then.
    const std::vector<std::string>& UndoGroups() const { return host_.Ui().undoGroups; }

    // The pointers lead into the project's own layers, so the tests ask again after a press that
    // may add or delete one, rather than keep them.
    std::vector<const Layer*> Nulls() {
        std::vector<const Layer*> nulls;
        for (const Layer& layer : host_.GetProject().layers) {
            if (layer.kind == LayerKind::Null) nulls.push_back(&layer);
        }
        return nulls;
    }

    // Keyed by parameter id, and taken from the first effect of the first instance's layer. The
    // layer must exist, as the lookup is dereferenced unchecked.
    const std::map<int32_t, standalone::Expression>& Expressions() {
        return host_.GetProject().FindLayer(Instance().layer)->effects[0].expressions;
    }
};

TEST_F(ControlsTest, DrawsItsFacesAndOutlinesTheHeldButton) {
    Open(Ball());
    const ParamId copyPaste = IdOf(1, GroupParam::CopyPasteGroup);
    const auto draw = [&] { return host_.SendEvent(Instance(), copyPaste, {EventType::Draw}); };

    const standalone::EventReply idle = draw();
    EXPECT_EQ(idle.event.outFlags, kEventHandled);
    const Drawing& faces = idle.drawing;
    // One image for each button. A held button adds a fourth call, which is how the checks below
    // tell held from idle.
    ASSERT_EQ(faces.calls.size(), 3u);
    for (int button = 0; button < 3; ++button) {
        EXPECT_EQ(faces.calls[button].kind, DrawCall::Kind::Image);
        EXPECT_EQ(faces.calls[button].rect.left, faces.frame.left + 80 * button);
    }
    const auto grey = [&](int x, int y) { return faces.picture.Pixel(x, y)[0]; };
    const int left = faces.frame.left, top = faces.frame.top;
    EXPECT_EQ(grey(left, top), kBorderGrey);
    // The far corner of the first face, which shows that it is 73 by 24 pixels with the border
    // inside that size.
    EXPECT_EQ(grey(left + 72, top + 23), kBorderGrey);
    EXPECT_EQ(grey(left + 2, top + 2), kFillGrey);
    // Looks for the caption along one row through the middle of the first face. Border and fill
    // are 92 and 24 at most, so a pixel above 150 can only come from the lettering.
    uint8_t brightest = 0;
    for (int x = left + 1; x < left + 72; ++x) brightest = std::max(brightest, grey(x, top + 12));
    EXPECT_GT(brightest, 150);
    EXPECT_LE(brightest, kCaptionGrey);
    EXPECT_TRUE(SavePng(test::PicturePath("copy-paste-control.png"), faces.picture));

    // A click holds the button until the gesture's last drag.
    const standalone::EventReply click =
        host_.SendEvent(Instance(), copyPaste, {.offset = {85, 5}});
    // Offset 85 is 5 into the second button, so the outline checked below has to start at 80 and
    // not at 0.
    EXPECT_TRUE(click.event.sendDrag);
    EXPECT_EQ(click.event.outFlags, kEventHandled | kEventUpdateNow);
    const std::vector<DrawCall> held = draw().drawing.calls;
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(held[3].kind, DrawCall::Kind::StrokedRect);
    // The half pixel puts the outline on the centres of the border's pixels: from 80.5 it runs 72
    // to 152.5, which is the middle of pixel 152, the last of that face.
    EXPECT_FLOAT_EQ(held[3].rect.left, faces.frame.left + 80.5f);
    EXPECT_FLOAT_EQ(held[3].rect.width, 72);
    EXPECT_FLOAT_EQ(held[3].rect.height, 23);
    EXPECT_FLOAT_EQ(held[3].color.red, 0.6784f);
    EXPECT_EQ(held[3].antiAlias, AntiAliasPolicy::None);

    const auto drag = [&](bool last) {
        return host_.SendEvent(Instance(), copyPaste,
                               {.type = EventType::Drag, .offset = {300, 5}, .lastTime = last});
    };
    // Offset 300 is beyond the last button, which ends at 232. The button stays held all the same,
    // and no redraw is asked for as nothing has changed.
    EXPECT_EQ(drag(false).event.outFlags, kEventHandled);
    EXPECT_EQ(draw().drawing.calls.size(), 4u);
    drag(true);
    EXPECT_EQ(draw().drawing.calls.size(), 3u);
    // Pasting with an empty clipboard does nothing, not even an undo group.
    EXPECT_THAT(UndoGroups(), IsEmpty());
}

TEST_F(ControlsTest, AcceptsClicksOnButtonsAndShowsWhereTheyAre) {
    Open(Ball());
    const ParamId kCopyPaste = IdOf(0, GroupParam::CopyPasteGroup);
    // What a click and a cursor event at one offset should give. The offset counts from the start
    // of the area named, so 10 in the title is no button, though 10 in the control would be the
    // first one.
    const struct {
        ParamKey control;
        int32_t offset;
        EffectArea area;
        bool held;
        Cursor cursor;
    } cases[] = {
        {ParamId::ExportObj, 100, EffectArea::Control, true, Cursor::PointingFinger},
        {kCopyPaste, kBetweenButtons, EffectArea::Control, false, Cursor::Arrow},
        {kCopyPaste, 155, EffectArea::Control, false, Cursor::Arrow},
        {kCopyPaste, 229, EffectArea::Control, true, Cursor::PointingFinger},
        {kCopyPaste, 10, EffectArea::Title, false, Cursor::Arrow},
        {ParamId::ResetRenderSettings, 100, EffectArea::Control, true, Cursor::PointingFinger},
        {IdOf(0, GroupParam::DeformReset), 100, EffectArea::Control, true, Cursor::Arrow},
        {ParamId::SceneInterface, 101, EffectArea::Control, true, Cursor::PointingFinger},
        {ParamId::SceneInterface, 300, EffectArea::Title, true, Cursor::Arrow},
    };
    for (const auto& [control, offset, area, held, cursor] : cases) {
        SCOPED_TRACE(testing::Message() << control.id << " at " << offset);
        const auto send = [&](EventType type) {
            return host_.SendEvent(Instance(), control, {type, {offset, 5}, area}).event;
        };
        const EventExtra click = send(EventType::Click);
        EXPECT_EQ(click.sendDrag, held);
        // Masked, since a click that holds a button also sets other flags. Clicks in the gaps
        // count as handled too.
        EXPECT_EQ(click.outFlags & kEventHandled, kEventHandled);
        EXPECT_EQ(send(EventType::AdjustCursor).cursor, cursor);
    }
}

TEST_F(ControlsTest, CopiesPastesAndResetsAGroup) {
    Open(Ball() + "," + Ball());
    const InstanceId first = host_.Instances()[0], second = host_.Instances()[1];
    const auto group = [](int g, GroupParam param) { return IdOf(g, param); };
    const ParamId count = group(0, GroupParam::ParticleCount);
    const ParamId position = group(0, GroupParam::PositionXy);
    const ParamId rotation = group(0, GroupParam::YRotation);
    // Every value set here differs from its default, so the checks can tell a paste or a reset
    // from a group that was left alone.
    host_.SetParam(first, count, 7);
    host_.SetParam(first, position, {12, 34});
    host_.SetParam(first, rotation, 45);
    host_.SetParam(first, group(0, GroupParam::ReplicatorShape), "Sphere");

    host_.Press(first, group(0, GroupParam::CopyPasteGroup), kCopy);
    EXPECT_THAT(UndoGroups(), IsEmpty());
    // The same layout in another group, and in another instance.
    for (const InstanceId target : {first, second}) {
        // Both targets are pasted from the one copy above, so pasting must leave the clipboard as
        // it is, and the clipboard must reach across instances.
        host_.Press(target, group(3, GroupParam::CopyPasteGroup), kPaste);
        EXPECT_EQ(host_.ParamValue(target, group(3, GroupParam::ParticleCount))[0], 7);
        EXPECT_EQ(host_.ParamValue(target, group(3, GroupParam::PositionXy)),
                  host_.ParamValue(first, position));
        EXPECT_EQ(host_.ParamValue(target, group(3, GroupParam::YRotation))[0], 45);
        // The choice is set by its label but read back as a number, which is 4 for Sphere and 1
        // after a reset.
        EXPECT_EQ(host_.ParamValue(target, group(3, GroupParam::ReplicatorShape))[0], 4);
    }
    // Pasting into group 3 of the second instance leaves its group 0 at the default.
    EXPECT_EQ(host_.ParamValue(second, count)[0], 1);

    host_.Press(first, group(0, GroupParam::CopyPasteGroup), kReset);
    EXPECT_EQ(host_.ParamValue(first, count)[0], 1);
    EXPECT_EQ(host_.ParamValue(first, rotation)[0], 0);
    EXPECT_EQ(host_.ParamValue(first, position), (Numbers{48, 32}));
    EXPECT_EQ(host_.ParamValue(first, group(0, GroupParam::ReplicatorShape))[0], 1);
    EXPECT_EQ(host_.ParamValue(first, group(3, GroupParam::ParticleCount))[0], 7);
    EXPECT_THAT(UndoGroups(), ElementsAre("Paste Params", "Paste Params", "Reset Params"));
}

TEST_F(ControlsTest, AGroupNullDrivesItsGroupThroughExpressions) {
    Open(Ball(R"("602": [20, 16], "603": -5,)"));
    const ParamId create = IdOf(1, GroupParam::CreateGroupNull);
    host_.Press(Instance(), create, kCreate);

    ASSERT_EQ(Nulls().size(), 1u);
    const Layer& null = *Nulls()[0];
    // Groups count from 0 in the code and from 1 in names, so index 1 is Group 2. The number in
    // brackets is the null's own layer id.
    const std::string name = "Group 2 Null (" + std::to_string(null.id) + ")";
    EXPECT_EQ(null.name, name);
    EXPECT_TRUE(null.is3d);
    EXPECT_EQ(null.properties.at(LayerStream::Position).At(0), (Numbers{20, 16, -5}));
    EXPECT_THAT(UndoGroups(), ElementsAre("Create Group Null"));

    const std::string findNull = "nullLayer = thisComp.layer(\"" + name + "\");\n";
    const std::map<int32_t, standalone::Expression>& expressions = Expressions();
    // Exactly eight, and the loop finds each of the eight linked parameters, so no other parameter
    // has been given an expression.
    EXPECT_EQ(expressions.size(), 8u);
    for (const GroupParam linked :
         {GroupParam::PositionXy, GroupParam::PositionZ, GroupParam::XRotation,
          GroupParam::YRotation, GroupParam::ZRotation, GroupParam::XSize, GroupParam::YSize,
          GroupParam::ZSize}) {
        const auto expression = expressions.find(static_cast<int32_t>(IdOf(1, linked)));
        ASSERT_NE(expression, expressions.end()) << static_cast<int>(linked);
        EXPECT_TRUE(expression->second.text.starts_with(findNull));
        EXPECT_TRUE(expression->second.enabled);
    }
    // Subtracting the null's starting place keeps the group where it was: with the null at x 20
    // the expression gives 20 + 20 - 20 = 20, and moving the null to 25 gives 25.
    EXPECT_EQ(expressions.at(602).text, findNull +
                                            "pos = nullLayer.toWorld([0,0,0]);\n"
                                            "value + [pos[0] - 20.000000, pos[1] - 16.000000];");
    // The space between the minus signs matters, as two together would be read as a decrement.
    EXPECT_EQ(expressions.at(603).text,
              findNull + "pos = nullLayer.toWorld([0,0,0]);\nvalue + pos[2] - -5.000000;");

    // Unlinking clears the expressions but keeps the null, which takes a delete of its own.
    host_.Press(Instance(), create, kUnlink);
    EXPECT_EQ(Nulls().size(), 1u);
    for (const auto& [id, expression] : Expressions()) {
        EXPECT_EQ(expression.text, "") << id;
        EXPECT_FALSE(expression.enabled) << id;
    }
    host_.Press(Instance(), create, kDelete);
    EXPECT_THAT(Nulls(), IsEmpty());
    // Unlink and delete each record an undo group, and both use this name.
    EXPECT_THAT(UndoGroups(), Contains("Delete Group Null").Times(2));
}

TEST_F(ControlsTest, TheWorldTransformNullStartsAtTheAnchorAndScalesAlongZ) {
    Open(Ball(R"("1702": [10, 6], "1703": 4, "1710": [2, 3], "1711": 1,)"));
    // The points come in downsampled pixels, and the null goes where they are at full size.
    host_.SetView(0, {{1, 2}, {1, 2}});
    host_.Press(Instance(), ParamId::CreateWorldTransformNull, kCreate);
    ASSERT_EQ(Nulls().size(), 1u);
    // Position plus anchor at full size: 10 + 2, 6 + 3 and 4 + 1. Left in downsampled pixels, x
    // would come out as 5 + 1 = 6.
    EXPECT_EQ(Nulls()[0]->properties.at(LayerStream::Position).At(0), (Numbers{12, 9, 5}));
    // For a null that is not scaled this length is 1, so creating it leaves the world scale as it
    // was. Taking the length makes the null's rotation irrelevant.
    EXPECT_TRUE(Expressions()
                    .at(static_cast<int32_t>(ParamId::WorldScale))
                    .text.ends_with("value * length(nullLayer.fromWorldVec([0, 0, 1]));"));
}

TEST_F(ControlsTest, APickPlacesANullOnTheSurfaceUnderThePoint) {
    Open(Ball(R"("6206": true,)"));
    Set(ParamId::Select2DPosition, {kWidth / 2.0, kHeight / 2.0});
    const standalone::EventReply hit = host_.Press(Instance(), ParamId::Create3DNull);
    EXPECT_EQ(hit.Message(), "");
    ASSERT_EQ(Nulls().size(), 1u);
    const Layer& null = *Nulls()[0];
    EXPECT_EQ(null.name, "Voxtrel Position 1");
    EXPECT_TRUE(null.is3d);
    EXPECT_THAT(UndoGroups(), ElementsAre("Create Null Pick"));

    // The front of a ball of radius 8 about the layer's centre, facing the camera.
    const Numbers position = null.properties.at(LayerStream::Position).At(0);
    EXPECT_NEAR(position[0], kWidth / 2.0, 0.5);
    EXPECT_NEAR(position[1], kHeight / 2.0, 0.5);
    EXPECT_NEAR(position[2], -8, 0.5);
    // A quarter turn about x lays the null's y axis along the view direction, which is the surface
    // normal at the front of the ball.
    EXPECT_EQ(null.properties.at(LayerStream::RotationX).At(0)[0], 90);

    // Near the picture's corner and off the ball, so the pick reports a message and adds no layer.
    Set(ParamId::Select2DPosition, {2.0, 2.0});
    EXPECT_EQ(host_.Press(Instance(), ParamId::Create3DNull).Message(), "Surface not selected.");
    EXPECT_EQ(Nulls().size(), 1u);
    // Still on the ball, 4 from its centre with a radius of 8. The null becomes number 2, so the
    // failed pick before it has used up no number.
    Set(ParamId::Select2DPosition, {kWidth / 2.0 + 4, kHeight / 2.0});
    host_.Press(Instance(), ParamId::Create3DNull);
    EXPECT_EQ(Nulls().size(), 2u);
    EXPECT_NE(host_.GetProject().FindLayer("Voxtrel Position 2"), nullptr);

    // At half resolution the point and the picture are both downsampled; the surface is the same.
    host_.SetView(0, {{1, 2}, {1, 2}});
    // Goes back to the centre after the pick 4 to the right, so that the third null can be
    // compared with the first.
    Set(ParamId::Select2DPosition, {kWidth / 2.0, kHeight / 2.0});
    host_.Press(Instance(), ParamId::Create3DNull);
    const Layer* third = host_.GetProject().FindLayer("Voxtrel Position 3");
    ASSERT_NE(third, nullptr);
    const Numbers again = third->properties.at(LayerStream::Position).At(0);
    // The tolerance is twice that of the first pick, as a pixel at half resolution spans two at
    // full size.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(again[axis], position[axis], 1.0) << axis;
}

}  // namespace
}  // namespace voxtrel
