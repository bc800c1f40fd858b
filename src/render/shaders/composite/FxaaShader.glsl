// Fast approximate anti-aliasing (FXAA). A pixel on a stair step is resampled toward the other side
// of the edge, the further the nearer it is to the end of its step; a lone pixel is blurred.
#ifdef VERT_SHADER
#include "common/FullScreenVertex.glsl"
#else

in vec2 texCoords;
out vec4 fragData[1];

const float kEdgeThreshold = 1.0 / 8.0;
const float kMinEdgeThreshold = 1.0 / 24.0;
const int kSearchSteps = 16;
const float kSearchThreshold = 1.0 / 4.0;
const float kSubpixelCap = 3.0 / 4.0;
const float kSubpixelTrim = 1.0 / 4.0;

uniform sampler2D mainTex;
uniform vec2 texelSize;

vec4 colorAt(vec2 offset) { return textureLod(mainTex, texCoords + offset * texelSize, 0.0); }
float luma(vec4 color) { return color.g * (0.587 / 0.299) + color.r; }

// How sharply three values in a row bend.
float bend(float before, float middle, float after) { return abs(before - 2.0 * middle + after); }

// Walks along the edge until its luma changes. Gives the distance in texels, and the change there.
vec2 findEdgeEnd(vec2 start, vec2 along, float edgeLuma, float tolerance) {
    float change = 0.0;
    int steps = 1;
    for (; steps <= kSearchSteps; ++steps) {
        change = luma(colorAt(start + along * float(steps))) - edgeLuma;
        if (abs(change) >= tolerance) break;
    }
    return vec2(steps, change);
}

// Where to resample, given the lumas on the two sides of an edge that runs at right angles to
// `across`.
vec2 edgeOffset(vec2 across, float before, float middle, float after) {
    bool beforeIsSteeper = abs(before - middle) >= abs(after - middle);
    float other = beforeIsSteeper ? before : after;
    vec2 toward = beforeIsSteeper ? -across : across;

    float edgeLuma = 0.5 * (other + middle);
    float tolerance = abs(other - middle) * kSearchThreshold;
    vec2 backEnd = findEdgeEnd(0.5 * toward, -across.yx, edgeLuma, tolerance);
    vec2 frontEnd = findEdgeEnd(0.5 * toward, across.yx, edgeLuma, tolerance);
    vec2 nearEnd = backEnd.x < frontEnd.x ? backEnd : frontEnd;

    // Where the step ends in this pixel's own shade, the pixel across the edge does the blending.
    if ((middle < edgeLuma) == (nearEnd.y < 0.0)) return vec2(0.0);
    return toward * (0.5 - nearEnd.x / (backEnd.x + frontEnd.x));
}

void main() {
    vec4 centre = colorAt(vec2(0, 0));
    vec4 north = colorAt(vec2(0, -1));
    vec4 south = colorAt(vec2(0, 1));
    vec4 west = colorAt(vec2(-1, 0));
    vec4 east = colorAt(vec2(1, 0));
    float m = luma(centre), n = luma(north), s = luma(south), w = luma(west), e = luma(east);

    float highest = max(m, max(max(n, s), max(w, e)));
    float contrast = highest - min(m, min(min(n, s), min(w, e)));
    if (contrast < max(kMinEdgeThreshold, highest * kEdgeThreshold)) {
        fragData[0] = centre;
        return;
    }

    vec4 northWest = colorAt(vec2(-1, -1));
    vec4 northEast = colorAt(vec2(1, -1));
    vec4 southWest = colorAt(vec2(-1, 1));
    vec4 southEast = colorAt(vec2(1, 1));
    float nw = luma(northWest), ne = luma(northEast), sw = luma(southWest), se = luma(southEast);

    float verticalEdge = bend(nw, n, ne) + 2.0 * bend(w, m, e) + bend(sw, s, se);
    float horizontalEdge = bend(nw, w, sw) + 2.0 * bend(n, m, s) + bend(ne, e, se);
    bool horizontal = horizontalEdge >= verticalEdge;
    vec2 offset = edgeOffset(horizontal ? vec2(0, 1) : vec2(1, 0), horizontal ? n : w, m,
                             horizontal ? s : e);

    vec4 blurred = (centre + north + south + west + east + northWest + northEast + southWest +
                    southEast) / 9.0;
    float loneliness = abs(0.25 * (n + s + w + e) - m) / contrast;
    float blur = clamp((loneliness - kSubpixelTrim) / (1.0 - kSubpixelTrim), 0.0, kSubpixelCap);
    fragData[0] = mix(colorAt(offset), blurred, blur);
}
#endif
