// The "Preview Blur" depth of field for old drivers.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "dof/Defocus.glsl"
#include "dof/FixedTaps90.glsl"

const float kTapScale = 0.5;
const bool kBackgroundIsSharp = true;

#include "dof/PreviewBlur.glsl"
#endif
