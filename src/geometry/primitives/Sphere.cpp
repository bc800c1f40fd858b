/*
 * Makes a sphere by dividing the faces of an icosahedron into small triangles and pushing their
 * points out to the unit sphere. The grid in BuildParametricSphere gives three directions for each
 * triangle, and Corners turns them into positions, normals and texture coordinates. Triangles
 * share no vertices, so each can take its own side of the texture's seam.
 */
#include <cmath>
#include <numbers>

#include "geometry/primitives/Generators.h"
#include "geometry/primitives/ShapeBuilder.h"

namespace voxtrel {
namespace {

/// The icosahedron's vertices: a lower and an upper ring, and the poles.
enum Vertex { L0, L1, L2, L3, L4, U0, U1, U2, U3, U4, South, North, VertexCount };

using Face = std::array<Vertex, 3>;

constexpr Face kFaces[] = {
    {L0, L1, South}, {L2, South, L1}, {L2, L3, South}, {L3, L4, South}, {L4, L0, South},
    {L0, U0, L1},    {L1, U1, L2},    {U0, U1, L1},    {L4, U4, L0},    {U4, U3, North},
    {L4, U3, U4},    {U2, North, U3}, {U3, L3, U2},    {U2, U1, North}, {U2, L2, U1},
    {U0, L0, U4},    {U1, U0, North}, {U0, U4, North}, {U2, L3, L2},    {L3, U3, L4},
};

// Both orders keep the winding of the face's own three vertices, so all triangles of a face look
// the same way.
constexpr Triangle kUpward{2, 0, 1};
constexpr Triangle kDownward{2, 1, 0};

std::array<Double3, VertexCount> UnitIcosahedron() {
    // The rings have this height and twice it as radius, which puts them on the unit sphere: 0.2 +
    // 0.8 = 1.
    const double height = 1 / std::sqrt(5.0);
    const auto onRing = [&](int tenths, double y) {
        const double angle = tenths * std::numbers::pi / 5;
        return Double3(2 * height * std::cos(angle), y, 2 * height * std::sin(angle));
    };
    std::array<Double3, VertexCount> vertices;
    for (int k = 0; k < 5; ++k) {
        // Points of a ring are 72 degrees apart, and the upper ring is turned by 36. The enum must
        // keep the names of each ring consecutive.
        vertices[L0 + k] = onRing(2 * k, -height);
        vertices[U0 + k] = onRing(2 * k + 1, height);
    }
    vertices[South] = {0, -1, 0};
    vertices[North] = {0, 1, 0};
    return vertices;
}

/// Rounding must not decide on which side of the texture's seam a point falls.
float WithoutNoise(double coordinate) {
    // At negative x, a z of -1e-17 would give u = -0.5 and one of 1e-17 would give 0.5. A plain 0
    // gives 0.5 every time.
    return std::abs(coordinate) < 1e-9 ? 0 : static_cast<float>(coordinate);
}

/// Moves a corner by a whole turn when the other two lie across the seam from it.
void MendSeam(std::array<float, 3>& u) {
    for (float side : {-1.0f, 1.0f}) {
        for (int corner : {2, 0, 1}) {
            const bool othersOnSide =
                side * u[(corner + 1) % 3] > 0 && side * u[(corner + 2) % 3] > 0;
            // 0.5 beside -0.45 and -0.4 becomes -0.5, and -0.47 beside 0.45 and 0.48 becomes 0.53.
            // After a move all three are on one side, so at most one corner moves.
            if (othersOnSide && side * u[corner] <= 0) u[corner] += side;
        }
    }
}

std::array<ShapeCorner, 3> Corners(const std::array<Float3, 3>& directions, float radius) {
    std::array<float, 3> u;
    for (int k = 0; k < 3; ++k) {
        u[k] = std::atan2(directions[k].z, directions[k].x) / (2 * kPi);
    }
    // Around +X, u passes through 0 without a jump, so a change of sign there needs no mending.
    if (directions[0].x < 0) MendSeam(u);

    std::array<ShapeCorner, 3> corners;
    for (int k = 0; k < 3; ++k) {
        const Float3& direction = directions[k];
        corners[k] = {direction * radius, {Inset(u[k]), Inset(direction.y / 2 + 0.5f)}, direction};
    }
    return corners;
}

}  // namespace

void BuildParametricSphere(ModelData& model, const SphereSettings& settings) {
    const int segments = Count(settings.segments, 0);
    const float radius = settings.diameter * kWorkingScale / 2;
    const auto icosahedron = UnitIcosahedron();

    ShapeBuilder shape(model);
    const auto add = [&](const std::array<Float3, 3>& directions, Triangle order) {
        shape.AddCell(Corners(directions, radius), {&order, 1}, settings.noSmoothing);
    };
    for (const Face& face : kFaces) {
        // As a weighted sum, a point on an edge comes out the same from both of its faces.
        const auto grid = [&](int line, int i) {
            const Double3 point = Normalized(icosahedron[face[0]] * double(segments - line) +
                                             icosahedron[face[1]] * double(line - i) +
                                             icosahedron[face[2]] * double(i));
            return Float3(WithoutNoise(point.x), WithoutNoise(point.y), WithoutNoise(point.z));
        };
        // A row holds `row` triangles pointing down and `row` + 1 pointing up, so 3 segments give
        // 1 + 3 + 5 = 9 a face. No segments give no triangles.
        for (int row = 0; row < segments; ++row) {
            for (int k = 0; k < row; ++k) {
                add({grid(row, k), grid(row, k + 1), grid(row + 1, k + 1)}, kDownward);
            }
            for (int k = 0; k <= row; ++k) {
                add({grid(row + 1, k), grid(row + 1, k + 1), grid(row, k)}, kUpward);
            }
        }
    }
    shape.Finish();
}

}  // namespace voxtrel
