#include <algorithm>

#include "geometry/CellGrid.h"
#include "geometry/CreaseSums.h"
#include "geometry/MeshMath.h"
#include "geometry/ModelTools.h"
#include "geometry/Partition.h"

namespace voxtrel::ModelTools {
namespace {

/// From a threshold of 90 degrees on, faces are weighted by their area alone.
constexpr float kAreaWeightPerDegree = 0.011111111f;

struct Face {
    Float3 normal;

    /// How often the face counts at each corner's position: once for every corner that it has in
    /// the same grid cell. Of corners that coincide, the first counts for all.
    std::array<uint8_t, 3> votes;
};

std::vector<Face> DescribeFaces(const VertexArray& vertices, const TriangleList& triangles,
                                const CellGrid& grid) {
    std::vector<Face> faces;
    faces.reserve(triangles.size());
    for (const Triangle& triangle : triangles) {
        std::array<Float3, 3> corners;
        std::array<uint32_t, 3> cells;
        for (int k = 0; k < 3; ++k) {
            corners[k] = vertices[triangle[k]].position;
            cells[k] = grid.KeyOf(corners[k]);
        }
        Face& face = faces.emplace_back(FaceNormal(vertices, triangle));
        for (int k = 0; k < 3; ++k) {
            const bool repeated = std::count(corners.begin(), corners.begin() + k, corners[k]) > 0;
            face.votes[k] = repeated ? 0 : std::ranges::count(cells, cells[k]);
        }
    }
    return faces;
}

/// Blends from equal weights at a threshold of 0 to twice the triangle's area.
std::vector<float> WeighFaces(const VertexArray& vertices, const TriangleList& triangles,
                              float thresholdDegrees) {
    const float blend = std::min(thresholdDegrees * kAreaWeightPerDegree, 1.0f);
    std::vector<float> weights;
    weights.reserve(triangles.size());
    for (const auto& [a, b, c] : triangles) {
        const Float3& origin = vertices[a].position;
        const float area =
            Length(Cross(vertices[b].position - origin, vertices[c].position - origin));
        // Not 1 + blend * (area - 1), in which the area of a small triangle is rounded away.
        weights.push_back((1 - blend) + blend * area);
    }
    return weights;
}

/// The sums to which the corners of one position smooth: `answer(i, sum)` for each corner i of
/// `corners` for which `isAsked(i)` holds.
template <class IsAsked, class Answer>
void SmoothPosition(std::span<const uint32_t> corners, std::span<const Face> faces,
                    std::span<const float> weights, const CreaseTest& isCrease, IsAsked isAsked,
                    Answer answer) {
    // A face beyond a crease is replaced by the vertex's own, which so keeps its share.
    if (corners.size() <= CreaseSums::kMostFacesAskedInTurn) {
        for (size_t i = 0; i < corners.size(); ++i) {
            if (!isAsked(i)) continue;
            const uint32_t ownFace = corners[i] / 3;
            const Float3 own = faces[ownFace].normal * weights[ownFace];
            Float3 sum;
            for (uint32_t corner : corners) {
                const Face& face = faces[corner / 3];
                const Float3 part = isCrease(faces[ownFace].normal, face.normal)
                                        ? own
                                        : face.normal * weights[corner / 3];
                sum += part * static_cast<float>(face.votes[corner % 3]);
            }
            answer(i, sum);
        }
        return;
    }

    std::vector<CreaseSums::Face> around;
    around.reserve(corners.size());
    for (uint32_t corner : corners) {
        const Face& face = faces[corner / 3];
        around.push_back({face.normal, weights[corner / 3], float(face.votes[corner % 3])});
    }
    const CreaseSums sums(around, isCrease);
    for (size_t i = 0; i < corners.size(); ++i) {
        if (!isAsked(i)) continue;
        const uint32_t ownFace = corners[i] / 3;
        answer(i, sums[i].smooth + faces[ownFace].normal * weights[ownFace] * sums[i].creased);
    }
}

}  // namespace

void computeAutoNormals(VertexArray& vertices, const TriangleList& triangles, Float3 boundsMin,
                        Float3 boundsMax, float thresholdDegrees) {
    thresholdDegrees = std::clamp(thresholdDegrees, 0.0f, 180.0f);
    const std::vector<Face> faces = DescribeFaces(vertices, triangles, {boundsMin, boundsMax});
    const std::vector<float> weights = WeighFaces(vertices, triangles, thresholdDegrees);
    const ClassMembers positions = CornersByPosition(vertices, triangles);
    const CreaseTest isCrease(thresholdDegrees);

    for (size_t position = 0; position < positions.size(); ++position) {
        const std::span<const uint32_t> corners = positions[position];
        // A shared vertex takes the last face that uses it as its own.
        const auto isLastOfItsVertex = [&](size_t i) {
            return i + 1 == corners.size() || VertexOfCorner(triangles, corners[i + 1]) !=
                                                  VertexOfCorner(triangles, corners[i]);
        };
        SmoothPosition(corners, faces, weights, isCrease, isLastOfItsVertex,
                       [&](size_t i, Float3 sum) {
                           vertices[VertexOfCorner(triangles, corners[i])].normal = Normalized(sum);
                       });
    }
}

std::vector<Float3> computeConnectedNormals(const VertexArray& vertices,
                                            const TriangleList& triangles, Float3 boundsMin,
                                            Float3 boundsMax) {
    const std::vector<Face> faces = DescribeFaces(vertices, triangles, {boundsMin, boundsMax});
    const ClassMembers positions = CornersByPosition(vertices, triangles);

    std::vector<Float3> directions(vertices.size(), Float3(0));
    for (size_t position = 0; position < positions.size(); ++position) {
        Float3 sum;
        for (uint32_t corner : positions[position]) {
            const Face& face = faces[corner / 3];
            sum += face.normal * static_cast<float>(face.votes[corner % 3]);
        }
        sum.Normalize();
        for (uint32_t corner : positions[position]) {
            directions[VertexOfCorner(triangles, corner)] = sum;
        }
    }
    return directions;
}

NormalGroups buildNormalGroups(const VertexArray& vertices, const TriangleList& triangles,
                               Float3 boundsMin, Float3 boundsMax) {
    const CellGrid grid(boundsMax, boundsMin);
    return NormalGroups(Partition(3 * triangles.size(), [&](size_t corner) {
        const ModelVertex& vertex = vertices[VertexOfCorner(triangles, corner)];
        const Float3 tip = vertex.position + vertex.normal;
        const auto [x, y, z] = ExactKey(tip.x, tip.y, tip.z);
        return std::array{x, y, z, grid.KeyOf(vertex.position)};
    }));
}

}  // namespace voxtrel::ModelTools
