/*
 * Merges one set of deformer settings into another, leaving the values of disabled deformers as
 * they were.
 */
#include "foundation/records/DeformParams.h"

namespace voxtrel {

void DeformParams::CopyEnabledSections(const DeformParams& source) {
    // Takes member pointers, so one call can assign members of different types.
    const auto copy = [&](auto... members) { ((this->*members = source.*members), ...); };
    using P = DeformParams;

    // The switches must be copied first: the tests below read this object's own flags, which by
    // then equal those of `source`.
    copy(&P::deformEnabled, &P::deformValid, &P::twistEnabled, &P::bendEnabled, &P::taperEnabled,
         &P::displaceEnabled, &P::fractalEnabled, &P::fractalRandomize);
    copy(&P::twistOrientation, &P::bendOrientation, &P::taperOrientation, &P::deformOrientation,
         &P::displaceScaleBlock);

    // With twist off in `source`, the old `twistRotate` and `twistPhase` stay, so the two objects
    // may still compare unequal. `deformEnabled` is not consulted here.
    if (twistEnabled) copy(&P::twistRotate, &P::twistPhase);
    if (bendEnabled) copy(&P::bendAxis, &P::bendAngle, &P::bendCenter);
    if (taperEnabled) copy(&P::taperAmount, &P::taperCurve, &P::taperSymmetrical);
    if (displaceEnabled) {
        copy(&P::perlinNoiseIntensity, &P::perlinNoiseScale, &P::perlinNoiseRoughness,
             &P::perlinNoisePeaks, &P::cellularNoiseIntensity, &P::cellularNoiseScale,
             &P::cellularNoiseJitter, &P::noiseSeed, &P::noiseBlur, &P::noiseMinMax,
             &P::noiseEvolution, &P::noiseExpansionOffset, &P::noiseSmoothNormals);
    }
    if (fractalEnabled) {
        copy(&P::fractal, &P::fractalDistort, &P::fractalScale, &P::fractalEvolution,
             &P::fractalExponent, &P::fractalMin, &P::fractalMax, &P::fractalOffset,
             &P::distortionDirectionScale, &P::fractalDistortionMethod);
    }
}

}  // namespace voxtrel
