// Copies one texture.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else

in vec2 texCoords;
out vec4 fragData[1];

uniform sampler2D colorTexture;

void main() { fragData[0] = texture(colorTexture, texCoords); }
#endif
