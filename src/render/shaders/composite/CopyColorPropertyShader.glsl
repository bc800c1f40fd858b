// Copies two textures into two targets.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else

in vec2 texCoords;
out vec4 fragData[2];

uniform sampler2D colorTexture;
uniform sampler2D propertyTexture;

void main() {
    fragData[0] = texture(colorTexture, texCoords);
    fragData[1] = texture(propertyTexture, texCoords);
}
#endif
