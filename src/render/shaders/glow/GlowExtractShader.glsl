// Picks out the part of a picture that glows.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "common/Math.glsl"
#include "common/Color.glsl"

in vec2 texCoords;
out vec4 fragData[2];

const int kFromLuminance = 0;

uniform sampler2D colorTexture;
uniform sampler2D propertyTexture_Glow;  // r: the material's glow amount, g: its illumination
uniform float thresholdLow;
uniform float thresholdSoftness;
uniform int extractionMode;

float fadeBelow(float value, float threshold) {
    return pow(saturate(value / max(threshold, kTiny)), 1.0 + 20.0 * (1.0 - thresholdSoftness));
}

void main() {
    vec4 color = texture(colorTexture, texCoords);
    float alpha = color.a > 0.0 ? color.a : 1.0;
    color.rgb = compressHighlights(color.rgb / alpha) * alpha;
    fragData[1] = color;

    float threshold = pow(max(thresholdLow, 0.0), 2.2);
    vec2 glow = texture(propertyTexture_Glow, texCoords).rg;
    if (extractionMode == kFromLuminance) {
        float brightness = luminance(color.rgb);
        if (brightness < threshold) color *= fadeBelow(brightness, threshold);
        color.a *= brightest(color.rgb);
    } else {
        if (glow.g <= threshold) color *= fadeBelow(glow.g, threshold);
        color *= glow.g;
    }
    fragData[0] = color * glow.r;
}
#endif
