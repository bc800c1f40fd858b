// Taps on a spiral inside the unit disc. FOR_EACH_TAP(f) calls f with each offset.
uniform float samples;

vec2 spiralOffset(float t) {
    float angle = 2.0 * 3.141 * t;
    angle += (rand(vec2(sin(angle), cos(angle)) * t) - 0.5) * 2.0;
    return vec2(sin(angle), cos(angle)) * t;
}

#define TAP_COUNT samples
#define FOR_EACH_TAP(f) for (float i = 0.0; i < samples; ++i) f(spiralOffset(i / samples));
