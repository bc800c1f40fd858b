// The "Continuous Blur" depth of field for old drivers.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "dof/Defocus.glsl"
#include "dof/FixedTaps192.glsl"
#include "dof/ContinuousBlur.glsl"
#endif
