/*
 * Turns the render server's command records into bytes and back, with a single list of fields for
 * each record serving both directions. WriteRecord and ReadRecord set up a Wire over a ByteWriter
 * or a ByteReader and hand it the record; the Wire passes nested records on to their own Fields
 * overloads until it reaches plain values. The order of a list is the order of the bytes, so both
 * processes must be built from the same lists, which is what BuildStamp lets them compare. Ranges
 * are enforced while reading, where a bad value marks the reader as failed and the caller has to
 * ask for that.
 */
#include "host/server/WireRecords.h"

#include <cmath>
#include <type_traits>

#include "foundation/Product.h"
#include "foundation/records/OutlineShape.h"
#include "host/params/InstanceSettings.h"
#include "host/road/RenderBackend.h"
#include "host/server/RenderServerProtocol.h"

namespace voxtrel {
namespace {

constexpr int32_t kChannelCount = 4;
constexpr size_t kOutlineReservedBytes = 3;

// The parameters' limits that several fields share.
constexpr int32_t kMaxSeed = 100'000;
// Bounds signed offsets on both sides of zero, and frameOffsetRandom from zero up.
constexpr int32_t kMaxOffset = 100'000;
constexpr int32_t kMaxRaySamples = 50;
constexpr int32_t kMaxShadedLights = 8;
constexpr int32_t kMaxOcclusionMultisamples = 16;
// An inclusive last choice rather than a count: 0, 1, 2 and 3 pass.
constexpr int32_t kLastRayMultisampling = 3;

/// A value that any bytes may stand for.
template <typename T>
concept Unconstrained = std::is_same_v<T, float> || std::is_same_v<T, bool> ||
    std::is_same_v<T, Float2> || std::is_same_v<T, Float3> || std::is_same_v<T, Float4> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Matrix4>;

/// Writes or reads, so that one list of a record's fields serves both ends. An integer or an
/// enumeration can be listed only with its range.
class Wire {
public:
    explicit Wire(ByteWriter& writer) : writer_(&writer) {}
    explicit Wire(ByteReader& reader) : reader_(&reader) {}

    // The fold over the comma runs from left to right, so the bytes follow the order of the
    // arguments. Swapping two arguments changes the format, even where the types are the same and
    // the code still compiles.
    template <typename... Field>
    void operator()(Field&... fields) {
        (Visit(fields), ...);
    }

    // Both ends of the range are allowed. For an enumeration the check compares against the first
    // and last enumerators named by the caller, so one added after the last is refused on reading
    // until the call names it. The type_identity_t keeps the limits out of deduction, so that a
    // literal or a constant of another integer type converts to the field's own type.
    template <typename T>
    void Within(T& field, std::type_identity_t<T> first, std::type_identity_t<T> last) {
        Transfer(field);
        Require(field >= first && field <= last);
    }

    // Moves the value as it stands, with no check. Whoever calls this directly for an integer has
    // to follow it with a Require, or must be able to accept any value.
    template <typename T>
    void Transfer(T& field) {
        if (writer_) return writer_->Write(field);
        field = reader_->Read<T>();
    }

    // Does nothing when writing, so a value out of range is sent and is refused at the other end.
    // When reading, a failure does not end the list: the fields after it are still visited, and
    // later conditions are still worked out with the refused value. Each condition must therefore
    // be harmless for any input, without a division by zero or an overflow.
    void Require(bool condition) {
        if (reader_ && !condition) reader_->Fail();
    }

private:
    template <typename T>
    void Visit(T& field) {
        if constexpr (Unconstrained<T>) {
            Transfer(field);
        } else {
            // An integer or enumeration that is listed without a range ends up here and does not
            // compile, as no Fields overload takes it. A new nested record needs an overload of
            // its own for the same reason.
            Fields(*this, field);
        }
    }

    template <typename T, size_t Count>
    void Visit(std::array<T, Count>& fields) {
        for (T& field : fields) Visit(field);
    }

