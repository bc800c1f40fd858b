#version 150 core
// Turns summed occlusion into the share of ambient light that arrives.
in vec2 texCoords;
out vec4 fragData[1];

uniform sampler2D aoSampler;
uniform float aoGamma;
uniform float aoMultiplier;

void main() {
    float occlusion = texture(aoSampler, texCoords).r * aoMultiplier;
    fragData[0] = vec4(pow(max(1.0 - occlusion, 1e-30), aoGamma));
}
