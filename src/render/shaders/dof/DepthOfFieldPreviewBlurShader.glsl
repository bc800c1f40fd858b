// The "Preview Blur" depth of field.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "dof/Defocus.glsl"
#include "dof/SpiralTaps.glsl"

const float kTapScale = 0.25;
const bool kBackgroundIsSharp = false;

#include "dof/PreviewBlur.glsl"
#endif
