// Writes the eye-space position of the property pass as a colour.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else

in vec2 texCoords;
out vec4 fragData[1];

uniform sampler2D propertyTexture;

void main() { fragData[0] = vec4(texture(propertyTexture, texCoords).gba, 1.0); }
#endif
