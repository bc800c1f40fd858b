// Shrinks a supersampled tile with a box filter, and gives an Add or Screen layer its coverage.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "common/Color.glsl"

in vec2 texCoords;
out vec4 fragData[2];

uniform sampler2D sampleTexture[2];
uniform int numSamples;  // along each axis
uniform int blendMode;
uniform vec2 texelSize;
uniform float gamma;

vec4 blockMean(sampler2D image) {
    float centre = 0.5 * float(numSamples) - 0.5;
    vec4 sum = vec4(0.0);
    for (int y = 0; y < numSamples; ++y) {
        for (int x = 0; x < numSamples; ++x) {
            sum += textureLod(image, texCoords + (vec2(x, y) - centre) * texelSize, 0.0);
        }
    }
    return sum / float(numSamples * numSamples);
}

void main() {
    vec4 color = blockMean(sampleTexture[0]);
    if (blendMode != 0) {
        // Light that is added covers as much as it is bright.
        float coverage = min(1.0, brightest(applyGamma(color.rgb, gamma)));
        color.a *= coverage;
        if (coverage > 0.0) color.rgb /= coverage;
    }
    fragData[0] = color;
    fragData[1] = blockMean(sampleTexture[1]);
}
#endif
