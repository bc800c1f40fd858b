// Draws the heights by which the deformer displaces: procedural noise plus two blended maps.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "deform/CellularNoise.glsl"

in vec2 texCoords;
out vec4 fragData[1];

uniform bool proceduralDisplace;
uniform float perlinNoiseIntensity;
uniform float perlinNoiseScale;
uniform float perlinNoiseRoughness;
uniform float perlinNoisePeaks;
uniform float cellularNoiseIntensity;
uniform float cellularNoiseScale;
uniform float cellularNoiseJitter;
uniform float noiseSeed;
uniform float noiseBlur;
uniform vec2 noiseMinMax;
uniform float noiseEvolution;
uniform float noiseExpansionOffset;

uniform sampler2D displacementMap;
uniform sampler2D displacementBlendMap;
uniform vec4 uvOffsetRepeat;
uniform float displacementMapAmount;
uniform float displacementMapBlur;
uniform float blendDisplacementMapFactor;

const float TEXEL = 1.0 / 1024.0;
const int NOISE_BLUR_REACH = 4;

// In texels. Some drivers end a shader's loops after 65,535 turns in all.
const float MAX_MAP_BLUR = 64.0;

float rand2(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453) * 2.0 - 1.0;
}

float valueRow(vec2 cell, float along) {
    float middle = rand2(cell);
    return mix(rand2(cell - vec2(1.0, 0.0)) + middle, rand2(cell + vec2(1.0, 0.0)) + middle,
               along) / 2.0;
}

float valueLayer(vec2 p, float seed, float scale) {
    p *= (1.0 + perlinNoiseScale) * scale * 4.0;
    vec2 cell = floor(p) + (noiseSeed + seed);
    vec2 ease = smoothstep(0.0, 1.0, fract(p));
    return mix(valueRow(cell, ease.x), valueRow(cell + vec2(0.0, 1.0), ease.x), ease.y);
}

float valueOctaves(vec2 p, float seed) {
    float detail = valueLayer(p, seed + 1.0, 3.5) * 0.5 + valueLayer(p, seed + 2.0, 4.0) * 0.4 +
                   valueLayer(p, seed + 3.0, 4.5) * 0.3 + valueLayer(p, seed + 4.0, 8.0) * 0.15;
    return valueLayer(p, seed, 1.0) + detail * perlinNoiseRoughness;
}

float perlinNoise(vec2 p) {
    float blended = mix(valueOctaves(p, floor(noiseEvolution)),
                        valueOctaves(p, ceil(noiseEvolution)), fract(noiseEvolution));
    return blended / (1.0 + 1.35 * perlinNoiseRoughness);
}

// The cellular noise in x and the value noise in y.
vec2 noiseAt(vec2 uv) {
    vec2 noise = vec2(0.0);
    if (cellularNoiseIntensity != 0.0) {
        vec3 p = vec3(uv * (1.0 + cellularNoiseScale) * 2.0, noiseEvolution * 0.25);
        noise.x = cellularNoise(p, cellularNoiseJitter);
    }
    if (perlinNoiseIntensity != 0.0) noise.y = perlinNoise(uv);
    return noise;
}

float noiseHeight(vec2 uv) {
    // Without a blur all taps would fall on one point.
    int reach = noiseBlur != 0.0 ? NOISE_BLUR_REACH : 0;
    vec3 sum = vec3(0.0);
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            float weight = 1.0 - length(vec2(x, y)) / float(NOISE_BLUR_REACH);
            if (weight > 0.0) sum += vec3(noiseAt(uv + vec2(x, y) * 0.2 * noiseBlur), 1.0) * weight;
        }
    }

    vec2 noise = (sum.xy / sum.z + 1.0) / 2.0;
    noise.y = pow(max(noise.y, 1e-9), perlinNoisePeaks);
    noise = min(max(noise, noiseMinMax.x), noiseMinMax.y);
    return dot(noise, vec2(cellularNoiseIntensity, perlinNoiseIntensity)) + noiseExpansionOffset;
}

float luminanceAt(sampler2D map, vec2 centre, int x, int y) {
    return dot(texture(map, centre + vec2(x, y) * TEXEL).rgb, vec3(0.299, 0.587, 0.114));
}

float mapHeight(sampler2D map, vec2 uv) {
    vec2 centre = uv * uvOffsetRepeat.zw + uvOffsetRepeat.xy;
    vec2 sum = vec2(0.0, 9.0);
    for (int i = 0; i < 9; ++i) sum.x += luminanceAt(map, centre, i % 3 - 1, i / 3 - 1);

    if (displacementMapBlur > 0.0) {
        float radius = min(10.0 * displacementMapBlur, MAX_MAP_BLUR);
        int reach = int(radius);
        for (int y = -reach; y <= reach; ++y) {
            for (int x = -reach; x <= reach; ++x) {
                float weight = 1.0 - length(vec2(x, y)) / radius;
                if (weight > 0.0) sum += vec2(luminanceAt(map, centre, x, y), 1.0) * weight;
            }
        }
    }
    return sum.x / sum.y * displacementMapAmount;
}

void main() {
    float height = mapHeight(displacementMap, texCoords);
    if (blendDisplacementMapFactor > 0.0) {
        height = mix(height, mapHeight(displacementBlendMap, texCoords), blendDisplacementMapFactor);
    }
    if (proceduralDisplace) height += noiseHeight(texCoords);
    fragData[0] = vec4(height, 0.0, 0.0, 1.0);
}
#endif
