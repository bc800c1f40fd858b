/*
 * Estimates the memory and triangles that copies of a model cost, so that a caller can compare
 * them with a frame's allowance before drawing. Mirror images multiply the draw items and
 * triangles, while the deformed geometry is shared and counted once.
 */
#include "render/scene/draw/CopyWeight.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/scene/SceneModel.h"
#include "platform/system/MemoryLimits.h"
#include "render/gpumodel/GpuModel.h"
#include "render/scene/draw/DrawList.h"

namespace voxtrel {

CopyWeight GetFrameAllowance(uint64_t memoryBudget) {
    constexpr double kMostTrianglesPerFrame = 1e10;
    return {.bytes = double(memoryBudget), .triangles = kMostTrianglesPerFrame};
}

// Two mirror planes give four images, so a model of 1000 triangles weighs 4000 triangles and four
// draw items, but only 1000 deformed triangles.
CopyWeight WeighMirrorImages(const SceneModel& model, const GpuModel* gpuModel, bool deformed) {
    if (!gpuModel || gpuModel->meshes.empty()) return {};

    const double images = CountMirrorImages(&model);
    CopyWeight weight{.triangles = images * gpuModel->triangleCount, .mirrored = images > 1};
    weight.bytes = images * GetDrawItemBytes(gpuModel->meshes.size());
    if (deformed) weight.bytes += WeighDeformedTriangles(gpuModel);
    return weight;
}

double WeighDeformedTriangles(const GpuModel* gpuModel) {
    // Deformed triangles share no vertices, so each takes three.
    constexpr double kDeformedBytesPerTriangle = 3 * sizeof(ModelVertex);
    return gpuModel ? double(gpuModel->triangleCount) * kDeformedBytesPerTriangle : 0;
}

// Slots without a material are passed over, and a switched-off slot still counts.
bool DisplacesVertices(const SceneModel& model) {
    return std::ranges::any_of(model.materialSlots, [](const MaterialSlot& slot) {
        const SceneMaterial* material = slot.material.get();
        return material &&
               (material->displacement.channel.enabled || material->displacement.expand != 0);
    });
}

std::string FindExcess(const CopyWeight& weight, const CopyWeight& left) {
    constexpr double kBillion = 1e9;
    // Memory is checked first, so it alone is named when both limits are passed. A weight equal to
    // what is left still fits.
    if (weight.bytes > left.bytes) {
        return fmt::format("take {} to draw, more than the {} that the copies of a frame may take",
                           platform::FormatMemorySize(weight.bytes),
                           platform::FormatMemorySize(left.bytes));
    }
    // Also catches a count that is no number.
    if (!(weight.triangles <= left.triangles)) {
        return fmt::format(
            "draw {:.2f} billion triangles, more than the {:.2f} billion that the "
            "copies of a frame may draw",
            weight.triangles / kBillion, left.triangles / kBillion);
    }
    return {};
}

}  // namespace voxtrel
