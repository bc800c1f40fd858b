// What the depth-of-field passes share. They measure defocus by looking at a point through the real
// camera and through one moved across the aperture: in focus, the two agree.
#include "common/Math.glsl"

in vec2 texCoords;
out vec4 fragData[1];

uniform sampler2D colorTexture;
uniform sampler2D propertyTexture;
uniform vec2 texelSize;
uniform mat4 projectionMatrix;
uniform mat4 invViewMatrix;
uniform mat4 dofProjectionMatrix;
uniform mat4 dofViewMatrix;
uniform float dofSpacing;

// Offsets are in texels, and positions in eye space.
vec4 colorAt(vec2 offset) { return textureLod(colorTexture, texCoords + offset * texelSize, 0.0); }

vec3 positionAt(vec2 offset) {
    return textureLod(propertyTexture, texCoords + offset * texelSize, 0.0).gba;
}

bool isGeometry(float z) { return z < -0.1; }

float defocus(vec3 position) {
    vec4 sharp = projectionMatrix * vec4(position, 1.0);
    vec4 moved = dofProjectionMatrix * (dofViewMatrix * (invViewMatrix * vec4(position, 1.0)));
    return length(moved.xy - sharp.xy);
}

float defocusAtDepth(float z) { return defocus(vec3(0.0, 0.0, z)); }
