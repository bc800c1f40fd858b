// Blurs the ambient occlusion along one direction, but not across steps in depth or creases. With
// USE_CUSTOM_RESOLVE, each sample of the multisampled normals steers a blur of its own.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "common/Math.glsl"
#include "occlusion/NormalTexture.glsl"

in vec2 texCoords;
out vec4 fragData[1];

const float kBackgroundDepth = 250000.0;

#ifdef USE_CUSTOM_RESOLVE
uniform int multiSampleCount;
#else
const int multiSampleCount = 1;
#endif

uniform sampler2D blurTexture;
uniform vec2 blurDirection;  // one step, in texture coordinates
uniform int samples;         // the radius in steps
uniform float depthThreshold;
uniform float normalThreshold;
uniform float darken;

// The normal in xyz and the depth in w.
vec4 surfaceAt(vec2 uv, int sampleId) {
    vec4 texel = normalTexel(uv, sampleId);
    return vec4(texel.xyz, texel.w != 0.0 ? 1.0 / texel.w : kBackgroundDepth);
}

float likeness(vec4 a, vec4 b) {
    float depthStep = saturate(abs(a.w - b.w) / max(depthThreshold, kTiny));
    float alignment = saturate(abs(dot(a.xyz, b.xyz)) / max(normalThreshold, kTiny));
    return (1.0 - square(depthStep)) * square(alignment);
}

float blurred(int sampleId) {
    vec4 centre = surfaceAt(texCoords, sampleId);
    if (centre.xyz == vec3(0.0)) return 1.0;

    float sum = 0.0;
    float total = 0.0;
    for (int i = -samples; i <= samples; ++i) {
        vec2 uv = texCoords + blurDirection * float(i);
        float weight = 1.0 - square(float(i) / float(samples + 1));
        weight *= likeness(centre, surfaceAt(uv, sampleId));
        sum += textureLod(blurTexture, uv, 0.0).r * weight;
        total += weight;
    }
    return total > 0.0 ? saturate(pow(max(sum / total, 0.0), 1.0 + darken)) : 1.0;
}

void main() {
    float sum = 0.0;
    for (int sampleId = 0; sampleId < multiSampleCount; ++sampleId) sum += blurred(sampleId);
    fragData[0] = vec4(sum / float(multiSampleCount));
}
#endif
