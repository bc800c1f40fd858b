/*
 * Flattens a model into one shared vertex array and one triangle list, with a draw range per
 * non-empty material group. The estimated size is checked first, while the data is still
 * untouched. The groups are then treated one by one against the same vertex array and appended to
 * the triangle list. Optimisation, tangents and subdivision follow on the whole, and the
 * directions and normal groups come last because they must fit the final vertices. Ranges count
 * triangles, so whatever changes a triangle count after they are recorded must rewrite them.
 */
#include "render/gpumodel/PreparedGeometry.h"

#include <algorithm>

#include "geometry/ModelBudget.h"

namespace voxtrel {
namespace {

constexpr int32_t kConnectedEdges = 1;
constexpr int32_t kFilledEdges = 2;

// A projection gives the triangles around one vertex different texture coordinates at its seams.
void UnshareVertices(ModelData& data) {
    // Two triangles that share an edge go from 4 vertices to 6, with indices 0 to 5. Vertices that
    // no triangle uses are dropped.
    VertexArray corners;
    corners.reserve(data.vertices.size());
    for (ModelMesh& mesh : data.meshes) {
        for (ModelMaterialGroup& group : mesh.groups) {
            for (Triangle& triangle : group.triangles) {
                for (int32_t& index : triangle) {
                    // The old index is read here, before the next line overwrites it through the
                    // reference.
                    corners.push_back(data.vertices[index]);
                    index = int32_t(corners.size() - 1);
                }
            }
        }
    }
    // Replaced only after the loop, which reads the old vertices until its end.
    data.vertices = std::move(corners);
}

// Works on one group's triangles but on the vertex array of the whole model, which the tools may
// change. The edge steps add up: mode 2 passes both comparisons, so it splits T-junctions before
// it fills edges and corners.
void PrepareGroup(ModelMaterialGroup& group, VertexArray& vertices, const ModelBounds& bounds,
                  const GeometrySettings& settings) {
    TriangleList& triangles = group.triangles;
    if (settings.normalsMode > NormalsMode::FromModel) {
        ModelTools::computeAutoNormals(vertices, triangles, bounds.boundsMin, bounds.boundsMax,
                                       settings.normalThreshold);
    }
    if (!group.keepUVs) {
        ModelTools::projectTexture(int32_t(settings.uvMapping), vertices, triangles,
                                   bounds.boundsMin, bounds.boundsMax);
    }
    if (settings.edgeMode >= kConnectedEdges) ModelTools::splitTJunctions(vertices, triangles);
    if (settings.edgeMode >= kFilledEdges) {
        ModelTools::fillHardEdges(vertices, triangles, bounds.boundsMin, bounds.boundsMax);
        ModelTools::fillCorners(vertices, triangles, bounds.boundsMin, bounds.boundsMax);
    }
}

void AppendRange(GpuMeshGroup& range, const TriangleList& triangles, TriangleList& all) {
    // Must be read before the insertion. With 10 triangles in the list, a group of 4 gets the
    // range 10 and 4, and the next one starts at 14.
    range.firstTriangle = uint32_t(all.size());
    range.triangleCount = uint32_t(triangles.size());
    all.insert(all.end(), triangles.begin(), triangles.end());
}

// Moves the name and animation layers out of the source mesh, and leaves its groups with their
// treated triangles.
void PrepareMesh(ModelMesh& source, GpuMesh& mesh, PreparedGeometry& prepared,
                 const ModelBounds& bounds, const GeometrySettings& settings) {
    mesh.name = std::move(source.name);
    mesh.centre = source.centre;
    mesh.boundsMin = source.boundsMin;
    mesh.boundsMax = source.boundsMax;
    mesh.animationLayers = std::move(source.animationLayers);

    for (ModelMaterialGroup& group : source.groups) {
        GpuMeshGroup range{.material = group.material};
        // An empty group gets no range, so the positions in `mesh.groups` can differ from those in
        // the source; the material in the range tells them apart.
        if (group.triangles.empty()) continue;
        PrepareGroup(group, prepared.vertices, bounds, settings);
        // Comes after the treatment, which may have changed the number of triangles.
        AppendRange(range, group.triangles, prepared.triangles);
        mesh.groups.push_back(range);
    }
}

// Subdivides range by range and builds a new list, since the growth shifts the start of the ranges
// that follow. With four triangles made of one per pass, a range of 10 at level 2 becomes 160.
void SubdivideRanges(PreparedGeometry& prepared, int level) {
    TriangleList subdivided;
    for (GpuMesh& mesh : prepared.meshes) {
        for (GpuMeshGroup& range : mesh.groups) {
            const auto first = prepared.triangles.begin() + range.firstTriangle;
            TriangleList triangles(first, first + range.triangleCount);
            ModelTools::subdivide(level, prepared.vertices, triangles);
            // Overwrites the range's old position, which the copy above has already used.
            AppendRange(range, triangles, subdivided);
        }
    }
    prepared.triangles = std::move(subdivided);
}

/// Each pass gives every triangle three vertices of its own, and makes four triangles of it.
double CountSubdividedVertices(int level, size_t vertexCount, size_t triangleCount) {
    // Doubles keep a high level from overflowing an integer. With 4 vertices, 2 triangles and
    // level 2 the result is 4 + 6 + 24 = 34.
    double vertices = double(vertexCount), triangles = double(triangleCount);
    for (int pass = 0; pass < level; ++pass, triangles *= 4) vertices += 3 * triangles;
    return vertices;
}

std::vector<Float3> NormalsOf(const VertexArray& vertices) {
    std::vector<Float3> normals(vertices.size());
    std::ranges::transform(vertices, normals.begin(), &ModelVertex::normal);
    return normals;
}

}  // namespace

PreparedGeometry PrepareGeometry(ModelData& data, const GeometrySettings& settings,
                                 uint64_t memoryBudget, std::string_view lower) {
    // A projection gives every corner a vertex of its own, and subdivision multiplies them.
    size_t triangleCount = 0;
    for (const ModelMesh& mesh : data.meshes) {
        for (const ModelMaterialGroup& group : mesh.groups) triangleCount += group.triangles.size();
    }
    // Three per triangle is just what `UnshareVertices` will produce.
    const size_t unshared =
        settings.uvMapping != TextureMapping::UV ? 3 * triangleCount : data.vertices.size();
    CheckModelWeight(CountSubdividedVertices(settings.subdivisionLevel, unshared, triangleCount),
                     double(data.materials.size()), memoryBudget, lower);

    // Taken before the vertices are moved away below; the one box then serves all groups.
    const ModelBounds bounds = data.Bounds();
    if (settings.uvMapping != TextureMapping::UV) UnshareVertices(data);

    PreparedGeometry prepared;
    prepared.vertices = std::move(data.vertices);
    // Sized up front, because `PrepareMesh` holds a reference to an element while it fills
    // `prepared`.
    prepared.meshes.resize(data.meshes.size());

    const double startMs = ModelTools::setupVertexOptimizer();
    for (size_t i = 0; i < data.meshes.size(); ++i) {
        PrepareMesh(data.meshes[i], prepared.meshes[i], prepared, bounds, settings);
    }
    ModelTools::finishVertexOptimizer(startMs);

    // These name the members themselves, so they still see the current lists after
    // `SubdivideRanges` replaces the triangles.
    VertexArray& vertices = prepared.vertices;
    TriangleList& triangles = prepared.triangles;
    // The ranges are already recorded, so they hold only if this call leaves the triangles of a
    // range within it.
    if (settings.optimizeMesh) ModelTools::optimizeMesh(vertices, triangles);
    ModelData::ComputeTangents(vertices, std::array<const TriangleList*, 1>{&triangles});
    if (settings.subdivisionLevel > 0) SubdivideRanges(prepared, settings.subdivisionLevel);

    // Read after subdivision, to get directions for the final vertices. Only mode 1 computes
    // connected normals; the others take the normal of the vertex itself.
    prepared.displacementDirections =
        settings.edgeMode == kConnectedEdges
            ? ModelTools::computeConnectedNormals(vertices, triangles, bounds.boundsMin,
                                                  bounds.boundsMax)
            : NormalsOf(vertices);
    if (settings.normalsMode == NormalsMode::Dynamic) {
        prepared.normalGroups =
            ModelTools::buildNormalGroups(vertices, triangles, bounds.boundsMin, bounds.boundsMax);
    }
    return prepared;
}

}  // namespace voxtrel
