// One direction of a separable Gaussian blur. Each weight comes from the one before it by two
// multiplications.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "common/Math.glsl"

in vec2 texCoords;
out vec4 fragData[1];

uniform sampler2D colorTexture;
uniform vec2 blurDirection;  // (1, 0) or (0, 1)
uniform vec2 texelSize;
uniform int samples;         // the radius in texels
uniform int sampleIterator;  // 2 reads every other texel

// Every tap is at a texel's centre, where fetching is much cheaper than filtering.
vec4 colorAt(ivec2 texel) {
    return texelFetch(colorTexture, clamp(texel, ivec2(0), textureSize(colorTexture, 0) - 1), 0);
}

void main() {
    float spread = float(samples / sampleIterator) / 3.0;
    float sigma = max(spread, 1.0);
    float falloff = exp(-0.5 / (sigma * sigma));

    // The weight, its ratio to the next weight, and that ratio's to the next ratio.
    vec3 gaussian = vec3(1.0 / (sqrt(kTwoPi) * sigma), falloff, falloff * falloff);

    ivec2 texel = ivec2(texCoords / texelSize);
    vec4 centre = colorAt(texel);
    vec4 sum = centre * gaussian.x;

    // Not quite the sum of the weights applied; the brightness of every glow is tuned to it.
    float total = 2.0 * gaussian.x;
    gaussian.xy *= gaussian.yz;
    for (int i = 1; i < samples; i += sampleIterator) {
        ivec2 offset = ivec2(blurDirection) * i;
        sum += (colorAt(texel + offset) + colorAt(texel - offset)) * gaussian.x;
        gaussian.xy *= gaussian.yz;
        total += 2.0 * gaussian.x;
    }

    vec4 blurred = spread < 1.0 ? centre : sum / total;
    fragData[0] = total > 0.0 && sum.a > 0.0 ? blurred : vec4(0.0);
}
#endif
