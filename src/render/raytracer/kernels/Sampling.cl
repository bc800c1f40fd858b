// Random numbers, and the directions and points that they choose.

// The built-in normalize guards against overflow, at several times the cost.
static float3 unit(float3 v) {
    return v * rsqrt(dot(v, v));
}

// In [0, 1), from two multiply-with-carry generators.
static float rand_float(uint2* seed) {
    *seed = (uint2)(36969, 18000) * (*seed & 65535u) + (*seed >> 16);
    const uint bits = (seed->x << 16) + seed->y;
    return (as_float((bits & 0x007FFFFFu) | 0x40000000u) - 2.0f) / 2.0f;
}

// A point of a disc or a cone, in polar form.
typedef struct {
    float2 bearing;  // The cosine and sine of its angle around the axis.
    float inward;    // 0 at the rim, 1 at the axis.
} s_polar;

// A random point in one cell of a square grid over [-1, 1].
static s_polar stratified_sample(uint sample, uint samplesPerAxis, uint2* seed) {
    const float inv = 1.0f / samplesPerAxis;
    const float2 cell = (float2)(sample % samplesPerAxis, sample / samplesPerAxis);
    const float r1 = rand_float(seed);
    const float r2 = rand_float(seed);
    const float2 jitter = ((float2)(r1, r2) - 0.5f) * 2.0f * inv;
    const float2 offset = (cell + 0.5f) * inv * 2.0f - 1.0f + jitter;

    const float squared = dot(offset, offset);
    if (squared == 0.0f) return (s_polar){(float2)(-1.0f, 0.0f), 1.0f};

    // The bearing is the offset's, half a turn on. The way out is its length over cos a + sin a,
    // with a its angle within the quadrant. Neither needs the angle itself.
    const float outward = squared / (fabs(offset.x) + fabs(offset.y));
    return (s_polar){-offset * rsqrt(squared), max(1.0f - outward, 0.0f)};
}

// The unit vector across `direction` with that bearing.
static float3 perpendicular(float3 direction, float2 bearing) {
    const float3 side = unit((float3)(1.0f));
    float3 across = side - dot(side, direction) * direction;
    if (dot(across, across) < 1e-6f) across = (float3)(1.0f, 0.0f, 0.0f) - direction.x * direction;

    const float3 xDir = unit(across);
    return xDir * bearing.x + cross(xDir, direction) * bearing.y;
}

// `spread` is the cosine of the cone's half angle, and `height` runs from its rim to its axis.
static float3 random_uniform_cone(float3 direction, float spread, float2 bearing, float height) {
    const float z = height * (1.0f - spread) + spread;
    const float r = sqrt(max(1.0f - z * z, 0.0f));
    return unit(r * perpendicular(direction, bearing) + z * direction);
}

// A point of the unit disc across `direction`, whose circle encloses the share `area` of the disc.
static float3 random_uniform_circle(float3 direction, float2 bearing, float area) {
    return sqrt(area) * perpendicular(direction, bearing);
}
