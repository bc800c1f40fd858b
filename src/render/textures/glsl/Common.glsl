#version 150 core

// The start of every fragment stage in this folder.

in vec2 texCoords;
out vec4 fragData[1];

uniform float sampleLod;

uniform vec3 initialCoord;
uniform vec3 coordIncX;
uniform vec3 coordIncY;

// The direction of the fragment, when a cube's face is drawn.
vec3 faceDirection() {
    return initialCoord + texCoords.x * coordIncX + texCoords.y * coordIncY;
}

uniform sampler2D samplesSampler;
uniform int numSamples;
uniform int roughnessLayer;

vec3 tableSample(int index) {
    return texelFetch(samplesSampler, ivec2(index, roughnessLayer), 0).xyz;
}