    // Each constructor sets one of the two pointers, and the null one tells the direction.
    ByteWriter* writer_ = nullptr;
    ByteReader* reader_ = nullptr;
};

// Buffers and outlines.

void Fields(Wire& wire, BuildStamp& stamp) {
    // Sent whole, which leaves no gaps, as the stamp is nothing but five int32_t. No range
    // applies, so the stamp of a different build still decodes and can then be compared.
    wire.Transfer(stamp);
}

void Fields(Wire& wire, OutputBufferDesc& buffer) {
    wire.Within(buffer.width, 0, kMaxImageSide);
    wire.Within(buffer.height, 0, kMaxImageSide);
    // The permitted depths 1, 2 and 4 are not a continuous range, so the check is left to the
    // condition below.
    wire.Transfer(buffer.bytesPerChannel);
    wire.Within(buffer.rowBytes, 0, kMaxPayloadBytes);

    // Widened to 64 bits so that the row product below cannot overflow, even for a width that has
    // already been refused.
    const int64_t depth = buffer.bytesPerChannel;
    const bool none = !buffer.width && !buffer.height && !depth && !buffer.rowBytes;
    // Either all four numbers are zero, which stands for no picture, or they describe a whole one.
    // The depth is tested first, which keeps a depth of 0 away from the remainder. A row may be
    // longer than its pixels but not shorter: 1920 pixels at 2 bytes per channel need at least 4 *
    // 2 * 1920 = 15360 bytes, and the length must be a multiple of 2.
    wire.Require(none || ((depth == 1 || depth == 2 || depth == 4) && buffer.width > 0 &&
                          buffer.height > 0 && buffer.rowBytes % depth == 0 &&
                          buffer.rowBytes >= kChannelCount * depth * buffer.width &&
                          buffer.SizeInBytes() <= kMaxPayloadBytes));
}

void Fields(Wire& wire, FrameOutput& output) {
    wire(output.buffer);
    wire.Within(output.frameSize.x, 1, kMaxImageSide);
    wire.Within(output.frameSize.y, 1, kMaxImageSide);
    wire.Within(output.origin.x, 0, kMaxImageSide);
    wire.Within(output.origin.y, 0, kMaxImageSide);
    wire(output.pixelFactor);
    // The buffer has to lie inside the frame. In a frame 1920 wide, a buffer 920 wide fits at
    // origin 1000, and one of 921 does not. The sums are made in 64 bits because an origin that
    // failed its range still gets here. A float may arrive as NaN or infinity, hence the test of
    // pixelFactor.
    wire.Require(int64_t{output.origin.x} + output.buffer.width <= output.frameSize.x &&
                 int64_t{output.origin.y} + output.buffer.height <= output.frameSize.y &&
                 std::isfinite(output.pixelFactor) && output.pixelFactor > 0);
}

void Fields(Wire& wire, OutlineHeader& header) {
    wire.Within(header.slot, 0, kPathLayerCount - 1);
    wire.Within(header.contourCount, 0, kMaxContours);
    wire(header.scale, header.ignoreHandles);
    // Three reserved bytes keep the record's length; they are zero when written and not looked at
    // when read.
    std::array<uint8_t, kOutlineReservedBytes> reserved{};
    for (uint8_t& byte : reserved) wire.Transfer(byte);
}

void Fields(Wire& wire, ContourHeader& header) {
    wire.Within(header.slot, 0, kPathLayerCount - 1);
    // An index, so it stops one short of the largest contourCount. Each record is checked by
    // itself: the index is not compared here with the count in an OutlineHeader.
    wire.Within(header.contour, 0, kMaxContours - 1);
    // No more whole points than the largest payload could hold; a contour without points is valid.
    wire.Within(header.pointCount, 0, kMaxPayloadBytes / sizeof(OutlinePoint));
}

void Fields(Wire& wire, CompFormat& comp) {
    wire(comp.width, comp.height, comp.pixelAspect);
}

// The render request.

void Fields(Wire& wire, SceneLight& r) {
    wire.Within(r.kind, LightKind::Ambient, LightKind::Spot);
    wire(r.color, r.position, r.direction, r.falloffWeight, r.castsShadows, r.coneAngle,
         r.coneFeather, r.shadowDiffusion, r.shadowDarkness, r.view, r.projection);
}

void Fields(Wire& wire, CameraBlock& r) {
    wire(r.view, r.projection, r.eyePosition, r.orthographicZoom, r.imageWidth, r.imageHeight,
         r.orthographic, r.imagePlaneDistance, r.filmSize, r.blurLevel, r.aperture, r.focusDistance,
         r.focalLength);
}

void Fields(Wire& wire, DepthOfFieldBlock& r) {
    wire.Within(r.previewSamples, 8, 512);
    wire(r.projection, r.view, r.spread, r.downsample, r.maxRadius, r.depthThreshold);
}

void Fields(Wire& wire, RequestBlock& r) {
    wire.Within(r.fogFalloff, FogFalloff::Linear, FogFalloff::Taper);
    wire.Within(r.sphericalMapSize, 64, 512);
    wire.Within(r.mirrorQuality, MirrorQuality::Normal, MirrorQuality::High);
    wire(r.exposure, r.environmentGamma, r.environmentTint, r.fogColor, r.fogStart, r.fogEnd,
         r.mirrorReflections, r.sphericalReflections);
}

void Fields(Wire& wire, AmbientOcclusionBlock& r) {
    // Has to come before samples, whose upper limit depends on it: 200 samples pass when this is
    // false, and fail when it is true, as the limit is then 50.
    wire(r.rayTraced);
    wire.Within(r.colorMode, OcclusionColorMode::Tint, OcclusionColorMode::Color);
    wire.Within(r.samples, 1, r.rayTraced ? kMaxRaySamples : 256);
    wire.Within(r.screenSpaceMultisampling, 0, kMaxOcclusionMultisamples);
    wire.Within(r.rayTracedMultisampling, 0, kLastRayMultisampling);
    wire.Within(r.maskMultisampling, 0, kMaxOcclusionMultisamples);
    wire(r.color, r.fxaa, r.intensity, r.radius, r.cutOff, r.gamma, r.contrast, r.matteIntensity,
         r.depthInfluence, r.lightInfluence, r.fogInfluence, r.illuminationInfluence,
         r.distribution, r.contactEnhancement, r.blurAmount, r.darkenPass, r.blurBlend,
         r.zThreshold, r.normalThreshold, r.rayMaxDistance, r.raySpread, r.rayBias);
}

void Fields(Wire& wire, ShadowBlock& r) {
    wire.Within(r.mapSize, 256, 8192);
    wire.Within(r.samples, 1, 64);
    wire.Within(r.shadowMapLightCount, 0, kMaxShadedLights);
    wire.Within(r.rayTracedLightCount, 0, kMaxShadedLights);
    wire.Within(r.cubeMapLightCount, 0, kMaxShadedLights);
    wire.Within(r.rayTracedSamples, 1, kMaxRaySamples);
    wire.Within(r.rayTracedMultisampling, 0, kLastRayMultisampling);
    wire(r.enabled, r.rayTraced, r.blurRadius, r.blurScale, r.blurBias, r.gamma, r.depthBias,
         r.shadowDepth, r.shadowSize, r.smoothSampling, r.useBackfaces, r.lightingInfluence,
         r.nearPlane, r.farPlane, r.jitter);
}

void Fields(Wire& wire, GlowBlock& r) {
    wire.Within(r.quality, GlowQuality::Low, GlowQuality::High);
    wire.Within(r.source, GlowSource::Luminance, GlowSource::Illumination);
    wire.Within(r.tintMode, GlowTintMode::Multiply, GlowTintMode::Tint);
    wire(r.enabled, r.intensity, r.threshold, r.thresholdSoftness, r.radius, r.aspectRatio, r.tint,
         r.diffractionIntensity, r.diffractionSpread, r.diffractionSoften, r.saturation, r.gamma,
         r.alphaBoost, r.highlightIntensity, r.highlightRadius, r.highlightThreshold,
         r.highlightThresholdSoftness);
}

void Fields(Wire& wire, SubsurfaceBlock& r) {
    wire.Within(r.samples, 1, 128);
    wire(r.enabled, r.scattering, r.lightColorTint, r.jitter, r.intensity, r.absorption, r.falloff,
         r.lightBlending, r.depthBias);
}

void Fields(Wire& wire, MatteShadowBlock& r) {
    wire(r.enabled, r.opacity, r.tint, r.affectLighting);
}

void Fields(Wire& wire, WorldPositionBlock& r) {
    wire.Within(r.show, WorldPositionShow::Color, WorldPositionShow::Matte);
    wire(r.position, r.rotationX, r.rotationY, r.feather, r.expansion, r.gamma,
         r.invisibilityOffset, r.invisibilityFade, r.featherBothSides, r.invertMatte, r.faceCamera,
         r.invisibleFromBack, r.invertFromBack);
}

void Fields(Wire& wire, PassMixer& r) {
    wire(r.reflectivity, r.refraction, r.diffuse, r.specular, r.ambientLighting, r.illumination,
         r.subsurface, r.shadows);
}

/// What only the Scene Setup preview sets stays behind.
void Fields(Wire& wire, RenderSettings& r) {
    wire.Within(r.subFrames, 1, 200);
    wire(r.camera, r.nearPlane, r.farPlane, r.shutter);

    wire.Within(r.dofPass, DofPass::None, DofPass::FocusIndicator);
    wire.Within(r.samples, 0, 331);
    wire.Within(r.depthOfField, DofSwitch::CompSettings, DofSwitch::Off);
    wire.Within(r.dofQuality, 1, 4);
    wire.Within(r.dofMode, DofMode::PreviewBlur, DofMode::FocusIndicator);
    wire.Within(r.dofPreviewSamples, 8, 512);
    wire(r.dofMaxRadius, r.dofSpread, r.dofRadiusMultiplier, r.dofDepthThreshold, r.lensView,
         r.lensProjection);

    wire.Within(r.renderOrder, RenderOrder::Fixed, RenderOrder::DepthSorted);
    wire.Within(r.polygonMode, PolygonMode::Normal, PolygonMode::PointCloud);
    wire.Within(r.blendLayerMode, 0, 1);
    wire(r.draft, r.environmentRotation, r.lightFalloff, r.enhancedMultisampling,
         r.compressTextures, r.wireframeWidth, r.pointSize, r.passBackground, r.gamma,
         r.textureGamma, r.highlightCompression, r.specularCompression, r.environmentInBackground);

    wire.Within(r.multisampleCount, 0, 32);
    wire.Within(r.fxaaSmoothing, 0, 50);
    wire.Within(r.supersampling, 1, 4);
    wire.Within(r.outputPass, OutputPass::Composite, OutputPass::DynamicReflection);
    wire.Within(r.rayTransparency, RayTransparency::Sample, RayTransparency::Translucent);
    wire.Within(r.transparencySamples, 1, kMaxRaySamples);
    wire(r.equirectangular, r.zDepthStart, r.zDepthEnd, r.zDepthClamp, r.subsamplePostEffects,
         r.rayTracerFlag);

    // Each block goes through its own overload above, so its ranges hold here as well.
    wire(r.requestBlock, r.ambientOcclusion, r.shadow, r.glow, r.backgroundGlow, r.subsurface,
         r.matteShadow, r.worldPosition, r.passMixer);
}

// An instance's settings.

void Fields(Wire& wire, AuxChannel& r) {
    wire(r.position, r.scale, r.rotation, r.forceOpacity, r.uvOffset);
}

void Fields(Wire& wire, DeformParams& r) {
    wire.Within(r.bendAxis, BendAxis::X, BendAxis::Z);
    wire.Within(r.fractalDistortionMethod, FractalMethod::Noise, FractalMethod::Distortion3D);
    wire(r.deformEnabled, r.twistEnabled, r.bendEnabled, r.taperEnabled, r.displaceEnabled,
         r.fractalEnabled, r.deformValid, r.deformOrientation);
    wire(r.twistRotate, r.twistPhase, r.twistOrientation);
    wire(r.bendAngle, r.bendCenter, r.bendOrientation);
    wire(r.taperAmount, r.taperCurve, r.taperSymmetrical, r.taperOrientation);
    // noiseSeed can stand here without a range because it is not an integer, unlike the seeds that
    // are held to kMaxSeed.
    wire(r.perlinNoiseIntensity, r.perlinNoiseScale, r.perlinNoiseRoughness, r.perlinNoisePeaks,
         r.cellularNoiseIntensity, r.cellularNoiseScale, r.cellularNoiseJitter, r.noiseSeed,
         r.noiseBlur, r.noiseMinMax, r.noiseEvolution, r.noiseExpansionOffset, r.fractalRandomize,
         r.noiseSmoothNormals);
    wire(r.fractal, r.fractalDistort, r.fractalScale, r.fractalEvolution, r.fractalExponent,
         r.fractalMin, r.fractalMax, r.fractalOffset, r.distortionDirectionScale);
    // The block's members are named one by one, so a member added to it has to be added here too.
    wire(r.displaceScaleBlock.amount, r.displaceScaleBlock.uvOffset, r.displaceScaleBlock.uvRepeat);
}

void Fields(Wire& wire, MultiObjectSettings& r) {
    wire.Within(r.multiObjectSeed, 0, kMaxSeed);
    wire(r.multiObjectEnabled, r.multiObjectSize, r.multiObjectSizeRandom,
         r.multiObjectRotationRandom, r.displaceRandom, r.displace, r.multiObjectScatter,
         r.multiObjectRotation, r.multiObjectNoiseAmount, r.multiObjectNoiseEvolution,
         r.multiObjectNoiseScale);
}

/// The emitter layer has commands of its own.
void Fields(Wire& wire, GroupSettings& r) {
    // The cast picks the overload for the base, whose fields go first. Passing r itself would call
    // this same function again without end.
    wire(static_cast<MultiObjectSettings&>(r), r.enabled);

    wire.Within(r.replicatorShape, ReplicatorShape::Point, ReplicatorShape::LayerGrid);
    wire.Within(r.particleCount, 0, 1'000'000);
    wire.Within(r.distribution, Distribution::Automatic, Distribution::SetRows);
    wire.Within(r.rows, 1, 10'000);
    wire.Within(r.particleOrder, ParticleOrder::Forward, ParticleOrder::Random);
    wire.Within(r.particleRepeat, 1, 100);
    wire.Within(r.particleOffset, -kMaxOffset, kMaxOffset);
    // These are integers, so they cannot be passed to wire as an array; each count gets its range
    // here.
    for (int32_t& count : r.gridCount) wire.Within(count, 1, 1000);
    wire.Within(r.automaticBias, -5000, 5000);
    wire.Within(r.layerCount, 1, 1000);
    wire(r.objectPercentage, r.layersOffset, r.layersDistribution);

    wire(r.colorTint, r.forceOpacity, r.auxChannels, r.positionNoiseAmount,
         r.positionNoiseEvolution, r.positionNoiseScale, r.rotationNoiseAmount,
         r.rotationNoiseEvolution, r.rotationNoiseScale, r.deform);

    wire.Within(r.loopMode, LoopMode::Loop, LoopMode::Mirror);
    wire.Within(r.bakedSeed, 0, kMaxSeed);
    wire.Within(r.frameOffsetRandom, 0, kMaxOffset);
    wire(r.frameOffset, r.bakedTime, r.rigControls);

    wire.Within(r.orientation, ParticleOrientation::AlongSurface, ParticleOrientation::Fixed);
    wire.Within(r.particleSeed, 0, kMaxSeed);
    wire.Within(r.replicatorSeed, 0, kMaxSeed);
    wire(r.position, r.scale, r.rotationRandom, r.randomizeAngle, r.shapeRotation,
         r.particleRotation, r.surfaceOffset, r.surfaceOffsetRandom, r.shapeScale, r.particleSize,
         r.particleSizeRandom, r.unitScale, r.scatter, r.sizeXYZ);
}

void Fields(Wire& wire, AnimationOrder& r) {
    wire.Within(r.mode, AnimationMode::Uniform, AnimationMode::ShapeOrder);
    wire.Within(r.radialDirection, RadialDirection::Outward, RadialDirection::Inward);
    wire.Within(r.shapeOrderOffset, -kMaxOffset, kMaxOffset);
    wire(r.direction, r.centre);
}

void Fields(Wire& wire, InstanceValues& r) {
    // Both are indices of groups and are checked separately, so they may name the same group.
    wire.Within(r.startGroup, 0, kGroupCount - 1);
    wire.Within(r.finishGroup, 0, kGroupCount - 1);
    wire.Within(r.particleCountFrom, ParticleCountFrom::StartGroup, ParticleCountFrom::FinishGroup);
    wire.Within(r.deformFrom, DeformFrom::Blend, DeformFrom::FinishGroup);
    // Zero is the one value accepted.
    wire.Within(r.deformBlendMode, 0, 0);
    wire.Within(r.groupDirection, GroupDirection::Forward, GroupDirection::Backwards);
    wire.Within(r.easeType, EaseType::Off, EaseType::EaseOut);
    wire.Within(r.seed, 0, kMaxSeed);
    wire(r.animationEnabled, r.disconnectMultiObject, r.animation, r.smoothness, r.randomness,
         r.primaryOrder, r.dualOrder);

    wire(r.positionOffset, r.rotationOffset, r.scaleOffset, r.materialOffset, r.positionTimeScale,
         r.rotationTimeScale, r.scaleTimeScale, r.materialTimeScale);
    wire(r.multiObjectPositionOffset, r.multiObjectRotationOffset, r.multiObjectScaleOffset,
         r.multiObjectPositionTimeScale, r.multiObjectRotationTimeScale,
         r.multiObjectScaleTimeScale);
    wire(r.worldPosition, r.worldAnchor, r.worldRotation, r.worldScale, r.worldMatrix,
         r.excludeGroup, r.groups);
}

// A change of either size stops the build here. List the new field above, with a range if it is an
// integer or an enumeration, before changing the number. A small field that lands in existing
// padding leaves the size as it was, so it has to be listed without this reminder.
static_assert(sizeof(RenderSettings) == 1172 && sizeof(InstanceValues) == 7456,
              "A field that is not listed above never reaches the render server");

}  // namespace

// The sizes are those in memory, not the number of bytes sent. They tell apart two builds that
// carry the same version but whose records have grown or shrunk.
BuildStamp BuildStamp::OfThisBuild() {
    return {.version = {product::kMajorVersion, product::kMinorVersion, product::kBuildNumber},
            .recordSizes = {sizeof(RenderSettings), sizeof(InstanceValues)}};
}

// Without pixels or with an empty side, the result is all zeros, which the check on reading
// accepts as no picture. Otherwise the row is cut to its pixels: a 1920 wide picture at 2 bytes
// per channel gets rows of 15360 bytes, even if the source rows take 16384. Pixels sent under this
// descriptor must then be copied row by row.
OutputBufferDesc Packed(const OutputBufferDesc& buffer) {
    if (!buffer.pixels || buffer.width <= 0 || buffer.height <= 0) return {};
    return {buffer.width, buffer.height, buffer.bytesPerChannel,
            kChannelCount * buffer.bytesPerChannel * buffer.width};
}

template <typename Record>
void WriteRecord(ByteWriter& writer, const Record& record) {
    // The field lists take references that can be written through, as they also serve reading, so
    // a const record has to be copied first.
    Record fields = record;
    Wire{writer}(fields);
}

template <typename Record>
Record ReadRecord(ByteReader& reader) {
    // Fields that the list leaves out keep their defaults. The record is returned even after a
    // failure and may then hold refused values, so look at reader.Failed() before using it, as
    // Decode does.
    Record record;
    Wire{reader}(record);
    return record;
}

// The templates are defined in this file while the header just declares them, so each record that
// other files write or read needs a line below, or the program does not link. Blocks that travel
// only inside another record, such as ShadowBlock, need none.
#define VOXTREL_WIRE_RECORD(Record)                        \
    template void WriteRecord(ByteWriter&, const Record&); \
    template Record ReadRecord(ByteReader&)

VOXTREL_WIRE_RECORD(BuildStamp);
VOXTREL_WIRE_RECORD(OutputBufferDesc);
VOXTREL_WIRE_RECORD(FrameOutput);
VOXTREL_WIRE_RECORD(OutlineHeader);
VOXTREL_WIRE_RECORD(ContourHeader);
VOXTREL_WIRE_RECORD(CompFormat);
VOXTREL_WIRE_RECORD(SceneLight);
VOXTREL_WIRE_RECORD(CameraBlock);
VOXTREL_WIRE_RECORD(DepthOfFieldBlock);
VOXTREL_WIRE_RECORD(RenderSettings);
VOXTREL_WIRE_RECORD(InstanceValues);

}  // namespace voxtrel
