/*
 * Finishes particles that already have a position and a direction on their shape.
 * ApplyParticleLook carries them into the world and sets index, size and rotation;
 * ApplyReplicatorEffects then moves and turns the results. Numbers for single particles are drawn
 * in list order, so an extra draw in a stage changes the look of the particles after it.
 */
#include "host/replicator/particles/ParticleLook.h"

#include "foundation/math/Noise.h"
#include "host/replicator/ReplicatorRandom.h"

namespace voxtrel {
namespace {

// Added to a group's seeds, so that its stages draw different numbers.
constexpr int64_t kScatterSeed = 1000;
constexpr int64_t kSurfaceOffsetSeed = 5000;
constexpr int64_t kNoiseSeed = 10000;

/// "Randomize Angle" turns by fewer than this many whole steps.
constexpr int32_t kAngleStepCount = 3600;
constexpr float kRotationNoiseGain = 0.05f;

bool IsZero(Float3 v) {
    return Dot(v, v) == 0;
}

/// Three channels of noise over space, cut from the two-dimensional noise at different places.
class NoiseField {
public:
    // The frequency is how fast the noise varies over space. The offsets keep the three channels
    // apart, since equal ones would move x, y and z in step.
    struct Character {
        float frequency;
        Float3 channelOffsets;
    };

    NoiseField(const Character& character, int32_t seed, float scale, float evolution)
        : character_(character), scale_(scale), evolution_(evolution) {
        // The constant is 64 bits wide, so the sum cannot overflow for a large 32-bit seed.
        ReplicatorRandom random(seed + kNoiseSeed);
        random.Skip(1);
        // A draw of half kMaxDraw shifts the field by 250, so groups with different seeds read
        // different stretches of the noise.
        shift_ = float(random.Draw()) / ReplicatorRandom::kMaxDraw * kMaxShift;
    }

    // With scale 1, shift 100 and frequency 0.01, the point (10, 20, 30) gives u = 1.4 and v = 1.5
    // plus the evolution. The evolution is added after scaling, so its speed does not depend on
    // the scale.
    Float3 At(Float3 p) const {
        const float u = scale_ * ((shift_ + (p.z + p.x)) * character_.frequency);
        const float v = scale_ * ((shift_ + (p.z + p.y)) * character_.frequency) + evolution_;
        const auto channel = [&](float offset) { return PerlinNoise2D({u + offset, v + offset}); };
        const Float3 offsets = character_.channelOffsets;
        return {channel(offsets.x), channel(offsets.y), channel(offsets.z)};
    }

private:
    static constexpr float kMaxShift = 500;

