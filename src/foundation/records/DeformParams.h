#pragma once

#include <cstdint>

#include "foundation/math/Matrix4.h"

namespace voxtrel {

enum class BendAxis : int32_t { X = 0, Y = 1, Z = 2 };
enum class FractalMethod : int32_t { Noise = 0, Distortion = 1, Distortion3D = 2 };

/// Scales a material's displacement and moves its map. The defaults change nothing.
struct DisplaceScaleBlock {
    float amount = 1.0f;
    Float2 uvOffset;
    Float2 uvRepeat{1.0f, 1.0f};

    bool operator==(const DisplaceScaleBlock&) const = default;
};

/// The deformers of one group. Members are named after the uniforms that they feed, and angles are
/// in radians.
struct DeformParams {
    bool deformEnabled = false;  ///< Gates all of the deformers.
    bool twistEnabled = false;
    bool bendEnabled = false;
    bool taperEnabled = false;
    bool displaceEnabled = false;
    bool fractalEnabled = false;
    bool deformValid = true;

    Float3 twistRotate;
    Float3 twistPhase;
    Matrix4 twistOrientation;

    BendAxis bendAxis = BendAxis::X;
    float bendAngle = 0.0f;
    bool bendCenter = false;
    Matrix4 bendOrientation;

    float taperAmount = 0.0f;
    float taperCurve = 0.0f;
    bool taperSymmetrical = false;
    Matrix4 taperOrientation;

    float perlinNoiseIntensity = 0.0f;
    float perlinNoiseScale = 0.0f;
    float perlinNoiseRoughness = 0.0f;
    float perlinNoisePeaks = 0.0f;
    float cellularNoiseIntensity = 0.0f;
    float cellularNoiseScale = 0.0f;
    float cellularNoiseJitter = 0.0f;
    float noiseSeed = 5000.0f;
    float noiseBlur = 0.0f;
    Float2 noiseMinMax;
    float noiseEvolution = 0.0f;
    float noiseExpansionOffset = 0.0f;
    bool fractalRandomize = false;  ///< Gives each copy and mesh a seed of its own.
    float noiseSmoothNormals = 0.0f;

    float fractal = 0.0f;
    float fractalDistort = 0.0f;
    float fractalScale = 0.0f;
    float fractalEvolution = 0.0f;  ///< In turns.
    float fractalExponent = 1.0f;
    float fractalMin = 0.0f;
    float fractalMax = 0.0f;
    float fractalOffset = 0.0f;
    Float3 distortionDirectionScale{1.0f, 1.0f, 1.0f};
    FractalMethod fractalDistortionMethod = FractalMethod::Distortion;

    DisplaceScaleBlock displaceScaleBlock;
    Matrix4 deformOrientation;

    /// Takes the switches, the four frames and the displacement scale from `source`, and the values
    /// of only those deformers that are enabled there.
    void CopyEnabledSections(const DeformParams& source);

    bool operator==(const DeformParams&) const = default;
};

}  // namespace voxtrel
