#pragma once

// The values of an instance's parameters at one moment, converted for use. The replicator, the
// per-group set-up and the deformers read these records and never the host. Angles are in radians,
// percentages have become fractions, and positions are in square pixels at full resolution.

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "foundation/animation/Keyframes.h"
#include "foundation/math/Quaternion.h"
#include "foundation/records/AuxChannel.h"
#include "foundation/records/DeformParams.h"
#include "foundation/records/OutputBufferDesc.h"
#include "foundation/scene/Scene.h"
#include "host/params/ParamIds.h"

namespace voxtrel {

enum class ReplicatorShape : int32_t {
    Point,
    Grid3D,
    Plane,
    Sphere,
    Ring,
    Layer,
    Object3D,
    LayerGrid
};
enum class Distribution : int32_t { Automatic = 1, SetRows = 2 };
enum class ParticleOrder : int32_t { Forward, Backwards, Mirror, Random };
enum class ParticleOrientation : int32_t { AlongSurface = 1, FaceCamera = 2, Fixed = 3 };

/// How the meshes of a model are taken apart. The defaults leave them as they are.
struct MultiObjectSettings {
    bool multiObjectEnabled = false;
    float multiObjectSize = 1.0f;
    float multiObjectSizeRandom = 0.0f;
    float multiObjectRotationRandom = 0.0f;
    float displaceRandom = 0.0f;
    Float3 displace;
    Float3 multiObjectScatter;
    Quaternion multiObjectRotation;
    int32_t multiObjectSeed = 5000;
    Float3 multiObjectNoiseAmount;
    float multiObjectNoiseEvolution = 0.0f;
    float multiObjectNoiseScale = 0.0f;
};

/// One group's values.
struct GroupSettings : MultiObjectSettings {
    /// The pixels of the "Custom Layer", for the two layer shapes. The render road fills it, and it
    /// is valid only during that render.
    OutputBufferDesc emitterLayer;

    bool enabled = false;
    ReplicatorShape replicatorShape = ReplicatorShape::Point;
    int32_t particleCount = 0;
    Distribution distribution = Distribution::Automatic;
    int32_t rows = 0;
    ParticleOrder particleOrder = ParticleOrder::Forward;
    int32_t particleRepeat = 1;
    int32_t particleOffset = 0;
    float objectPercentage = 0.0f;
    std::array<int32_t, 3> gridCount{1, 1, 1};
    int32_t automaticBias = 0;
    int32_t layerCount = 1;
    float layersOffset = 0.0f;
    float layersDistribution = 1.0f;

    Float3 colorTint{1.0f, 1.0f, 1.0f};  ///< Red, green and blue.
    float forceOpacity = 1.0f;
    std::array<AuxChannel, kAuxChannelCount> auxChannels;

    Float3 positionNoiseAmount;
    float positionNoiseEvolution = 0.0f;
    float positionNoiseScale = 0.0f;
    Float3 rotationNoiseAmount;
    float rotationNoiseEvolution = 0.0f;
    float rotationNoiseScale = 0.0f;

    LoopMode loopMode = LoopMode::Loop;
    int32_t bakedSeed = 0;
    int32_t frameOffsetRandom = 0;
    float frameOffset = 0.0f;
    float bakedTime = 0.0f;  ///< Frames played so far, at the animated speed.
    std::array<float, kRigControlCount> rigControls{};  ///< 0 to 100.

    DeformParams deform;

    Float3 position;
    Float3 scale{1.0f, 1.0f, 1.0f};
    Float3 rotationRandom;
    Float3 randomizeAngle;
    Quaternion shapeRotation;
    Quaternion particleRotation;
    ParticleOrientation orientation = ParticleOrientation::AlongSurface;
    int32_t particleSeed = 0;
    int32_t replicatorSeed = 0;
    float surfaceOffset = 0.0f;
    float surfaceOffsetRandom = 0.0f;
    float shapeScale = 1.0f;
    float particleSize = 1.0f;
    float particleSizeRandom = 0.0f;
    float unitScale = 25.0f;  ///< The size of a particle of size 1, in pixels.
    Float3 scatter;
    Float3 sizeXYZ{1.0f, 1.0f, 1.0f};
};

enum class AnimationMode : int32_t { Uniform, Directional, Radial, Random, ShapeOrder };
enum class RadialDirection : int32_t { Outward = 1, Inward = 2 };

/// The order in which the animation engine moves particles.
struct AnimationOrder {
    AnimationMode mode = AnimationMode::Uniform;
    Float3 direction;
    Float3 centre;
    RadialDirection radialDirection = RadialDirection::Outward;
    int32_t shapeOrderOffset = 0;
};

enum class ParticleCountFrom : int32_t { StartGroup, FinishGroup };
enum class DeformFrom : int32_t { Blend, StartGroup, FinishGroup };
enum class GroupDirection : int32_t { Forward, Backwards };
enum class EaseType : int32_t { Off, Ease, EaseIn, EaseOut };

/// The part of an instance's settings that is plain memory, which the render server receives.
struct InstanceValues {
    bool animationEnabled = false;
    bool disconnectMultiObject = false;
    int32_t startGroup = 0;  ///< 0 to 4.
    int32_t finishGroup = 0;
    ParticleCountFrom particleCountFrom = ParticleCountFrom::StartGroup;
    DeformFrom deformFrom = DeformFrom::Blend;
    int32_t deformBlendMode = 0;  ///< No parameter sets it.
    GroupDirection groupDirection = GroupDirection::Forward;
    EaseType easeType = EaseType::Off;
    int32_t seed = 0;
    float animation = 0.0f;
    float smoothness = 0.0f;
    float randomness = 0.0f;
    AnimationOrder primaryOrder;
    AnimationOrder dualOrder;

    // A channel's progress is (progress - offset) * time scale.
    float positionOffset = 0.0f;
    float rotationOffset = 0.0f;
    float scaleOffset = 0.0f;
    float materialOffset = 0.0f;
    float positionTimeScale = 1.0f;
    float rotationTimeScale = 1.0f;
    float scaleTimeScale = 1.0f;
    float materialTimeScale = 1.0f;
    float multiObjectPositionOffset = 0.0f;
    float multiObjectRotationOffset = 0.0f;
    float multiObjectScaleOffset = 0.0f;
    float multiObjectPositionTimeScale = 1.0f;
    float multiObjectRotationTimeScale = 1.0f;
    float multiObjectScaleTimeScale = 1.0f;

    Float3 worldPosition;
    Float3 worldAnchor;
    Quaternion worldRotation;
    float worldScale = 1.0f;
    Matrix4 worldMatrix;
    std::array<bool, kGroupCount> excludeGroup{};  ///< From the world transform.

    std::array<GroupSettings, kGroupCount> groups;
};

static_assert(std::is_trivially_copyable_v<InstanceValues>);

struct InstanceSettings : InstanceValues {
    /// The working scene, which shares its records with the "Scene Settings" parameter. The
    /// settings' owner creates it.
    std::unique_ptr<Scene> scene;
};

}  // namespace voxtrel
