// Shows the world position of each pixel, or a matte that fades out across a plane.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "common/Math.glsl"
#include "common/Color.glsl"

in vec2 texCoords;
out vec4 fragData[1];

const int kMatteMode = 2;

uniform sampler2D colorTexture;
uniform sampler2D propertyTexture;
uniform mat4 inverseView;
uniform int mode;
uniform vec3 position;   // a point of the plane
uniform vec3 direction;  // its normal
uniform float feather;
uniform float thickness;
uniform float gamma;
uniform float clipVal;
uniform bool doubleSided;
uniform bool invert;

vec3 matteAt(vec3 world) {
    float height = dot(world - position, direction);
    if (doubleSided) height = abs(height);
    float matte = saturate(1.0 - (height - thickness) / (feather + 0.001));
    if (invert) matte = 1.0 - matte;
    return applyGamma(vec3(matte * clipVal), gamma);
}

void main() {
    float alpha = texture(colorTexture, texCoords).a;
    vec3 world = (inverseView * vec4(texture(propertyTexture, texCoords).gba, 1.0)).xyz;
    fragData[0] = vec4(mode == kMatteMode ? matteAt(world) : world, alpha) * alpha;
}
#endif
