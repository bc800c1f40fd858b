// Turns the linear, premultiplied frame into what the host or the display takes.
#ifdef VERT_SHADER

in vec4 inVertex;
in vec2 inTexCoord;
out vec2 texCoords;

uniform float invertY;

void main() {
    gl_Position = inVertex;
    texCoords = vec2(inTexCoord.x, mix(inTexCoord.y, 1.0 - inTexCoord.y, invertY));
}

#else
#include "common/Color.glsl"

in vec2 texCoords;
out vec4 fragData[1];

uniform sampler2D blendTexture;
uniform vec4 bgColor;
uniform bool invertOrder;
uniform bool gammaCorrect;
uniform float gamma;
uniform float highlightCompression;

void main() {
    vec4 color = texture(blendTexture, texCoords);
    float alpha = min(color.a, 1.0);
    if (bgColor.a > 0.0) {
        // The colour is premultiplied already: it covers its share of the pixel as it stands.
        color = vec4(color.rgb + bgColor.rgb * (1.0 - alpha), 1.0);
    } else {
        color.rgb = unpremultiplied(vec4(color.rgb, alpha));
    }
    if (highlightCompression > 0.0) {
        color.rgb = mix(color.rgb, compressHighlights(color.rgb), highlightCompression);
    }
    if (gammaCorrect) color.rgb = applyGamma(color.rgb, gamma);
    fragData[0] = invertOrder ? color.argb : color;
}
#endif
