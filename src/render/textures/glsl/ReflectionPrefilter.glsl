// Blurs a mirror's picture with a weighted disc of samples.

uniform sampler2D textureSampler;

void main() {
    vec4 sum = vec4(0.0);
    float totalWeight = 0.0;
    for (int i = 0; i < numSamples; ++i) {
        vec3 point = tableSample(i);
        vec4 color = textureLod(textureSampler, texCoords + point.xy, sampleLod);
        // Uncompressed, each highlight would leave a copy of itself for every sample.
        sum += (min(color, 1.0) + log2(max(color, 1.0))) * point.z;
        totalWeight += point.z;
    }
    fragData[0] = sum / totalWeight;
}
