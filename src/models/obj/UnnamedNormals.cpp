/*
 * Replaces zero normals by running the automatic normals over the faces of one material in one
 * mesh at a time, then putting back the normals that were not zero. The bounds are taken once from
 * all vertices and shared by every run. The groups' triangles index into the vertices, so they
 * must be filled in before this is called.
 */
#include "models/obj/UnnamedNormals.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "foundation/scene/ModelSettings.h"
#include "geometry/ModelTools.h"

namespace voxtrel {
namespace {

bool IsUnnamed(const ModelVertex& vertex) {
    return vertex.normal == Float3();
}

bool HasUnnamed(const TriangleList& faces, const VertexArray& vertices) {
    return std::ranges::any_of(faces, [&](const Triangle& face) {
        return std::ranges::any_of(face, [&](int32_t index) { return IsUnnamed(vertices[index]); });
    });
}

/// The groups of a mesh, those of one material beside one another.
std::vector<size_t> GroupsByMaterial(const MeshObj& mesh) {
    std::vector<size_t> order(mesh.groups.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorts indices, not groups, so the mesh stays as it is. Groups with materials 2, 0, 2 give
    // the order 1, 0, 2: equal materials keep their order.
    std::ranges::stable_sort(order, {},
                             [&](size_t group) { return mesh.groups[group].GetMaterialIndex(); });
    return order;
}

/// Automatic normals take the bounds of the whole model, in which they tell corners apart.
struct Bounds {
    // The bounds start inside out, so the first vertex replaces both.
    Float3 low{std::numeric_limits<float>::max()};
    Float3 high{std::numeric_limits<float>::lowest()};
};

Bounds BoundsOf(const VertexArray& vertices) {
    Bounds bounds;
    for (const ModelVertex& vertex : vertices) {
        bounds.low = Min(bounds.low, vertex.position);
        bounds.high = Max(bounds.high, vertex.position);
    }
    return bounds;
}

/// Automatic normals rewrite every vertex of the faces, so those that the file named are put back.
void MakeForFaces(const TriangleList& faces, const Bounds& bounds, VertexArray& vertices,
                  std::vector<Float3>& named) {
    // Faces whose normals are all named skip the computation and stay untouched.
    if (!HasUnnamed(faces, vertices)) return;

    named.clear();
    for (const Triangle& face : faces) {
        for (const int32_t index : face) named.push_back(vertices[index].normal);
    }
    ModelTools::computeAutoNormals(vertices, faces, bounds.low, bounds.high,
                                   kDefaultNormalThreshold);

    // This walk must visit corners in the order in which they were saved, since `named` holds one
    // normal per corner and no index. The iterator therefore advances past zero normals too, whose
    // corners keep the computed one.
    auto normal = named.begin();
    for (const Triangle& face : faces) {
        for (const int32_t index : face) {
            if (*normal != Float3()) vertices[index].normal = *normal;
            ++normal;
        }
    }
}

}  // namespace

void MakeUnnamedNormals(std::span<const MeshObj> meshes, VertexArray& vertices) {
    const Bounds bounds = BoundsOf(vertices);
    TriangleList faces;
    std::vector<Float3> named;
    for (const MeshObj& mesh : meshes) {
        const std::vector<size_t> order = GroupsByMaterial(mesh);
        // Each pass takes one run of equal materials. Materials 0, 2, 2 in sorted order make two
        // passes, of one group and of two. The inner loop takes at least the group at `first`, so
        // the outer one always moves on.
        for (auto first = order.begin(); first != order.end();) {
            const int32_t material = mesh.groups[*first].GetMaterialIndex();
            faces.clear();
            auto group = first;
            for (; group != order.end() && mesh.groups[*group].GetMaterialIndex() == material;
                 ++group) {
                const TriangleList& triangles = mesh.groups[*group].triangles;
                faces.insert(faces.end(), triangles.begin(), triangles.end());
            }
            MakeForFaces(faces, bounds, vertices, named);
            first = group;
        }
    }
}

}  // namespace voxtrel
