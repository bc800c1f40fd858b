// Turns a picture in the host's form (alpha first, straight, gamma-corrected) back into linear,
// premultiplied RGBA.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "common/Color.glsl"

in vec2 texCoords;
out vec4 fragData[1];

uniform sampler2D data;
uniform float gamma;

void main() {
    vec4 color = max(texture(data, texCoords).gbar, 0.0);
    fragData[0] = vec4(applyGamma(color.rgb, gamma) * color.a, color.a);
}
#endif
