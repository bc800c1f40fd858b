// The mean of 3 x 3 texels.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else

in vec2 texCoords;
out vec4 fragData[1];

uniform sampler2D colorTexture;
uniform vec2 texelSize;

void main() {
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(colorTexture, texCoords + vec2(x, y) * texelSize);
        }
    }
    fragData[0] = sum / 9.0;
}
#endif
