// Blurs a cube map as a rough surface would that is seen along its normal.

uniform samplerCube textureSampler;

void main() {
    vec3 normal = normalize(faceDirection());
    vec3 up = abs(normal.z) < 0.999 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    vec3 tangent = normalize(cross(up, normal));
    mat3 frame = mat3(tangent, cross(normal, tangent), normal);

    vec4 sum = vec4(0.0);
    float totalWeight = 0.0;
    for (int i = 0; i < numSamples; ++i) {
        // Reflected in the tangent frame, where the normal is +z.
        vec3 light = reflect(vec3(0.0, 0.0, -1.0), tableSample(i));
        float weight = max(light.z, 0.0);
        sum += textureLod(textureSampler, frame * light, sampleLod) * weight;
        totalWeight += weight;
    }
    fragData[0] = sum / totalWeight;
}
