#include "render/scene/deform/DynamicNormals.h"

#include <algorithm>

#include "geometry/CreaseSums.h"
#include "geometry/ModelData.h"

namespace voxtrel {
namespace {

std::vector<Float3> FaceNormals(std::span<const ModelVertex> corners) {
    std::vector<Float3> normals;
    normals.reserve(corners.size() / 3);
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Float3 origin = corners[i].position;
        normals.push_back(
            Normalized(Cross(corners[i + 1].position - origin, corners[i + 2].position - origin)));
    }
    return normals;
}

/// The corners of a smooth vertex that lie among those being recomputed, numbered from the first
/// of them. Groups are sorted, so these are one run.
std::span<const uint32_t> InRange(std::span<const uint32_t> group, uint32_t first, uint32_t end) {
    const auto begin = std::ranges::lower_bound(group, first);
    return {begin, std::ranges::lower_bound(begin, group.end(), end)};
}

/// Each corner of one smooth vertex sums its own face normal and those of its partners that meet
/// it below the crease angle. `answer(i, sum)` receives the sum for `group[i]`.
template <class Answer>
void SmoothVertex(std::span<const uint32_t> group, uint32_t firstCorner,
                  std::span<const Float3> faceNormals, const CreaseTest& isCrease, Answer answer) {
    const auto normalOf = [&](uint32_t corner) { return faceNormals[(corner - firstCorner) / 3]; };
    if (group.size() <= CreaseSums::kMostFacesAskedInTurn) {
        for (size_t i = 0; i < group.size(); ++i) {
            const Float3 own = normalOf(group[i]);
            Float3 sum = own;
            for (const uint32_t other : group) {
                if (other != group[i] && !isCrease(own, normalOf(other))) sum += normalOf(other);
            }
            answer(i, sum);
        }
        return;
    }

    // A fan round one point: its faces' normals in a tree, so that the smooth ones are summed a
    // subtree at a time. A corner's own face is among them, and counts once either way.
    std::vector<CreaseSums::Face> faces;
    faces.reserve(group.size());
    for (const uint32_t corner : group) faces.push_back({normalOf(corner), 1, 1});
    const CreaseSums sums(faces, isCrease);
    for (size_t i = 0; i < group.size(); ++i) {
        const Float3 own = faces[i].normal;
        answer(i, sums[i].smooth + (isCrease(own, own) ? own : Float3(0)));
    }
}

}  // namespace

void RecomputeNormalsAndTangents(std::span<ModelVertex> corners, uint32_t firstCorner,
                                 const NormalGroups& groups, float thresholdDegrees) {
    const std::vector<Float3> faceNormals = FaceNormals(corners);
    const auto cornerCount = static_cast<uint32_t>(3 * faceNormals.size());
    const CreaseTest isCrease = CreaseTest::ByCosine(std::min(thresholdDegrees, 180.0f));

    for (uint32_t corner = 0; corner < cornerCount; ++corner) {
        const std::span<const uint32_t> group =
            InRange(groups.Of(firstCorner + corner), firstCorner, firstCorner + cornerCount);
        // Alone, or done with the first corner of its vertex.
        if (group.empty()) corners[corner].normal = Normalized(faceNormals[corner / 3]);
        if (group.empty() || group.front() != firstCorner + corner) continue;
        SmoothVertex(group, firstCorner, faceNormals, isCrease, [&](size_t i, Float3 sum) {
            corners[group[i] - firstCorner].normal = Normalized(sum);
        });
    }

    TriangleList triangles;
    triangles.reserve(faceNormals.size());
    for (int32_t i = 0; i < static_cast<int32_t>(cornerCount); i += 3) {
        triangles.push_back({i, i + 1, i + 2});
    }
    const TriangleList* lists[] = {&triangles};
    ModelData::ComputeTangents(corners, lists);
}

}  // namespace voxtrel
