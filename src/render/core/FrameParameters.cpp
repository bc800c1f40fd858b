/*
 * Copies the settings that may vary between samples out of a render request, and leaves ambient
 * occlusion, shadows, the sample count, depth of field and the driver flag as they were.
 */
#include "render/core/FrameParameters.h"

namespace voxtrel {

void FrameParameters::CopySampleSettings(const RenderSettings& request) {
    requestBlock = request.requestBlock;
    view = request.camera.view;
    projection = request.camera.projection;
    glow = request.glow;
    backgroundGlow = request.backgroundGlow;
    worldPosition = request.worldPosition;
    background = request.passBackground;
    gamma = request.gamma;
    highlightCompression = request.highlightCompression;
    fxaaPasses = request.fxaaSmoothing;
    outputPass = request.outputPass;
    dofPass = request.dofPass;
    subsamplePostEffects = request.subsamplePostEffects;
}

}  // namespace voxtrel
