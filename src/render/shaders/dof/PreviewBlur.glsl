// Blurs by the mean circle of confusion around the pixel, and keeps nearer surfaces from bleeding
// into it. The including shader sets kTapScale and kBackgroundIsSharp.
uniform float depthThreshold;

float defocusSum;
float geometryTaps;
float centreZ;
float confusion;
vec4 colorSum;
float weightSum;

void addDefocus(vec2 tap) {
    float z = positionAt(tap * dofSpacing * kTapScale).z;
    defocusSum += isGeometry(z) ? defocusAtDepth(z) : 0.0;
    geometryTaps += float(isGeometry(z));
}

void addColor(vec2 tap) {
    vec2 offset = tap * confusion * kTapScale;
    float z = positionAt(offset).z;
    float nearer = isGeometry(z) ? saturate((z - centreZ) / max(depthThreshold, kTiny)) : 0.0;
    colorSum += colorAt(offset) * (1.0 - nearer);
    weightSum += 1.0 - nearer;
}

void main() {
    fragData[0] = colorAt(vec2(0.0));

    defocusSum = 0.0;
    geometryTaps = 0.0;
    FOR_EACH_TAP(addDefocus)
    if (defocusSum <= 0.0) return;

    confusion = defocusSum / (kBackgroundIsSharp ? TAP_COUNT : geometryTaps);
    centreZ = positionAt(vec2(0.0)).z;
    colorSum = vec4(0.0);
    weightSum = 0.0;
    FOR_EACH_TAP(addColor)
    if (weightSum > 0.0) fragData[0] = colorSum / weightSum;
}
