// The "Continuous Blur" depth of field.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "dof/Defocus.glsl"
#include "dof/SpiralTaps.glsl"
#include "dof/ContinuousBlur.glsl"
#endif