    Character character_;
    float scale_;
    float evolution_;
    float shift_;
};

constexpr NoiseField::Character kPositionNoise{0.01f, {0, 500, 1000}};
constexpr NoiseField::Character kRotationNoise{0.1f, {665, 385, 1610}};

Float3 FacingOf(const Particle& particle, ParticleOrientation orientation, Float3 eyePosition) {
    switch (orientation) {
        case ParticleOrientation::FaceCamera: return particle.position - eyePosition;
        case ParticleOrientation::Fixed: return {0, 0, 1};
        default: return particle.direction;
    }
}

/// Takes six draws, whatever the settings.
Quaternion ComputeRotation(const GroupSettings& group, Float3 facing, ReplicatorRandom& random) {
    const Float3 freeAngles = 2 * group.rotationRandom * random.Centred();
    const auto steps = [&] { return float(random.Draw() % kAngleStepCount); };
    // Braces evaluate from left to right, so x, y and z get their draws in a fixed order. The
    // draws are made even when the angle is zero, which keeps the numbers of later particles
    // unchanged.
    const Float3 steppedAngles = group.randomizeAngle * Float3{steps(), steps(), steps()};

    Quaternion rotation = Quaternion::LookRotation(Normalized(facing));
    for (const Float3 angles : {freeAngles, steppedAngles}) {
        if (!IsZero(angles)) rotation = Quaternion::FromEuler(angles) * rotation;
    }
    rotation = group.particleRotation * rotation;
    // FaceCamera leaves out the shape's rotation, because its facing is already measured between
    // the eye and the particle's place in the world.
    return group.orientation == ParticleOrientation::FaceCamera ? rotation
                                                                : rotation * group.shapeRotation;
}

void Scatter(const GroupSettings& group, std::span<Particle> particles) {
    ReplicatorRandom random(group.replicatorSeed + kScatterSeed);
    for (Particle& particle : particles) {
        // Added after the shape was turned, so the scatter axes do not follow the shape's
        // rotation.
        particle.position += random.Centred() * group.unitScale * group.scatter;
    }
}

void OffsetFromSurface(const GroupSettings& group, std::span<Particle> particles) {
    Matrix4 rotation = group.shapeRotation.ToMatrix();
    // A plane's particles face along it, not away from it.
    if (group.replicatorShape == ReplicatorShape::Plane) {
        rotation *= Matrix4::RotationX(KXMath::kHalfPi);
    }

    ReplicatorRandom random(group.replicatorSeed + kSurfaceOffsetSeed);
    const float offset = group.surfaceOffset * group.unitScale;
    for (Particle& particle : particles) {
        const Float3 outward = Normalized(rotation.TransformDirection(-particle.direction));
        // With surfaceOffsetRandom 0 the share is 1. At 0.5, a draw of 0.4 gives a share of 0.7,
        // so an offset of 10 moves the particle by 7.
        const float share = Lerp(1.0f, random.Uniform(), group.surfaceOffsetRandom);
        particle.position += outward * (share * offset);
    }
}

void AddPositionNoise(const GroupSettings& group, std::span<Particle> particles) {
    const NoiseField noise(kPositionNoise, group.replicatorSeed, group.positionNoiseScale,
                           group.positionNoiseEvolution);
    for (Particle& particle : particles) {
        particle.position += noise.At(particle.position) * group.positionNoiseAmount;
    }
}

void AddRotationNoise(const GroupSettings& group, std::span<Particle> particles) {
    // Seeded from particleSeed, like size and rotation, whereas the stages here that move
    // particles use replicatorSeed. A new particleSeed therefore leaves those moves as they were.
    const NoiseField noise(kRotationNoise, group.particleSeed, group.rotationNoiseScale,
                           group.rotationNoiseEvolution);
    for (Particle& particle : particles) {
        const Float3 angles =
            noise.At(particle.position) * group.rotationNoiseAmount * kRotationNoiseGain;
        particle.rotation = particle.rotation * Quaternion::FromEuler(angles);
    }
}

}  // namespace

void ApplyParticleLook(const GroupSettings& group, Float3 eyePosition,
                       std::span<Particle> particles) {
    const Matrix4 shapeRotation = group.shapeRotation.ToMatrix();
    const float fullSize = group.unitScale * group.particleSize;

    // Size and rotation share this generator, and the size draws first.
    ReplicatorRandom random(group.particleSeed);
    int32_t index = 0;
    for (Particle& particle : particles) {
        particle.index = index++;

        // Scaled before it is turned, so that the scale acts along the shape's own axes.
        const Float3 scaled = particle.position * group.shapeScale * group.scale;
        particle.position = shapeRotation.TransformDirection(scaled) + group.position;
        // With particleSizeRandom 0.5, a draw of 0.4 leaves 0.8 of the full size.
        particle.size =
            (1 - random.Uniform() * group.particleSizeRandom) * fullSize * group.sizeXYZ;

        // Must follow the move into the world, because FaceCamera reads the new position.
        const Float3 facing = FacingOf(particle, group.orientation, eyePosition);
        particle.rotation = ComputeRotation(group, facing, random);
    }
}

// The order matters: position noise is sampled where scatter and surface offset left the particle,
// and rotation noise at its final place. A stage whose amount is zero is skipped whole.
void ApplyReplicatorEffects(const GroupSettings& group, std::span<Particle> particles) {
    if (!IsZero(group.scatter)) Scatter(group, particles);
    if (group.surfaceOffset != 0) OffsetFromSurface(group, particles);
    if (!IsZero(group.positionNoiseAmount)) AddPositionNoise(group, particles);
    if (group.rotationNoiseAmount.x != 0) AddRotationNoise(group, particles);
}

}  // namespace voxtrel
