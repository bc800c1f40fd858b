/*
 * Fills the settings of one instance from the host's parameters, converting units on the way:
 * percentages to fractions, popup choices to enums, points to full resolution and host angles to
 * rotations. A small reader object pairs the command context with an id base, so the same reading
 * code serves the global parameters, each group and each auxiliary channel. The global values are
 * read first, then each group with its replicator, look, baked animation, rig controls, channels
 * and deformers. Reads follow the current time in the context, which the baked animation code
 * moves for a while to sum up past frames.
 */
#include "host/params/ReadInstanceParams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/params/ParamReaders.h"
#include "hostapi/ProjectSuites.h"

namespace voxtrel {
namespace {

constexpr float kPercent = 0.01f;
// 1 / (2 pi), so an angle of pi gives half a turn.
constexpr float kTurnsPerRadian = 0.15915494f;
constexpr float kMultiScatterScale = 1.0f / 150.0f;

/// Just short of a percent, so that a duration of 0 leaves a time scale that is finite.
constexpr float kDelayPerPercent = 0.00999f;

/// Turns the host's downsampled layer pixels into square pixels at full resolution.
struct PointScale {
    // Multiplying by the inverse undoes the downsampling: at half resolution the factor is 2, and
    // a point at 100 goes back to 200.
    explicit PointScale(CommandContext& context)
        : x(static_cast<float>(context.in.downsampleX.Inverse())),
          y(static_cast<float>(context.in.downsampleY.Inverse())),
          pixelAspect(static_cast<float>(
              context.Suite<hostapi::ItemSuite>().PixelAspect(context.CompItem()).Value())) {}

    float x, y, pixelAspect;
};

/// The host turns the other way.
Quaternion HostRotation(const Float3& angles) {
    // Negates each angle but keeps the order of the axes, so with more than one angle set this is
    // not the inverse of the unnegated rotation. Values that are stored as plain angles, such as
    // the random amounts and the twist, do not pass through here and keep the host's sign.
    return Quaternion::FromEuler(-angles);
}

// The offset is set on the finished rotation matrix, so the rotation does not turn it.
Matrix4 Frame(const Quaternion& rotation, const Float3& offset) {
    Matrix4 frame = rotation.ToMatrix();
    frame.SetTranslation(offset);
    return frame;
}

/// Reads and converts the parameters of one table. `Id` is its kind of id, and `base` what makes
/// such an id a `ParamId`. The functions for three values take the first of three consecutive ids.
template <typename Id>
class Reader {
public:
    // Keeps references to the context and the scale, so both must outlive the reader. The base is
    // 0 for global ids, which are complete already.
    Reader(CommandContext& context, const PointScale& scale, int32_t base)
        : context_(context), scale_(scale), base_(base) {}

    bool Checkbox(Id id) const { return GetCheckboxParam(context_, Full(id)); }
    float Float(Id id) const { return GetFloatParam(context_, Full(id)); }
    float Percent(Id id) const { return Float(id) * kPercent; }
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. Where the sign should make no
    // difference, this is the wrong helper; see the particle offset.
    int32_t Rounded(Id id) const { return RoundHalfUp(Float(id)); }
    float Angle(Id id) const { return GetAngleParam(context_, Full(id)); }

    /// For a choice that is kept as the host counts it, from 1.
    template <typename Choice>
    Choice Popup(Id id) const {
        return Choice{GetPopupParam(context_, Full(id))};
    }

    /// For a choice that is counted from 0.
    template <typename Choice>
    Choice Index(Id id) const {
        return Choice{GetPopupParam(context_, Full(id)) - 1};
    }

    Float3 Floats(Id x) const { return Three(GetFloatParam, x); }
    Float3 Angles(Id x) const { return Three(GetAngleParam, x); }

    Float3 Rgb(Id id) const { return GetColorParam(context_, Full(id)).Xyz(); }

