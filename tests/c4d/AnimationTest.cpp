#include <gtest/gtest.h>

#include "c4d/DocumentReader.h"
#include "c4d/FileBuilder.h"
#include "c4d/animation/CTrack.h"
#include "c4d/scene/BaseDocument.h"

namespace c4d::test {
namespace {

RationalTime At(double seconds) {
    return RationalTime::FromSeconds(seconds);
}

CKey& AddKey(CCurve& curve, double seconds, double value, int32_t mode = CKey::kSpline) {
    CKey& key = *curve.AddKey(At(seconds));
    key.SetValue(value);
    key.SetInterpolation(mode);
    key.SetBit(CKey::kAutoTangents, true);
    return key;
}

TEST(Curves, ResolveAutomaticTangentsAndTheClamp) {
    CCurve curve;
    CKey& last = AddKey(curve, 2, 4);
    AddKey(curve, 0, 0);
    AddKey(curve, 1, 2).SetBit(CKey::kClampOvershoot, true);
    EXPECT_EQ(curve.KeyTangents(1), (Handles<double>{-0.5, 0.5, -0.25, 0.25}));
    EXPECT_EQ(curve.KeyTangents(0), (Handles<double>{0, 0, -0.25, 0.25}));
    last.SetValue(1);
    EXPECT_EQ(curve.KeyTangents(1), (Handles<double>{0, 0, -0.25, 0.25}));
}

TEST(Curves, InterpolateByTheKeyThatStartsTheSegment) {
    for (const auto& [mode, value] :
         {std::pair{CKey::kLinear, 2.5}, {CKey::kStep, 0.0}, {CKey::kSpline, 1.5625}}) {
        CCurve curve;
        AddKey(curve, 0, 0, mode);
        AddKey(curve, 2, 10);
        EXPECT_NEAR(curve.GetValueAt(0.5), value, 1e-4) << mode;
        EXPECT_EQ(curve.GetValueAt(-1), 0);
        EXPECT_EQ(curve.GetValueAt(3), 10);
    }
}

TEST(Curves, KeepTheirShapeWhenAKeyIsInserted) {
    CCurve curve, original;
    for (const auto& [time, value] : {std::pair{0, 0}, {1, 3}, {4, 5}, {5, -2}}) {
        AddKey(curve, time, value);
    }
    ASSERT_TRUE(curve.CopyAndRelink(original, 0, nullptr));
    ASSERT_TRUE(curve.InsertKeyKeepShape(At(2)));
    for (double x = 0; x < 5; x += 0.125) {
        EXPECT_NEAR(curve.GetValueAt(x), original.GetValueAt(x), 5e-3) << x;
    }
}

TEST(Curves, StayOrderedWhileKeysAreEdited) {
    CCurve curve;
    CKey& moved = AddKey(curve, 0, 7);
    AddKey(curve, 1, 8);
    AddKey(curve, 2, 9);
    EXPECT_FALSE(curve.AddKey(At(10001)));
    EXPECT_EQ(curve.AddKey(At(1))->Value(), 0) << "resets the key that is there";
    EXPECT_FALSE(curve.FindKey(At(3), nullptr, CCurve::Find::AtOrAfter));

    moved.SetParameterById(CKey::kTimeId, TaggedValue::FromTime(At(2)));
    EXPECT_EQ(curve.KeyAt(0), &moved) << "is blocked by another key";
    EXPECT_EQ(curve.MoveKey(At(2), 0), 0);
    EXPECT_EQ(curve.KeyCount(), 2);
    EXPECT_EQ(curve.KeyAt(1), &moved);

    moved.SetParameterById(CKey::kValueLeftId, TaggedValue::FromFloat(2));
    EXPECT_EQ(moved.Tangents().valueRight, -2);
}

TEST(Tracks, FoldTimeOutsideTheirKeys) {
    CTrack track;
    track.SetPreBehaviour(CTrack::kRepeat);
    track.SetPostBehaviour(CTrack::kOscillate);
    track.GetDataContainer().SetAll(
        {{CTrack::kRepetitionsBefore, 1}, {CTrack::kRepetitionsAfter, 3}});
    for (const auto& [time, mapped] : {std::pair{2.5, 1.5}, {4.5, 0.5}, {-0.5, 1.5}, {1, 1}}) {
        EXPECT_DOUBLE_EQ(track.MapOutsideTime(time, 0, 2).value().seconds, mapped);
    }
    EXPECT_FALSE(track.MapOutsideTime(9, 0, 2));
    EXPECT_FALSE(track.MapOutsideTime(-3, 0, 2));
}

TEST(Tracks, FollowTheirTimeTrack) {
    CTrack track, clock;
    clock.InitForParameter(DescriptionId::FromLevel(CTrack::kTimeParameter));
    AddKey(*clock.CurveAt(1, false), 0, 1, CKey::kLinear);
    AddKey(*clock.CurveAt(1, false), 4, 0);
    AddKey(*track.CurveAt(1, false), 0, 0, CKey::kLinear);
    AddKey(*track.CurveAt(1, false), 2, 100);
    track.SetTimeTrack(&clock);
    EXPECT_EQ(track.GetValue(nullptr, At(1)), 75);
}

TEST(Tracks, IndexOnlyTheKeysInsideTheTimeWindow) {
    FileBuilder f;
    const auto keys = [&] { f.Key(-10'000'000, 1).Key(0, 2).Key(10'001'000, 3); };
    f.Document([&] { f.List(110417, [&] { f.Track(903, 1001, [&] { f.List(110419, keys); }); }); });
    BaseDocument document;
    ASSERT_TRUE(ReadDocument(f.Bytes(), document));

    const auto copy = document.Clone(0, nullptr);
    CTrack& track = *copy->FirstTrack();
    EXPECT_EQ(track.DescriptionIdRef().LevelAt(1).id, 1001);
    EXPECT_EQ(track.FirstCurve().KeyCount(), 2);
    EXPECT_FALSE(track.CurveAt(2, false)) << "came without keys";
}

TEST(Tracks, ASecondKeyListReplacesTheFirst) {
    FileBuilder f;
    const auto curve = [&] {
        f.List(110419, [&] { f.Key(0, 1).Key(1000, 2); });
        f.List(110419, [&] { f.Key(500, 7); });
        f.Chunk(110419, 0);
    };
    f.Document([&] { f.List(110417, [&] { f.Track(903, 1001, curve); }); });
    BaseDocument document;
    ASSERT_TRUE(ReadDocument(f.Bytes(), document));
    const CCurve& keys = document.FirstTrack()->FirstCurve();
    ASSERT_EQ(keys.KeyCount(), 1);
    EXPECT_EQ(keys.KeyAt(0)->Value(), 7);
}

}  // namespace
}  // namespace c4d::test
