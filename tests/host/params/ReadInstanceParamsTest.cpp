/*
 * Sets parameters in the test host, reads them all with ReadInstanceParams and checks the
 * converted values. Read runs inside a command and fills settings_, which each fixture keeps for
 * its whole test; parameters set earlier stay set too. The tests cover units, rounding, points,
 * rotation, time and deformers. One fixture withholds host suites to reach the fixed-point path.
 */
#include "host/params/ReadInstanceParams.h"

#include <gtest/gtest.h>

#include "support/host/TestEffect.h"

namespace voxtrel {
namespace {

using G = GroupParam;
using standalone::Interpolation;
using standalone::Track;

class ReadInstanceParamsTest : public test::HostedTest {
protected:
    using HostedTest::HostedTest;

    // Returns a reference to the shared settings_, so a later call changes what an earlier result
    // shows.
    const InstanceValues& Read() {
        InCommand([&](CommandContext& context) { ReadInstanceParams(context, settings_); });
        return settings_;
    }

    InstanceValues settings_;
};

void ExpectNear(Float3 actual, Float3 expected) {
    EXPECT_LT(Length(actual - expected), 1e-4f) << actual.x << ' ' << actual.y << ' ' << actual.z;
}

TEST_F(ReadInstanceParamsTest, ConvertsEachGroupsOwnValues) {
    // Pins how each value is converted. A count of 2.5 rounds to 3, while a bias of -2.7 is cut to
    // -2. Shape choice 5 becomes 4, as the enum counts from 0, but orientation keeps its number.
    // The turbine wraps to a share of a turn: -90 degrees is 270, or 75 percent, and 450 is 90, or
    // 25 percent.
    const struct {
        G param;
        double value;
        float (*read)(const GroupSettings&);
        float expected;
    } cases[] = {
        {G::ParticleCount, 2.5, [](auto& g) -> float { return g.particleCount; }, 3},
        {G::AutomaticBias, -2.7, [](auto& g) -> float { return g.automaticBias; }, -2},
        {G::ParticleOffset, -2.7, [](auto& g) -> float { return g.particleOffset; }, -3},
        {G::ReplicatorShape, 5, [](auto& g) { return float(g.replicatorShape); }, 4},
        {G::Orientation, 2, [](auto& g) { return float(g.orientation); }, 2},
        {G::ForceOpacity, 40, [](auto& g) { return g.forceOpacity; }, 0.4f},
        {G::Scatter, 2, [](auto& g) { return g.scatter.y; }, 2},
        {G::ZScatter, 1, [](auto& g) { return g.scatter.z; }, 3},
        {G::YScatterMulti, 75, [](auto& g) { return g.multiObjectScatter.y; }, 0.5f},
        {G::ZRotationRandom, 180, [](auto& g) { return g.rotationRandom.z; }, kPi},
        {G::RigTurbine, -90, [](auto& g) { return g.rigControls[18]; }, 75},
        {G::RigTurbine, 450, [](auto& g) { return g.rigControls[18]; }, 25},
        {G::RigFlaps, -50, [](auto& g) { return g.rigControls[12]; }, 25},
        {G::RigControl0 + 10, 30, [](auto& g) { return g.rigControls[29]; }, 30},
    };
    // Values of earlier rows stay in force. Scatter 2 is therefore still set when ZScatter adds 1,
    // which makes 3.
    for (const auto& row : cases) {
        Set(IdOf(3, row.param), row.value);
        EXPECT_NEAR(row.read(Read().groups[3]), row.expected, 1e-4) << int(row.param);
    }
    Set(IdOf(3, 7, AuxParam::Scale), 2);
    EXPECT_EQ(Read().groups[3].auxChannels[7].scale, Float3(2));
    // The neighbouring group must keep its defaults, which would fail if values landed one group
    // off.
    EXPECT_EQ(settings_.groups[2].auxChannels[7].scale, Float3(1));
    EXPECT_EQ(settings_.groups[2].particleCount, 1);
}

TEST_F(ReadInstanceParamsTest, PointsAreSquarePixelsAtFullResolution) {
    host_.GetProject().comp.pixelAspect = {2, 1};
    // The view is reduced to a half across and a quarter down; points must come out as if it were
    // at full size.
    host_.SetView(0, {{1, 2}, {1, 4}});
    // Too large for a 16.16 fixed-point number, which ends below 32768, so this passes only if the
    // point is read as floating point. The pixel aspect of 2 then gives 80000.5.
    Set(ParamId::WorldPositionXy, {40000.25, 30});
    Set(ParamId::WorldScale, 2);
    Set(ParamId::ZRotationWorld, 90);

    ExpectNear(Read().groups[0].position, {200, 50, 0});
    EXPECT_EQ(settings_.worldMatrix.GetTranslation(), Float3(80000.5f, 30, 0));
    // A quarter turn clockwise on the screen takes right to down.
    ExpectNear(settings_.worldMatrix.TransformDirection({1, 0, 0}), {0, 2, 0});
}

// A host that lacks the two suites for floating-point points and angles, so the reader has to use
// the fixed-point values in the parameters themselves.
class WithoutFloatSuitesTest : public ReadInstanceParamsTest {
protected:
    WithoutFloatSuitesTest()
        : ReadInstanceParamsTest({.withheldSuites = {"PF PointParamSuite", "PF AngleParamSuite"}}) {
    }
};

TEST_F(WithoutFloatSuitesTest, FallsBackOnFixedPointValues) {
    // Both numbers are whole multiples of 1/4, which fixed point holds exactly.
    Set(IdOf(0, G::PositionXy), {12.5, -3.25});
    Set(IdOf(0, G::NoiseEvolutionMulti), 90);
    ExpectNear(Read().groups[0].position, {12.5, -3.25, 0});
    EXPECT_NEAR(settings_.groups[0].multiObjectNoiseEvolution, kPi / 2, 1e-6);
}

TEST_F(ReadInstanceParamsTest, ReadsTheAnimationEngine) {
    // A duration of 0 must not divide by zero: it acts like 0.001, which gives a time scale of
    // 1000. The offset of 0.4995 is half of the 0.999 that is left.
    Set(ParamId::ScaleDuration, 0);
    Set(ParamId::ShapeOrderOffset, 7.9);
    Set(ParamId::Yaw, 90);
    EXPECT_NEAR(Read().scaleTimeScale, 1000, 0.1);
    EXPECT_NEAR(settings_.scaleOffset, 0.4995, 1e-6);
    EXPECT_EQ(settings_.positionTimeScale, 1);
    EXPECT_EQ(settings_.dualOrder.shapeOrderOffset, 7);
    ExpectNear(settings_.dualOrder.direction, {0, 0, 1});

    // Uniform order has no use for the offset, so it reads as 0 although the parameter still says
    // 7.9. The primary order keeps its own mode.
    Set(ParamId::DualAnimationType, "Uniform");
    EXPECT_EQ(Read().dualOrder.mode, AnimationMode::Uniform);
    EXPECT_EQ(settings_.dualOrder.shapeOrderOffset, 0);
    EXPECT_EQ(settings_.primaryOrder.mode, AnimationMode::Directional);
}

TEST_F(ReadInstanceParamsTest, RotationOrderPicksTheProduct) {
    // Three different angles make the six products differ, so a wrong order cannot pass by chance.
    Set(IdOf(0, G::XRotationMulti), 10);
    Set(IdOf(0, G::YRotationMulti), 20);
    Set(IdOf(0, G::ZRotationMulti), 30);
    const auto about = [](Float3 degrees) {
        // The angles are negated, because the effect turns the other way than FromEuler does.
        return Quaternion::FromEuler(degrees * -kDegreesToRadians);
    };
    const Quaternion x = about({10, 0, 0}), y = about({0, 20, 0}), z = about({0, 0, 30});
    const Quaternion products[] = {z * y * x, y * z * x, z * x * y,
                                   x * z * y, y * x * z, x * y * z};
    // The popup counts from 1, in the order of the products. Only x, y and z are compared; for a
    // unit quaternion they fix w up to its sign.
    for (int order = 1; const Quaternion& expected : products) {
        Set(IdOf(0, G::MultiRotationOrder), order++);
        const Quaternion actual = Read().groups[0].multiObjectRotation;
        ExpectNear({actual.x, actual.y, actual.z}, {expected.x, expected.y, expected.z});
    }
}

TEST_F(ReadInstanceParamsTest, BakedTimeSumsTheAnimatedSpeed) {
    // The speed is 100 %, 200 % and 300 % on frames 0, 1 and 2.
    host_.SetParam(host_.FirstInstance(), IdOf(0, G::PlaybackSpeed),
                   Track::Animated({{0, 100}, {2, 300}}));
    // A step of 1000 is one frame. Time 2000 sums frames 0 and 1, so 1 + 2 = 3, and 2250 adds a
    // quarter of frame 2, 0.25 * 3. Before frame 0 the first speed holds, which gives -1.25. The
    // sign of the step does not matter, and a step of 0 gives 0.
    const struct {
        int time, step;
        float frames;
    } cases[] = {{0, 1000, 0},     {2000, 1000, 3}, {2250, 1000, 3.75f},
                 {2000, -1000, 3}, {2000, 0, 0},    {-1250, 1000, -1.25f}};
    for (const auto& row : cases) {
        InCommand([&](CommandContext& context) {
            context.in.currentTime = row.time;
            context.in.localTimeStep = row.step;
            ReadInstanceParams(context, settings_);
            // Speeds of other frames are needed for the sum, but the caller's current time has to
            // be the same afterwards.
            EXPECT_EQ(context.in.currentTime, row.time);
        });
        EXPECT_NEAR(settings_.groups[0].bakedTime, row.frames, 1e-5) << row.time << ' ' << row.step;
    }
}

TEST_F(ReadInstanceParamsTest, DeformersAreReadOnlyWhileOneIsOn) {
    // Refers into settings_, so it shows the outcome of each later Read.
    const DeformParams& deform = settings_.groups[0].deform;
    Set(IdOf(0, G::BendAxis), "Z");
    Set(IdOf(0, G::BendDirection), 90);
    Set(IdOf(0, G::BendOffsetY), 2);
    Set(IdOf(0, G::FractalMethod), "3D Distortion");
    Set(IdOf(0, G::BendEnable), true);
    Read();
    EXPECT_TRUE(deform.deformEnabled);
    EXPECT_FLOAT_EQ(deform.fractalDistort, 0.25f);
    ExpectNear(deform.bendOrientation.TransformPoint({1, 0, 0}), {0, 1, 0});

    Set(IdOf(0, G::BendEnable), false);
    Read();
    EXPECT_FALSE(deform.deformEnabled);
    // With the last deformer off, the matrix is back at its default although the direction
    // parameter still says 90. The axis stays Z.
    EXPECT_EQ(deform.bendOrientation, Matrix4());
    EXPECT_EQ(deform.bendAxis, BendAxis::Z);
}

}  // namespace
}  // namespace voxtrel
