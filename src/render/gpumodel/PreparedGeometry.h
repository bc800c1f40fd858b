#pragma once

#include <vector>

#include "geometry/ModelBudget.h"
#include "geometry/ModelData.h"
#include "geometry/ModelTools.h"
#include "models/GpuModelInfo.h"
#include "render/gpumodel/GeometrySettings.h"

namespace voxtrel {

/// A model's geometry, ready to be uploaded.
struct PreparedGeometry {
    VertexArray vertices;
    TriangleList triangles;  ///< The draw ranges of all meshes, one after the other.
    std::vector<GpuMesh> meshes;
    std::vector<Float3> displacementDirections;
    NormalGroups normalGroups;
};

/// Applies normals, texture projection, edge treatment, optimisation, tangents and subdivision, in
/// this order and as far as the settings ask. Uses up the vertices and meshes of `data`. Geometry
/// that, with its materials and subdivided, would take more than `memoryBudget` bytes throws
/// ModelTooLargeError before any of this is done; its line tells the user to lower `lower`, or the
/// count of materials where those weigh the most.
PreparedGeometry PrepareGeometry(ModelData& data, const GeometrySettings& settings,
                                 uint64_t memoryBudget = GetModelMemoryBudget(),
                                 std::string_view lower = kShapeSettings);

}  // namespace voxtrel
