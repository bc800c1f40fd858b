#include "render/scene/deform/DynamicNormals.h"

#include "geometry/ModelData.h"

namespace voxtrel {

void RecomputeNormalsAndTangents(std::span<ModelVertex> corners, uint32_t firstCorner,
                                 const ModelTools::NormalGroups& groups, float thresholdDegrees) {
    TriangleList triangles;
    std::vector<Float3> faceNormals;
    for (int32_t i = 0; i + 2 < std::ssize(corners); i += 3) {
        const Float3 origin = corners[i].position;
        triangles.push_back({i, i + 1, i + 2});
        faceNormals.push_back(
            Normalized(Cross(corners[i + 1].position - origin, corners[i + 2].position - origin)));
    }

    const float smoothCosine = std::cos(std::min(thresholdDegrees, 180.0f) * kDegreesToRadians);
    for (uint32_t corner = 0; corner < 3 * faceNormals.size(); ++corner) {
        const Float3 own = faceNormals[corner / 3];
        Float3 sum = own;
        if (const auto group = groups.find(firstCorner + corner); group != groups.end()) {
            for (const uint32_t other : group->second) {
                const uint32_t face = (other - firstCorner) / 3;
                const bool inRange = other >= firstCorner && face < faceNormals.size();
                if (inRange && Dot(own, faceNormals[face]) > smoothCosine) sum += faceNormals[face];
            }
        }
        corners[corner].normal = Normalized(sum);
    }

    const TriangleList* lists[] = {&triangles};
    ModelData::ComputeTangents(corners, lists);
}

}  // namespace voxtrel
