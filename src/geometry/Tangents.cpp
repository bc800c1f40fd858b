/*
 * Derives a tangent and a handedness for each vertex from the way its texture coordinates run over
 * the surface. Each triangle adds its texture axes to its three corners, and SetTangent then fits
 * each sum to the vertex's normal. Normals must therefore be final, and of unit length,
 * beforehand.
 */
#include "geometry/ModelData.h"

namespace voxtrel {
namespace {

/// The directions in which u and v grow across the surface.
struct TextureAxes {
    Float3 u;
    Float3 v;
};

TextureAxes AxesOf(const ModelVertex& a, const ModelVertex& b, const ModelVertex& c) {
    const Float2 uv1 = b.uv - a.uv;
    const Float2 uv2 = c.uv - a.uv;
    const float determinant = uv1.x * uv2.y - uv2.x * uv1.y;
    // A triangle without area in texture space has no axes; zeros leave its corners' sums
    // unchanged.
    if (determinant == 0) return {};

    const Float3 edge1 = b.position - a.position;
    const Float3 edge2 = c.position - a.position;
    const float inverse = 1 / determinant;
    // With uv1 = (2, 0) and uv2 = (0, 1) the determinant is 2, so u is half of edge1 and v is
    // edge2.
    return {(edge1 * uv2.y - edge2 * uv1.y) * inverse, (edge2 * uv1.x - edge1 * uv2.x) * inverse};
}

Float3 AnyPerpendicular(Float3 normal) {
    const Float3 acrossZ = Cross(normal, Float3(0, 0, 1));
    const Float3 acrossY = Cross(normal, Float3(0, 1, 0));
    // One product vanishes when the normal lies along its axis; the longer one does not, unless
    // the normal is zero.
    return Length(acrossZ) > Length(acrossY) ? acrossZ : acrossY;
}

void SetTangent(ModelVertex& vertex, const TextureAxes& axes) {
    const Float3& normal = vertex.normal;
    const Float3 inPlane = axes.u - normal * Dot(normal, axes.u);
    const Float3 direction = Dot(inPlane, inPlane) == 0 ? AnyPerpendicular(normal) : inPlane;
    const float handedness = Dot(Cross(normal, axes.u), axes.v) >= 0 ? 1 : -1;
    vertex.tangent = {Normalized(direction), handedness};
}

}  // namespace

void ModelData::ComputeTangents(std::span<ModelVertex> vertices,
                                std::span<const TriangleList* const> lists) {
    // Shared by all lists, so a vertex used in several groups gets one tangent.
    std::vector<TextureAxes> sums(vertices.size());
    for (const TriangleList* triangles : lists) {
        for (const auto& [a, b, c] : *triangles) {
            const TextureAxes axes = AxesOf(vertices[a], vertices[b], vertices[c]);
            for (int32_t index : {a, b, c}) {
                sums[index].u += axes.u;
                sums[index].v += axes.v;
            }
        }
    }
    for (size_t i = 0; i < vertices.size(); ++i) SetTangent(vertices[i], sums[i]);
}

void ModelData::ComputeTangents() {
    std::vector<const TriangleList*> lists;
    for (const ModelMesh& mesh : meshes) {
        for (const ModelMaterialGroup& group : mesh.groups) lists.push_back(&group.triangles);
    }
    ComputeTangents(vertices, lists);
}

}  // namespace voxtrel
