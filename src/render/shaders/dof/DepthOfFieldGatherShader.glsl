// Depth of field that gathers every texel of a disc, each weighted by its own defocus.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "dof/Defocus.glsl"

const float kMaxRadius = 50.0;

uniform vec2 downsample;

float blurRadiusAt(vec2 offset) {
    float scale = length(texelSize) * dofSpacing / max(length(downsample), kTiny);
    return clamp(defocusAtDepth(positionAt(offset).z) * scale, 0.0, kMaxRadius);
}

void main() {
    float radius = max(1.0, blurRadiusAt(vec2(0.0)));
    float inner = floor(radius);
    float outer = ceil(radius);

    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (float y = -outer; y < outer; ++y) {
        for (float x = -outer; x < outer; ++x) {
            float squared = x * x + y * y;
            bool inDisc = squared <= inner * inner && max(x, y) < inner;
            bool inRing = squared > inner * inner && squared <= outer * outer;
            if (!inDisc && !inRing) continue;

            float weight = blurRadiusAt(vec2(x, y));
            sum += colorAt(vec2(x, y)) * weight;
            total += weight;
        }
    }
    fragData[0] = total > 0.0 ? sum / total : colorAt(vec2(0.0));
}
#endif
