// Blurs by the defocus of the mean position around the pixel, so that the blur has no hard edges.
vec4 positionSum;  // w counts the taps that found geometry
float blurRadius;
vec4 colorSum;

void addPosition(vec2 tap) {
    vec3 position = positionAt(tap * dofSpacing);
    positionSum += isGeometry(position.z) ? vec4(position, 1.0) : vec4(0.0);
}

void addColor(vec2 tap) { colorSum += colorAt(tap * blurRadius); }

void main() {
    fragData[0] = colorAt(vec2(0.0));

    positionSum = vec4(0.0);
    FOR_EACH_TAP(addPosition)
    if (positionSum.w == 0.0) return;

    blurRadius = defocus(positionSum.xyz / positionSum.w) / 3.0;
    colorSum = vec4(0.0);
    FOR_EACH_TAP(addColor)
    fragData[0] = colorSum / TAP_COUNT;
}
