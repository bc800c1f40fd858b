// Cellular noise in three dimensions.
#include "deform/Permutation.glsl"

// Where a cell's feature point lies, relative to its centre: on a grid of 7 x 7 x 6.
vec3 featureOffset(vec3 cell) {
    const float K = 1.0 / 7.0;
    float hash = permute(permute(permute(cell.x) + cell.y) + cell.z);
    return vec3(fract(hash * K), mod(floor(hash * K), 7.0) * K, floor(hash / 49.0) / 6.0) -
           vec3(0.5 - K / 2.0, 0.5 - K / 2.0, 0.5 - 2.0 / 6.0);
}

// The distance to the second-nearest feature point, less that to the nearest.
float cellularNoise(vec3 p, float jitter) {
    vec3 cell = mod(floor(p), 289.0);
    vec3 fromCentre = fract(p) - 0.5;

    float nearest = 1e6;
    float second = 1e6;
    for (int i = 0; i < 27; ++i) {
        vec3 neighbour = vec3(i % 3, i / 3 % 3, i / 9) - 1.0;
        vec3 toFeature = fromCentre - neighbour + jitter * featureOffset(cell + neighbour);
        float squared = dot(toFeature, toFeature);
        second = min(second, max(nearest, squared));
        nearest = min(nearest, squared);
    }
    return sqrt(second) - sqrt(nearest);
}
