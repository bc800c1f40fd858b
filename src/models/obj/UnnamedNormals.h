#pragma once

#include <span>

#include "geometry/ModelVertex.h"
#include "models/obj/ObjRecords.h"

namespace voxtrel {

/// Gives the vertices of faces that name no normal, in a file that has normals, those that
/// automatic normals would make from the faces around them: the faces of the same material in the
/// mesh, which the model builder draws as one group, smoothed where they meet at less than the
/// default threshold. Such a vertex is known by its normal of zero, which would light nothing.
/// Every other vertex keeps the normal that its file gave it.
void MakeUnnamedNormals(std::span<const MeshObj> meshes, VertexArray& vertices);

}  // namespace voxtrel
