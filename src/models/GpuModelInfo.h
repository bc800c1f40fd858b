#pragma once

/// All that describes a built model but its buffers. Plain records, which code without an OpenGL
/// context may read.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/animation/AnimationData.h"
#include "foundation/log/Losses.h"
#include "geometry/ModelMaterial.h"

namespace voxtrel {

/// A number from 1 that nothing else in the process has. The renderer's caches and the ray tracer
/// know geometry by it. Safe on any thread.
uint64_t NextGeometrySerial();

/// One draw range.
struct GpuMeshGroup {
    uint64_t serial = NextGeometrySerial();
    int32_t material = 0;  ///< An index into the model's materials; -1 for the default material.
    uint32_t firstTriangle = 0;
    uint32_t triangleCount = 0;
};

struct GpuMesh {
    GpuMesh() = default;
    /// A copy is another mesh, with a serial of its own, that draws the same ranges.
    GpuMesh(const GpuMesh& other);
    GpuMesh(GpuMesh&&) = default;
    GpuMesh& operator=(GpuMesh&&) = default;

    std::string name;                  ///< Also the name of its bone in the rig.
    std::vector<GpuMeshGroup> groups;  ///< None is empty.
    std::vector<ModelAnimationLayer> animationLayers;
    Float3 centre;
    Float3 boundsMin;
    Float3 boundsMax;
    uint64_t serial = NextGeometrySerial();
};

struct GpuModelInfo {
    uint64_t serial = NextGeometrySerial();
    /// Why the model has no geometry, when it was too large to be built: a line for the user.
    std::string buildError;
    /// Lines for the user: what its reader passed over, and the build error.
    LossList losses;
    std::vector<ModelMaterial> materials;
    std::vector<GpuMesh> meshes;
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    ModelBounds bounds{.halfExtent = 1};

    bool hasNodes = false;
    bool hasAnimation = false;
    std::vector<ModelNode> nodes;
    ModelNodeMap nodeMap;
    ModelTimeInfo timeInfo;
};

}  // namespace voxtrel
