// Simplex noise in four dimensions, from about -1 to 1.
#include "deform/Permutation.glsl"

const float SKEW = 0.309016994374947451;
const float UNSKEW = 0.138196601125011;

// One of 7 x 7 x 6 points, folded onto a cross polytope and brought to about unit length.
vec4 simplexGradient(float hash) {
    vec3 grid = floor(fract(hash / vec3(294.0, 49.0, 7.0)) * 7.0) / 7.0 - 1.0;
    float height = 1.5 - dot(abs(grid), vec3(1.0));
    if (height < 0.0) grid += 1.0 - 2.0 * step(0.0, grid);
    vec4 gradient = vec4(grid, height);
    return gradient * (1.79284291400159 - 0.85373472095314 * dot(gradient, gradient));
}

// For each coordinate, how many of the others lie below it. Of two equal ones the first wins.
vec4 rankCoordinates(vec4 p) {
    vec3 xWins = step(p.yzw, p.xxx);
    vec2 yWins = step(p.zw, p.yy);
    float zWins = step(p.w, p.z);
    return vec4(xWins.x + xWins.y + xWins.z, 1.0 - xWins.x + yWins.x + yWins.y,
                2.0 - xWins.y - yWins.x + zWins, 3.0 - xWins.z - yWins.y - zWins);
}

float simplexNoise(vec4 p) {
    vec4 cell = floor(p + dot(p, vec4(SKEW)));
    vec4 inCell = p - cell + dot(cell, vec4(UNSKEW));
    vec4 rank = rankCoordinates(inCell);
    cell = mod(cell, 289.0);

    float sum = 0.0;
    for (int corner = 0; corner < 5; ++corner) {
        vec4 taken = step(3.5 - float(corner), rank);
        vec4 lattice = cell + taken;
        float hash =
            permute(permute(permute(permute(lattice.w) + lattice.z) + lattice.y) + lattice.x);

        vec4 offset = inCell - taken + float(corner) * UNSKEW;
        float falloff = max(0.6 - dot(offset, offset), 0.0);
        falloff *= falloff;
        sum += falloff * falloff * dot(simplexGradient(hash), offset);
    }
    return 49.0 * sum;
}
