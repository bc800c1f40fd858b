// The "Focus Indicator": what is in focus turns red.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "dof/Defocus.glsl"

void main() {
    float focus = 1.0 - saturate(defocus(positionAt(vec2(0.0))) / max(dofSpacing, kTiny));
    fragData[0] = mix(colorAt(vec2(0.0)), vec4(1.0, 0.0, 0.0, 1.0), saturate(square(focus) * 1.5));
}
#endif