    // Pixel aspect stretches x alone, and z is a plain slider that needs no scaling. At half
    // resolution with an aspect of 1.5, the point (100, 50) becomes x = 100 * 2 * 1.5 = 300 and y
    // = 50 * 2 = 100.
    Float3 Position(Id xy, Id z) const {
        const Float2 point = GetPointParam(context_, Full(xy));
        return {point.x * scale_.x * scale_.pixelAspect, point.y * scale_.y, Float(z)};
    }

    CommandContext& Context() const { return context_; }

private:
    ParamId Full(Id id) const { return ParamId{base_ + static_cast<int32_t>(id)}; }

    Float3 Three(float (*read)(CommandContext&, ParamId), Id x) const {
        // Depends on the x, y and z ids being declared one after another; an id put between them
        // would shift the values silently.
        return {read(context_, Full(x)), read(context_, Full(x) + 1), read(context_, Full(x) + 2)};
    }

    CommandContext& context_;
    const PointScale& scale_;
    int32_t base_;
};

using GlobalReader = Reader<ParamId>;
using GroupReader = Reader<GroupParam>;
using P = ParamId;
using G = GroupParam;

void ReadAnimationEngine(const GlobalReader& read, InstanceValues& settings) {
    settings.animationEnabled = read.Checkbox(P::AnimationEnable);
    settings.disconnectMultiObject = read.Checkbox(P::DisconnectMultiObject);
    // The popup counts groups from 1, while the settings use an index from 0.
    settings.startGroup = read.Index<int32_t>(P::StartGroup);
    settings.finishGroup = read.Index<int32_t>(P::FinishGroup);
    settings.particleCountFrom = read.Index<ParticleCountFrom>(P::ParticleCountFrom);
    settings.deformFrom = read.Index<DeformFrom>(P::DeformFrom);
    settings.groupDirection = read.Index<GroupDirection>(P::GroupDirection);
    settings.easeType = read.Index<EaseType>(P::EaseType);
    settings.seed = read.Rounded(P::AnimationSeed);
    settings.animation = read.Percent(P::Animation);
    settings.smoothness = read.Percent(P::AnimationSmoothness);
    settings.randomness = read.Percent(P::AnimationRandomness);
}

// Turns each duration and offset into a start delay and a time scale. The table pairs the
// parameter ids with the members they fill, so one loop serves all seven properties, and another
// property needs just one more row.
void ReadTimeDelays(const GlobalReader& read, InstanceValues& settings) {
    using S = InstanceValues;
    static constexpr struct {
        ParamId duration, offset;
        float S::*offsetMember, S::*timeScaleMember;
    } kDelays[] = {
        {P::PositionDuration, P::PositionOffset, &S::positionOffset, &S::positionTimeScale},
        {P::RotationDuration, P::RotationOffset, &S::rotationOffset, &S::rotationTimeScale},
        {P::ScaleDuration, P::ScaleOffset, &S::scaleOffset, &S::scaleTimeScale},
        {P::MaterialDuration, P::MaterialOffset, &S::materialOffset, &S::materialTimeScale},
        {P::MultiPositionDuration, P::MultiPositionOffset, &S::multiObjectPositionOffset,
         &S::multiObjectPositionTimeScale},
        {P::MultiRotationDuration, P::MultiRotationOffset, &S::multiObjectRotationOffset,
         &S::multiObjectRotationTimeScale},
        {P::MultiScaleDuration, P::MultiScaleOffset, &S::multiObjectScaleOffset,
         &S::multiObjectScaleTimeScale},
    };
    for (const auto& delay : kDelays) {
        // The share of the animation in which the property does not move. A duration of 50 gives
        // 50 * 0.00999 = 0.4995; an offset of 100 percent then delays the start by all of it, and
        // the time scale is 1 / 0.5005, about 2. A duration of 100 gives no delay and a scale of
        // 1, and a duration of 0 gives a scale of about 1000.
        const float idle = (100.0f - read.Float(delay.duration)) * kDelayPerPercent;
        settings.*delay.offsetMember = read.Percent(delay.offset) * idle;
        settings.*delay.timeScaleMember = 1.0f / (1.0f - idle);
    }
}

// The ids that differ between the primary and the dual order, so that one function can read
// either.
struct OrderIds {
    ParamId yaw, pitch, centreXy, centreZ, radialDirection, shapeOrderOffset;
};

// Reads the values of every mode, whichever one is chosen. The direction has length 1: yaw and
// pitch of 0 give (1, 0, 0), and a pitch of 90 degrees gives (0, 1, 0). The shape order offset is
// cut toward zero, not rounded, so 2.7 becomes 2.
AnimationOrder ReadOrder(const GlobalReader& read, AnimationMode mode, const OrderIds& ids) {
    const float yaw = read.Angle(ids.yaw);
    const float pitch = read.Angle(ids.pitch);
    return {
        .mode = mode,
        .direction = {std::cos(yaw) * std::cos(pitch), std::sin(pitch),
                      std::sin(yaw) * std::cos(pitch)},
        .centre = read.Position(ids.centreXy, ids.centreZ),
        .radialDirection = read.Popup<RadialDirection>(ids.radialDirection),
        .shapeOrderOffset = static_cast<int32_t>(read.Float(ids.shapeOrderOffset)),
    };
}

void ReadOrders(const GlobalReader& read, InstanceValues& settings) {
    constexpr OrderIds kPrimary{P::Yaw,
                                P::Pitch,
                                P::RadialPositionXy,
                                P::RadialPositionZ,
                                P::RadialDirection,
                                P::ShapeOrderOffset};
    constexpr OrderIds kDual{P::DualYaw,
                             P::DualPitch,
                             P::DualRadialPositionXy,
                             P::DualRadialPositionZ,
                             P::DualRadialDirection,
                             P::DualShapeOrderOffset};
    settings.primaryOrder = ReadOrder(read, read.Index<AnimationMode>(P::AnimationType), kPrimary);

    // The dual popup has "Off" ahead of the same modes.
    const auto dual = read.Index<int32_t>(P::DualAnimationType);
    // "Off" is 0 here and makes the dual order a copy of the primary one, which must therefore be
    // set first. For any other choice the modes start at 1, so 2 becomes mode 1.
    settings.dualOrder =
        dual == 0 ? settings.primaryOrder : ReadOrder(read, AnimationMode{dual - 1}, kDual);
}

void ReadWorldTransform(const GlobalReader& read, InstanceValues& settings) {
    settings.worldPosition = read.Position(P::WorldPositionXy, P::WorldPositionZ);
    settings.worldAnchor = read.Position(P::WorldAnchorPointXy, P::WorldAnchorPointZ);
    settings.worldRotation = HostRotation(read.Angles(P::XRotationWorld));
    settings.worldScale = read.Float(P::WorldScale);
    // The scale is the same on all axes, so its place in the product with the rotation does not
    // matter. The position is set afterwards and is therefore neither scaled nor turned. The
    // anchor is not part of this matrix and is stored separately.
    settings.worldMatrix =
        Matrix4::Scale(Float3(settings.worldScale)) * settings.worldRotation.ToMatrix();
    settings.worldMatrix.SetTranslation(settings.worldPosition);
    for (int group = 0; group < kGroupCount; ++group) {
        // Needs the ids of these checkboxes to be consecutive, in group order.
        settings.excludeGroup[group] = read.Checkbox(P::ExcludeGroup1 + group);
    }
}

void ReadReplicator(const GroupReader& read, GroupSettings& group) {
    group.enabled = read.Checkbox(G::Enable);
    group.replicatorShape = read.Index<ReplicatorShape>(G::ReplicatorShape);
    group.particleCount = read.Rounded(G::ParticleCount);
    // Read with `Popup`, since this enum counts from 1 like the host, unlike the shape and the
    // particle order.
    group.distribution = read.Popup<Distribution>(G::Distribution);
    group.rows = read.Rounded(G::Rows);
    group.particleOrder = read.Index<ParticleOrder>(G::ParticleOrder);
    group.particleRepeat = read.Rounded(G::ParticleRepeat);
    const float offset = read.Float(G::ParticleOffset);
    // Rounds halves away from zero, so that opposite offsets stay opposite: 2.5 gives 3 and -2.5
    // gives -3. The cast cuts toward zero, which is why negative values need the half subtracted.
    group.particleOffset = static_cast<int32_t>(offset >= 0.0f ? offset + 0.5f : offset - 0.5f);
    group.objectPercentage = read.Percent(G::ObjectPercentage);
    group.gridCount = {read.Rounded(G::GridX), read.Rounded(G::GridY), read.Rounded(G::GridZ)};
    group.automaticBias = read.Rounded(G::AutomaticBias);
    group.layerCount = read.Rounded(G::Layers);
    group.layersOffset = read.Float(G::LayersOffset);
    group.layersDistribution = read.Float(G::LayersDistribution);

    group.position = read.Position(G::PositionXy, G::PositionZ);
    group.shapeScale = read.Float(G::ShapeScale);
    group.scale = read.Floats(G::XScale);
    group.shapeRotation = HostRotation(read.Angles(G::XRotation));
    group.replicatorSeed = read.Rounded(G::ReplicatorSeed);
}

void ReadReplicatorEffects(const GroupReader& read, GroupSettings& group) {
    group.surfaceOffset = read.Float(G::SurfaceOffset);
    group.surfaceOffsetRandom = read.Percent(G::SurfaceOffsetRandom);
    // A shared amount plus one for each axis: 10 overall and 5 on x scatter by 15 along x and by
    // 10 along the others. Position noise, random rotation and displacement combine in the same
    // way.
    group.scatter = Float3(read.Float(G::Scatter)) + read.Floats(G::XScatter);
    group.positionNoiseAmount =
        Float3(read.Float(G::PositionNoiseAmount)) + read.Floats(G::PositionNoiseAmountX);
    group.positionNoiseEvolution = read.Angle(G::PositionNoiseEvolution);
    group.positionNoiseScale = read.Float(G::PositionNoiseScale);
}

void ReadParticleLook(const GroupReader& read, GroupSettings& group) {
    group.particleSize = read.Float(G::ParticleSize);
    group.particleSizeRandom = read.Percent(G::ParticleSizeRandom);
    group.sizeXYZ = read.Floats(G::XSize);
    group.orientation = read.Popup<ParticleOrientation>(G::Orientation);
    group.particleRotation = HostRotation(read.Angles(G::XRotationParticle));
    group.rotationRandom = Float3(read.Angle(G::RotationRandom)) + read.Angles(G::XRotationRandom);
    group.randomizeAngle = read.Angles(G::XRotationRandomize);
    // One slider for all three axes; no amount per axis is added here.
    group.rotationNoiseAmount = Float3(read.Float(G::RotationNoiseAmount));
    group.rotationNoiseEvolution = read.Angle(G::RotationNoiseEvolution);
    group.rotationNoiseScale = read.Float(G::RotationNoiseScale);
    group.colorTint = read.Rgb(G::ColorTint);
    group.forceOpacity = read.Percent(G::ForceOpacity);
    group.particleSeed = read.Rounded(G::ParticleSeed);
}

Quaternion ReadMultiObjectRotation(const GroupReader& read) {
    // The axes in the order in which each choice of "Rotation Order" applies them.
    enum Axis { X, Y, Z };
    static constexpr Axis kOrders[][3] = {{X, Y, Z}, {X, Z, Y}, {Y, X, Z},
                                          {Y, Z, X}, {Z, X, Y}, {Z, Y, X}};
    const Float3 angles = read.Angles(G::XRotationMulti);
    // Each quaternion turns about a single axis, so the fixed axis order inside the Euler
    // conversion has no influence and the product below alone decides the order.
    const Quaternion about[] = {HostRotation({angles.x, 0.0f, 0.0f}),
                                HostRotation({0.0f, angles.y, 0.0f}),
                                HostRotation({0.0f, 0.0f, angles.z})};
    const auto choice = read.Index<int32_t>(G::MultiRotationOrder);
    // The clamp keeps the lookup inside the six rows if the host reports a choice outside them.
    const auto [first, second, third] = kOrders[std::clamp<int32_t>(choice, 0, 5)];
    // The rightmost factor acts first. The second choice, {X, Z, Y}, therefore multiplies y * z *
    // x.
    return about[third] * about[second] * about[first];
}

void ReadMultiObject(const GroupReader& read, MultiObjectSettings& look) {
    look.multiObjectEnabled = read.Checkbox(G::EnableMultiObject);
    look.multiObjectSize = read.Float(G::MultiSize);
    look.multiObjectSizeRandom = read.Percent(G::MultiSizeRandom);
    look.multiObjectRotationRandom = read.Angle(G::RotationRandomMulti);
    look.displaceRandom = read.Percent(G::DisplaceRandom);
    look.displace = Float3(read.Float(G::Displace)) + read.Floats(G::XDisplace);
    // Both parts take the same scale before they are added: 150 overall and 75 on x give 1 + 0.5 =
    // 1.5 along x.
    look.multiObjectScatter = read.Floats(G::XScatterMulti) * kMultiScatterScale +
                              Float3(read.Float(G::ScatterMulti) * kMultiScatterScale);
    look.multiObjectRotation = ReadMultiObjectRotation(read);
    look.multiObjectSeed = read.Rounded(G::MultiSeed);
    look.multiObjectNoiseAmount =
        Float3(read.Float(G::NoiseAmountMulti)) + read.Floats(G::NoiseAmountMultiX);
    look.multiObjectNoiseEvolution = read.Angle(G::NoiseEvolutionMulti);
    look.multiObjectNoiseScale = read.Float(G::NoiseScaleMulti);
}

/// The frames of a baked animation that have played by now: the playback speed, which may itself
/// be animated, summed frame by frame.
float ReadBakedTime(const GroupReader& read) {
    // A mutable reference, because parameters are read at the time stored here and the loop moves
    // that time.
    hostapi::InData& in = read.Context().in;
    const int64_t now = in.currentTime;
    // Widened before `abs`, since the smallest 32-bit value has no positive counterpart in 32
    // bits.
    const int64_t step = std::abs(int64_t{in.localTimeStep});  // Negative on a reversed layer.
    // A step of 0 would keep the loop from advancing and would divide by zero below.
    if (step == 0) return 0.0f;

    // Created before the first change of the time, since the parameters read after this function
    // need the real current time again.
    const TimeRestorer restorer(read.Context());
    float frames = 0.0f;
    int64_t time = 0;
    // Reads the speed once for every frame since time 0, so the cost grows with the position in
    // the layer. With a step of 10 and a current time of 25 it samples 0, 10 and 20 and leaves
    // `time` at 30.
    for (; time < now; time += step) {
        in.currentTime = static_cast<int32_t>(time);
        frames += read.Percent(G::PlaybackSpeed);
    }
    // In that example the third frame has played for 5 of its 10 units, so half of it is taken
    // off: at full speed 3 - 0.5 = 2.5 frames. The context still stands at 20, so the speed read
    // here is the one just added. A time that falls exactly on a frame needs no correction.
    if (now < time) {
        // The last frame has played only in part.
        frames -= read.Percent(G::PlaybackSpeed) * static_cast<float>(step - now % step) /
                  static_cast<float>(step);
    }
    return frames;
}

void ReadBakedAnimation(const GroupReader& read, GroupSettings& group) {
    group.loopMode = read.Index<LoopMode>(G::LoopMode);
    group.bakedSeed = read.Rounded(G::BakedSeed);
    group.frameOffsetRandom = read.Rounded(G::FrameOffsetRandom);
    group.frameOffset = read.Float(G::FrameOffset);
    group.bakedTime = ReadBakedTime(read);
}

/// Brings every control to the range 0 to 100.
float ReadRigControl(const GroupReader& read, GroupParam control) {
    switch (control) {
        case G::RigTurbine: {
            // Only the part of a turn counts, and `floor` makes that work for negative angles too:
            // 450 degrees is 1.25 turns and gives 25, while -90 degrees is -0.25 turns and gives
            // 75.
            const float turns = read.Angle(control) * kTurnsPerRadian;
            return (turns - std::floor(turns)) * 100.0f;
        }
        case G::RigExhaustNozzle:
        case G::RigAileron:
        case G::RigSlats:
        case G::RigElevators:
        case G::RigRudders:
        // These controls have their rest position in the middle: -100 becomes 0, 0 becomes 50 and
        // 100 stays 100. A new control of this kind must join the cases above, or the default
        // passes it on unchanged.
        case G::RigFlaps: return read.Float(control) * 0.5f + 50.0f;
        default: return read.Float(control);
    }
}

// One scale slider fills all three axes. The rotation stays as angles with the host's sign.
AuxChannel ReadAuxChannel(const Reader<AuxParam>& read) {
    return {
        .position = read.Floats(AuxParam::PositionX),
        .scale = Float3(read.Float(AuxParam::Scale)),
        .rotation = read.Angles(AuxParam::RotationX),
        .forceOpacity = read.Percent(AuxParam::ForceOpacity),
        .uvOffset = {read.Float(AuxParam::UvOffsetU), read.Float(AuxParam::UvOffsetV)},
    };
}

// Each deformer gets its own frame from an orientation and an offset, while the twist amounts and
// phases stay as plain angles.
void ReadTaperAndTwist(const GroupReader& read, DeformParams& deform) {
    deform.taperAmount = read.Float(G::TaperAmount);
    deform.taperCurve = read.Float(G::TaperCurve);
    deform.taperSymmetrical = read.Checkbox(G::TaperSymmetrical);
    deform.taperOrientation =
        Frame(HostRotation(read.Angles(G::TaperOrientationX)), read.Floats(G::TaperOffsetX));

    deform.twistRotate = read.Angles(G::TwistX);
    deform.twistPhase = read.Angles(G::TwistPhaseX);
    deform.twistOrientation =
        Frame(HostRotation(read.Angles(G::TwistOrientationX)), read.Floats(G::TwistOffsetX));
}

void ReadBend(const GroupReader& read, DeformParams& deform) {
    // Must be read before the direction is applied, since the lambda below compares against it.
    deform.bendAxis = read.Index<BendAxis>(G::BendAxis);
    deform.bendAngle = read.Angle(G::BendAngle);
    deform.bendCenter = read.Checkbox(G::BendCenter);

    // "Bend Direction" turns the frame about the bend's own axis.
    const float direction = read.Angle(G::BendDirection);
    // Gives the direction to the bend's axis and 0 to the other two. With axis Y, a direction of
    // 30 degrees and an orientation of (10, 20, 0), the difference is (10, -10, 0), which
    // `HostRotation` then negates.
    const auto about = [&](BendAxis axis) { return deform.bendAxis == axis ? direction : 0.0f; };
    const Float3 turn{about(BendAxis::X), about(BendAxis::Y), about(BendAxis::Z)};
    deform.bendOrientation =
        Frame(HostRotation(read.Angles(G::BendOrientationX) - turn), read.Floats(G::BendOffsetX));
}

// The strength of a full distortion for each method; 80 percent becomes 0.4 or, in the 3D variant,
// 0.2. Methods without distortion give 0 and so cancel the slider.
float DistortionFactor(FractalMethod method) {
    switch (method) {
        case FractalMethod::Distortion: return 0.5f;
        case FractalMethod::Distortion3D: return 0.25f;
        default: return 0.0f;
    }
}

void ReadFractal(const GroupReader& read, DeformParams& deform) {
    deform.noiseSeed = read.Float(G::FractalSeed);
    deform.fractalRandomize = read.Checkbox(G::FractalRandomize);
    deform.fractalDistortionMethod = read.Index<FractalMethod>(G::FractalMethod);
    deform.fractal = read.Percent(G::FractalIntensity);
    deform.fractalExponent = read.Float(G::FractalExponent);
    deform.fractalMin = read.Percent(G::FractalClampMin);
    deform.fractalMax = read.Percent(G::FractalClampMax);
    deform.fractalOffset = read.Float(G::FractalOffset);
    // Uses the method that was stored above, so the method has to be read first.
    deform.fractalDistort =
        read.Percent(G::FractalDistort) * DistortionFactor(deform.fractalDistortionMethod);
    deform.fractalScale = read.Percent(G::FractalScale);
    deform.distortionDirectionScale = read.Floats(G::FractalXIntensity) * kPercent;
    // Stored in turns, not radians: 180 degrees becomes 0.5.
    deform.fractalEvolution = read.Angle(G::FractalEvolution) * kTurnsPerRadian;
}

void ReadDeformers(const GroupReader& read, DeformParams& deform) {
    deform.twistEnabled = read.Checkbox(G::TwistEnable);
    deform.bendEnabled = read.Checkbox(G::BendEnable);
    deform.taperEnabled = read.Checkbox(G::TaperEnable);
    deform.displaceEnabled = false;
    deform.fractalEnabled = read.Checkbox(G::FractalEnable);
    deform.displaceScaleBlock = {};
    // The main switch has an effect only when at least one of the four deformers is on as well.
    deform.deformEnabled =
        read.Checkbox(G::DeformEnable) &&
        (deform.twistEnabled || deform.bendEnabled || deform.taperEnabled || deform.fractalEnabled);
    // Resets the frames to the default matrix and skips the remaining reads. The amounts keep what
    // they held before, so code that uses them must check `deformEnabled` first.
    if (!deform.deformEnabled) {
        deform.twistOrientation = deform.bendOrientation = deform.taperOrientation =
            deform.deformOrientation = Matrix4();
        return;
    }

    ReadTaperAndTwist(read, deform);
    ReadBend(read, deform);
    ReadFractal(read, deform);
    // The deformers share an origin that can be moved but not turned.
    deform.deformOrientation = Frame(Quaternion(), read.Floats(G::DeformOffsetX));
    deform.deformValid = true;
}

void ReadGroup(CommandContext& context, const PointScale& scale, int index, GroupSettings& group) {
    const GroupReader read(context, scale, ParamGroupBase(index));
    ReadReplicator(read, group);
    ReadReplicatorEffects(read, group);
    ReadParticleLook(read, group);
    ReadMultiObject(read, group);
    ReadBakedAnimation(read, group);
    for (int i = 0; i < kRigControlCount; ++i) {
        group.rigControls[i] = ReadRigControl(read, kFirstRigControl + i);
    }
    for (int channel = 0; channel < kAuxChannelCount; ++channel) {
        // Channels have an id base of their own that depends on both the group and the channel, so
        // each gets a temporary reader, which lives until the call returns.
        group.auxChannels[channel] =
            ReadAuxChannel({context, scale, AuxChannelBase(index, channel)});
    }
    ReadDeformers(read, group.deform);
}

}  // namespace

void ReadInstanceParams(CommandContext& context, InstanceValues& settings) {
    // Asked of the host once and shared by reference, so it has to live until the last group has
    // been read.
    const PointScale scale(context);
    const GlobalReader read(context, scale, 0);
    ReadAnimationEngine(read, settings);
    ReadTimeDelays(read, settings);
    ReadOrders(read, settings);
    ReadWorldTransform(read, settings);
    for (int group = 0; group < kGroupCount; ++group) {
        ReadGroup(context, scale, group, settings.groups[group]);
    }
}

}  // namespace voxtrel
