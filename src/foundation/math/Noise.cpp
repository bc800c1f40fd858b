#include "foundation/math/Noise.h"

#include <cmath>
#include <cstdint>

namespace voxtrel {
namespace {

constexpr int kPeriod = 256;

constexpr uint8_t kPermutation[kPeriod] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180,
};

int Permute(int index) {
    return kPermutation[index % kPeriod];
}

/// The weight of the upper corner at an offset from 0 to 1: 6t^5 - 15t^4 + 10t^3, whose slope
/// and curvature vanish at both corners, so that the noise has no creases along the lattice.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

/// Where a coordinate lies in the lattice.
struct LatticePosition {
    explicit LatticePosition(float coordinate) {
        if (!std::isfinite(coordinate)) return;
        const float whole = std::floor(coordinate);
        // Reduced as a float, because far coordinates do not fit an integer.
        cell = int(whole - std::floor(whole / kPeriod) * kPeriod);
        offset = coordinate - whole;
        weight = Fade(offset);
    }

    float Blend(float low, float high) const { return low + weight * (high - low); }

    int cell = 0;
    float offset = 0.0f;
    float weight = 0.0f;
};

/// The offset's component along one of the twelve directions to a cube's edges.
float Gradient(int hash, float x, float y, float z) {
    const int h = hash & 15;
    const float a = h < 8 ? x : y;
    const float b = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return (h & 1 ? -a : a) + (h & 2 ? -b : b);
}

/// Blends the four corners of one lattice square, which lies `dz` below the point.
float BlendSquare(const LatticePosition& x, const LatticePosition& y, int cellZ, float dz) {
    const auto corner = [&](int i, int j) {
        const int hash = Permute(Permute(Permute(x.cell + i) + y.cell + j) + cellZ);
        return Gradient(hash, x.offset - float(i), y.offset - float(j), dz);
    };
    return y.Blend(x.Blend(corner(0, 0), corner(1, 0)), x.Blend(corner(0, 1), corner(1, 1)));
}

}  // namespace

float PerlinNoise3D(Float3 point) {
    const LatticePosition x(point.x), y(point.y), z(point.z);
    return z.Blend(BlendSquare(x, y, z.cell, z.offset),
                   BlendSquare(x, y, z.cell + 1, z.offset - 1.0f));
}

float PerlinNoise2D(Float2 point) {
    return BlendSquare(LatticePosition(point.x), LatticePosition(point.y), 0, 0.0f);
}

}  // namespace voxtrel
