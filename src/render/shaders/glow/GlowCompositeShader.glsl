// Colours the two blurred glows and lays them over the picture.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else
#include "common/Math.glsl"
#include "common/Color.glsl"

in vec2 texCoords;
out vec4 fragData[1];

const int kTransferAdd = 0;
const int kTransferGlowOnly = 1;
const int kTransferAddBehind = 2;
const int kColorTint = 1;

uniform sampler2D colorTexture;
uniform sampler2D glowTexture;
uniform sampler2D glowHighlightTexture;
uniform float intensity;
uniform float highlightIntensity;
uniform int transferMode;
uniform vec4 color;
uniform int colorMode;
uniform float chromaticDiffractionIntensity;  // in percent
uniform float chromaticDiffractionSpread;
uniform float saturation;
uniform float gamma;
uniform float alphaBoost;

// Green and blue are read nearer the middle of the frame, as through a cheap lens.
vec4 diffractedGlow() {
    vec2 toMiddle = 0.5 - texCoords;
    float radius = max(length(toMiddle), kTiny);
    float amount = chromaticDiffractionIntensity / 100.0;
    float spread = (0.1 + chromaticDiffractionSpread) * amount;
    vec2 shift = toMiddle / radius * pow(radius * 0.15, 0.75) * spread;

    vec4 red = texture(glowTexture, texCoords);
    vec4 green = texture(glowTexture, texCoords + shift);
    vec4 blue = texture(glowTexture, texCoords + 2.0 * shift);
    return vec4(mix(red.rgb, vec3(red.r, green.g, blue.b), amount),
                (red.a + green.a + blue.a) / 3.0);
}

vec4 mainGlow() {
    vec4 glow = diffractedGlow();
    glow.a *= saturate(intensity);
    return vec4(unpremultiplied(glow) * intensity * glow.a, glow.a);
}

vec4 highlightGlow() {
    vec4 glow = texture(glowHighlightTexture, texCoords);
    glow.a *= saturate(highlightIntensity);
    glow = vec4(unpremultiplied(glow), glow.a) * highlightIntensity;
    return vec4(glow.rgb * glow.a, glow.a);
}

vec4 graded(vec4 glow) {
    // A tint leaves the hot core of the glow its own colour.
    float core = colorMode == kColorTint ? pow(saturate(luminance(glow.rgb)), 2.2) : 0.0;
    glow = applyGamma(mix(glow * color, glow, core), 2.2 / max(gamma, kTiny));
    return vec4(mix(vec3(luminance(glow.rgb)), glow.rgb, saturation), glow.a);
}

void main() {
    vec4 wide = mainGlow();
    vec4 highlight = highlightGlow();
    float coverage = wide.a + highlight.a;
    vec4 glow =
        graded(vec4(wide.rgb + highlight.rgb, brightest(wide.rgb) + brightest(highlight.rgb)));

    vec4 image = texture(colorTexture, texCoords);
    if (transferMode == kTransferGlowOnly) {
        image = glow;
    } else if (transferMode == kTransferAdd || transferMode == kTransferAddBehind) {
        float room = transferMode == kTransferAddBehind ? saturate(1.0 - image.a) : 1.0;
        image.rgb += glow.rgb * alphaBoost * room;
        image.a = min(1.0, mix(image.a + glow.a * alphaBoost, image.a + coverage, image.a));
    }
    fragData[0] = image;
}
#endif
