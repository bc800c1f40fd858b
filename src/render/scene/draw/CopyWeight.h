#pragma once

#include <cstdint>
#include <string>

namespace voxtrel {

class GpuModel;
class SceneModel;

/// What drawing copies of models takes while a frame is drawn, in doubles: counts of copies and
/// mirror images multiply past any integer. The effect's groups and Scene Setup's preview weigh
/// what they draw with it before they build any draw item, and leave out what would pass
/// `GetFrameAllowance`.
struct CopyWeight {
    double bytes = 0;
    double triangles = 0;
    bool mirrored = false;  ///< Some model is drawn by folders with symmetry.

    CopyWeight& operator+=(const CopyWeight& other) {
        bytes += other.bytes;
        triangles += other.triangles;
        mirrored |= other.mirrored;
        return *this;
    }
    CopyWeight& operator-=(const CopyWeight& other) {
        bytes -= other.bytes;
        triangles -= other.triangles;
        return *this;
    }
    CopyWeight operator*(double count) const {
        return {bytes * count, triangles * count, mirrored};
    }
};

/// What the copies of one frame may take in all: the model memory budget, and as many triangles as
/// the software renderer draws in hours and a fast graphics card in seconds.
CopyWeight GetFrameAllowance(uint64_t memoryBudget);

/// One model drawn once for each of its mirror images: a draw item each, with a deformed copy of
/// its triangles when `deformed`. A model with no geometry weighs nothing.
CopyWeight WeighMirrorImages(const SceneModel& model, const GpuModel* gpuModel, bool deformed);

/// The deformed copy of a model's triangles, which every copy and mirror image that is deformed
/// alike shares: the deformation follows the model, not the copy's place.
double WeighDeformedTriangles(const GpuModel* gpuModel);

/// Whether a material of the model moves its vertices, which then need a deformed copy of its
/// triangles even where no deformer of the group is on.
bool DisplacesVertices(const SceneModel& model);

/// Why copies of that weight cannot be drawn with what is `left`, or empty when they can.
std::string FindExcess(const CopyWeight& weight, const CopyWeight& left);

}  // namespace voxtrel
