// Automatic normals against the plain algorithm, which looks through a cell table from every
// corner, on the sample models and on shapes that put thousands of faces around one point.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <unordered_map>

#include "geometry/CellGrid.h"
#include "geometry/MeshMath.h"
#include "geometry/ModelData.h"
#include "geometry/ModelTools.h"
#include "models/ModelFormats.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

constexpr float kThresholds[] = {0, 35, 90, 150, 180};

/// Each corner asks every face listed in its cell, a face once for each of its corners there,
/// and takes its vertex's own face, the last that uses it, instead of one beyond the threshold.
void PlainAutoNormals(VertexArray& vertices, const TriangleList& triangles, Float3 low, Float3 high,
                      float thresholdDegrees) {
    const CellGrid grid(low, high);
    const float blend = std::min(thresholdDegrees * 0.011111111f, 1.0f);
    std::unordered_map<uint32_t, std::vector<size_t>> cells;
    std::vector<Float3> normals;
    std::vector<size_t> ownFace(vertices.size());
    std::vector<float> weights;
    for (size_t t = 0; t < triangles.size(); ++t) {
        const auto [a, b, c] = triangles[t];
        for (int32_t index : triangles[t]) cells[grid.KeyOf(vertices[index].position)].push_back(t);
        normals.push_back(FaceNormal(vertices, triangles[t]));
        const Float3 origin = vertices[a].position;
        const float area =
            Length(Cross(vertices[b].position - origin, vertices[c].position - origin));
        weights.push_back((1 - blend) + blend * area);
        for (int32_t index : triangles[t]) ownFace[index] = t;
    }

    for (const Triangle& triangle : triangles) {
        for (int32_t index : triangle) {
            const Float3 p = vertices[index].position;
            const size_t own = ownFace[index];
            Float3 sum;
            for (size_t j : cells[grid.KeyOf(p)]) {
                const auto touches = [&](int32_t k) { return vertices[k].position == p; };
                if (std::ranges::none_of(triangles[j], touches)) continue;
                const bool crease =
                    AngleBetween(normals[own], normals[j]) >= thresholdDegrees * 0.017453292f;
                sum += crease ? normals[own] * weights[own] : normals[j] * weights[j];
            }
            vertices[index].normal = Normalized(sum);
        }
    }
}

/// Every group of the model, at every threshold, both ways.
void ExpectPlainNormals(const ModelData& model, const std::string& name) {
    for (const float threshold : kThresholds) {
        VertexArray fast = model.vertices, plain = model.vertices;
        for (const ModelMesh& mesh : model.meshes) {
            for (const ModelMaterialGroup& group : mesh.groups) {
                ModelTools::computeAutoNormals(fast, group.triangles, model.boundsMin,
                                               model.boundsMax, threshold);
                PlainAutoNormals(plain, group.triangles, model.boundsMin, model.boundsMax,
                                 threshold);
            }
        }
        size_t differing = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            differing += Length(fast[i].normal - plain[i].normal) > 1e-4f;
        }
        EXPECT_EQ(differing, 0u) << name << " at " << threshold << " degrees";
    }
}

/// `count` triangles round the origin, each with vertices of its own, whose outer corners
/// `rim(i)` gives.
template <class Rim>
ModelData Fan(int count, Rim rim) {
    ModelData model;
    TriangleList& triangles = model.meshes.emplace_back().groups.emplace_back().triangles;
    for (int i = 0; i < count; ++i) {
        const auto first = static_cast<int32_t>(model.vertices.size());
        for (Float3 p : {Float3(0), rim(i), rim(i + 1)}) model.vertices.push_back({.position = p});
        triangles.push_back({first, first + 1, first + 2});
    }
    model.Normalize();
    return model;
}

TEST(AutoNormals, MatchThePlainAlgorithmOnTheSamples) {
    SKIP_WITHOUT_SAMPLES();
    for (const char* name :
         {"obj/spot/spot.obj", "obj/assorted/spider.obj", "obj/assorted/concave_polygon.obj",
          "obj/cornell-box/CornellBox-Original.obj", "c4d/bar/JukeBox.c4d",
          "c4d/fly-game/testbunny.c4d", "c4d/spinner/spinner.c4d"}) {
        const std::string path = SamplePath(name);
        const auto reader = CreateFileModel(path);
        ASSERT_TRUE(reader->Load(path, false, false)) << name;
        ExpectPlainNormals(ModelData::BuildFromFileModel(*reader), name);
    }
}

TEST(AutoNormals, MatchThePlainAlgorithmWhereThousandsOfFacesMeet) {
    constexpr int kSides = 1000;
    const auto around = [](int i) {
        const float angle = 2 * std::numbers::pi_v<float> * float(i) / kSides;
        return Float3(std::cos(angle), std::sin(angle), 0);
    };
    std::mt19937 random(7);
    std::normal_distribution<float> gauss;
    std::vector<Float3> star(kSides + 1);
    for (Float3& p : star) p = {gauss(random), gauss(random), gauss(random)};
    // Half the corners repeat, so that half the faces have no area.
    const Float3 line[] = {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}};

    ExpectPlainNormals(Fan(kSides, around), "disc");
    ExpectPlainNormals(Fan(kSides, [&](int i) { return around(i) + Float3(0, 0, -1); }), "cone");
    ExpectPlainNormals(Fan(kSides, [&](int i) { return star[i]; }), "star");
    ExpectPlainNormals(Fan(kSides, [&](int i) { return line[i % 4]; }), "fan of a line");
}

}  // namespace
}  // namespace voxtrel::test
