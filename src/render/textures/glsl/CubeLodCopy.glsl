// Draws a cube's face from another level of the cube.

uniform samplerCube textureSampler;

void main() {
    fragData[0] = textureLod(textureSampler, faceDirection(), sampleLod);
}
