// The normals that the deformer makes anew, against the plain algorithm in which every corner asks
// each partner of its smooth vertex, on the sample models and on fans of a thousand faces.

#include "render/scene/deform/DynamicNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/ModelData.h"
#include "models/ModelFormats.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

constexpr float kThresholds[] = {0, 35, 90, 180};

/// What the automatic normals tests allow between two ways of summing the same faces.
constexpr float kTolerance = 1e-4f;

void PlainNormals(std::span<ModelVertex> corners, uint32_t firstCorner, const NormalGroups& groups,
                  float thresholdDegrees) {
    std::vector<Float3> faceNormals;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Float3 origin = corners[i].position;
        faceNormals.push_back(
            Normalized(Cross(corners[i + 1].position - origin, corners[i + 2].position - origin)));
    }
    const float smoothCosine = std::cos(std::min(thresholdDegrees, 180.0f) * kDegreesToRadians);
    for (uint32_t corner = 0; corner < 3 * faceNormals.size(); ++corner) {
        const Float3 own = faceNormals[corner / 3];
        Float3 sum = own;
        for (const uint32_t other : groups.Of(firstCorner + corner)) {
            const uint32_t face = (other - firstCorner) / 3;
            const bool inRange = other >= firstCorner && face < faceNormals.size();
            if (other == firstCorner + corner || !inRange) continue;
            if (Dot(own, faceNormals[face]) > smoothCosine) sum += faceNormals[face];
        }
        corners[corner].normal = Normalized(sum);
    }
}

/// Bends the model smoothly, as a deformer would: corners that coincide move together.
Float3 Bent(Float3 p) {
    return p + Float3(0.2f * std::sin(3 * p.y), 0.2f * std::cos(2 * p.x),
                      0.3f * std::sin(2 * p.x + p.y));
}

/// Every threshold, over all corners and over the second half of the triangles, as the deformer
/// takes one draw range at a time. Vertices of few corners must match bit for bit.
void ExpectPlainNormals(const VertexArray& vertices, const TriangleList& triangles,
                        Float3 boundsMin, Float3 boundsMax, const std::string& name) {
    const NormalGroups groups =
        ModelTools::buildNormalGroups(vertices, triangles, boundsMin, boundsMax);
    std::vector<ModelVertex> deformed;
    for (const Triangle& triangle : triangles) {
        for (int32_t index : triangle) {
            deformed.push_back(vertices[index]);
            deformed.back().position = Bent(deformed.back().position);
        }
    }
    const auto half = static_cast<uint32_t>(3 * (triangles.size() / 2));
    for (const uint32_t firstCorner : {0u, half}) {
        for (const float threshold : kThresholds) {
            std::vector<ModelVertex> fast(deformed.begin() + firstCorner, deformed.end());
            std::vector<ModelVertex> plain = fast;
            RecomputeNormalsAndTangents(fast, firstCorner, groups, threshold);
            PlainNormals(plain, firstCorner, groups, threshold);
            size_t differing = 0, changedBits = 0;
            for (uint32_t i = 0; i < fast.size(); ++i) {
                differing += Length(fast[i].normal - plain[i].normal) > kTolerance;
                const bool few = groups.Of(firstCorner + i).size() <= 64;
                changedBits += few && !(fast[i].normal == plain[i].normal);
            }
            const std::string where = name + " from corner " + std::to_string(firstCorner) +
                                      " at " + std::to_string(threshold) + " degrees";
            EXPECT_EQ(differing, 0u) << where;
            EXPECT_EQ(changedBits, 0u) << where;
        }
    }
}

TEST(DynamicNormals, MatchThePlainAlgorithmOnTheSamples) {
    SKIP_WITHOUT_SAMPLES();
    for (const char* name :
         {"obj/spot/spot.obj", "obj/assorted/spider.obj", "obj/cornell-box/CornellBox-Original.obj",
          "c4d/bar/JukeBox.c4d", "c4d/spinner/spinner.c4d"}) {
        const std::string path = SamplePath(name);
        const auto reader = CreateFileModel(path);
        ASSERT_TRUE(reader->Load(path, false, false)) << name;
        ModelData model = ModelData::BuildFromFileModel(*reader);
        TriangleList all;
        for (const ModelMesh& mesh : model.meshes) {
            for (const ModelMaterialGroup& group : mesh.groups) {
                ModelTools::computeAutoNormals(model.vertices, group.triangles, model.boundsMin,
                                               model.boundsMax, 35);
                all.insert(all.end(), group.triangles.begin(), group.triangles.end());
            }
        }
        ExpectPlainNormals(model.vertices, all, model.boundsMin, model.boundsMax, name);
    }
}

TEST(DynamicNormals, MatchThePlainAlgorithmWhereAThousandFacesShareAVertex) {
    constexpr int kSides = 1000;
    // Every corner has the same normal, as a model's own normals may give, so that all corners at
    // the centre are one smooth vertex.
    for (const float height : {0.0f, 1.0f}) {
        VertexArray vertices;
        TriangleList triangles;
        for (int i = 0; i < kSides; ++i) {
            const auto rim = [](int side) {
                const float angle = 2 * std::numbers::pi_v<float> * float(side) / kSides;
                return Float3(std::cos(angle), std::sin(angle), 0);
            };
            const auto first = static_cast<int32_t>(vertices.size());
            for (Float3 p : {Float3(0, 0, height), rim(i), rim(i + 1)}) {
                vertices.push_back({.position = p, .normal = {0, 0, 1}});
            }
            triangles.push_back({first, first + 1, first + 2});
        }
        ExpectPlainNormals(vertices, triangles, {-1, -1, 0}, {1, 1, 1},
                           height == 0 ? "disc" : "cone");
    }
}

}  // namespace
}  // namespace voxtrel::test
