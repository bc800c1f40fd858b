// Screen-space ambient occlusion: how much of the surface around a pixel rises above its horizon.
// With USE_CUSTOM_RESOLVE, one draw handles one sample of the multisampled normals.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "common/Math.glsl"
#include "occlusion/NormalTexture.glsl"

in vec2 texCoords;
out vec4 fragData[1];

const float kBackgroundDepth = 999999.0;
const float kOccluderRange = 400.0;

#ifdef USE_CUSTOM_RESOLVE
uniform int multipassSampleId;
#else
const int multipassSampleId = 0;
#endif

uniform mat4 invProjectionMatrix;
uniform mat4 invModelviewMatrix;
uniform int aoSamples;
uniform float aoIntensity;
uniform float aoRadius;
uniform float aoBias;
uniform float depthInfluence;
uniform float aoFalloffExponent;
uniform float aoContactEnhancement;

struct Surface {
    vec3 position;
    vec3 normal;
};

Surface surfaceAt(vec2 uv) {
    vec4 texel = normalTexel(uv, multipassSampleId);
    float depth = texel.w > 0.0 ? 1.0 / texel.w : kBackgroundDepth;
    vec4 ray = invProjectionMatrix * vec4(uv * 2.0 - 1.0, 1.0, 1.0);
    return Surface((invModelviewMatrix * (depth * ray)).xyz, texel.xyz);
}

// In texture coordinates. It shrinks for distant surfaces.
float searchRadius(Surface surface) {
    float farness = min(10.0, max(1.0, depthInfluence * 0.4 * length(surface.position)) * 0.01);
    return screenSize.y * aoRadius * 0.0002 * min(1.0, 1.0 / farness);
}

// A jittered cell of a square grid, wrapped onto the unit disc.
vec2 discPoint(int cell, int side, int seed) {
    vec2 jitter = 0.5 - vec2(rand(texCoords + vec2(cell + seed, cell)),
                             rand(texCoords.yx - vec2(cell, cell - seed)));
    float row = floor((float(cell) + 0.5) / float(side));
    vec2 point = (vec2(float(cell) - row * float(side), row) + 0.5 + jitter) / float(side);
    float angle = kTwoPi * point.y;
    return pow(max(point.x, kTiny), 0.5 * aoFalloffExponent) * vec2(cos(angle), sin(angle));
}

float occlusionFrom(vec2 uv, Surface surface) {
    if (uv != clamp(uv, 0.0, 1.0)) return 0.0;
    Surface other = surfaceAt(uv);

    // Surfaces that face the same way are taken for one surface, which does not shade itself.
    float crease = 1.0 - max(0.0, 3.0 * dot(other.normal, surface.normal) - 2.0);
    vec3 toOther = other.position + surface.normal * aoContactEnhancement - surface.position;
    float gap = length(toOther);
    float rise = dot(surface.normal, toOther) / max(gap, kTiny);
    float blocked = saturate((rise * crease - aoBias) / max(1.0 - aoBias, kTiny));
    return blocked * square(1.0 - min(1.0, gap / kOccluderRange)) * aoIntensity;
}

void main() {
    Surface surface = surfaceAt(texCoords);
    if (surface.normal == vec3(0.0)) {
        fragData[0] = vec4(0.0);
        return;
    }

    // The samples are spent on the largest square grids that they fill: 12 = 9 + 1 + 1 + 1.
    int budget = 4 * aoSamples;
    float radius = searchRadius(surface);
    float sum = 0.0;
    for (int taken = 0; taken < budget;) {
        int side = int(sqrt(float(budget - taken) + 0.5));
        for (int cell = 0; cell < side * side; ++cell, ++taken) {
            vec2 offset = discPoint(cell, side, taken + budget * multipassSampleId) * radius;
            sum += occlusionFrom(texCoords + offset, surface);
        }
    }
    fragData[0] = vec4(saturate(sum / float(max(budget, 1))));
}
#endif
