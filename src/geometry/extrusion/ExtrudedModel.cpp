#include "geometry/extrusion/ExtrudedModel.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "geometry/MeshMath.h"
#include "geometry/ModelBudget.h"
#include "geometry/extrusion/ExtrusionBuilder.h"
#include "geometry/extrusion/OutlineContour.h"
#include "platform/system/MemoryLimits.h"

namespace voxtrel {
namespace {

constexpr float kMinAspect = 0.001f;
constexpr float kRealWorldScale = 0.4f;

/// Takes points from the working frame back to the source's, where y points down.
class VertexMapping {
public:
    VertexMapping(const ExtrusionSettings& settings, const ExtrusionReference& reference,
                  float contourScale)
        : aspect_(reference.refAspect),
          size_(settings.realWorldScale ? kRealWorldScale : 1.0f),
          uvScale_{Fraction(1.0f, contourScale * reference.refWidth),
                   Fraction(1.0f, contourScale * reference.refHeight)} {}

    ModelVertex operator()(const SurfacePoint& point) const {
        const auto& [p, n] = point;
        return {.position = {p.x * aspect_ * size_, -p.y * size_, p.z * size_},
                .uv = {p.x * uvScale_.x, 1.0f - p.y * uvScale_.y},
                .normal = {n.x, -n.y, n.z}};
    }

private:
    float aspect_;
    float size_;
    Float2 uvScale_;
};

size_t CountVertices(const std::vector<std::vector<PartMesh>>& objects) {
    size_t count = 0;
    for (const std::vector<PartMesh>& parts : objects) {
        for (const PartMesh& part : parts) count += part.size();
    }
    return count;
}

TriangleList AppendPart(VertexArray& vertices, PartMesh part, const VertexMapping& mapping) {
    TriangleList triangles(part.size() / 3);
    auto next = static_cast<int32_t>(vertices.size());
    for (auto& triangle : triangles) triangle = {next++, next++, next++};
    for (const SurfacePoint& point : part) vertices.push_back(mapping(point));
    return triangles;
}

void CentreVertices(VertexArray& vertices) {
    Float3 min = vertices.front().position;
    Float3 max = min;
    for (const ModelVertex& vertex : vertices) {
        min = Min(min, vertex.position);
        max = Max(max, vertex.position);
    }
    const Float3 centre = (min + max) * 0.5f;
    for (ModelVertex& vertex : vertices) vertex.position -= centre;
}

/// Until the contours are sorted into objects and offset, what the rest of the model takes is not
/// known, so the line can say no more than what it takes at the least.
[[noreturn]] void RefuseOutline(double bytes, uint64_t memoryBudget) {
    ModelTooLargeError error(
        fmt::format("it would take at least {}, more than the {} that one model may take; lower {}",
                    platform::FormatMemorySize(bytes),
                    platform::FormatMemorySize(double(memoryBudget)), kExtrusionSettings));
    error.neededBytes = bytes < double(UINT64_MAX) ? uint64_t(bytes) : UINT64_MAX;
    error.budgetBytes = memoryBudget;
    throw error;
}

/// Flattens the contours one by one, and weighs after each what the model takes at the least: the
/// polygons so far, and the walls at their points that thinning keeps. Polygons that would pass the
/// budget by themselves are weighed as they are sampled, and not made whole. So an outline past the
/// budget costs no more to refuse than the part of it that the budget holds.
ExtrusionBuilder FlattenOutline(const OutlineShape& shape, const ExtrusionSettings& settings,
                                uint64_t memoryBudget) {
    constexpr double kPointBytes = sizeof(Float2);
    const double budget = double(memoryBudget);
    const double wallBytesPerPoint =
        ExtrusionBuilder::CountFewestVerticesPerPoint(settings) * double(kBytesPerBuiltVertex);
    ExtrusionBuilder builder;
    for (const std::vector<OutlinePoint>& contour : shape.contours) {
        const double held = double(builder.GetHeldBytes());
        const double room = (budget - held) / kPointBytes;
        const size_t maxPoints = room < double(SIZE_MAX) ? size_t(room) : SIZE_MAX;
        if (!builder.AddContour(contour, shape.ignoreHandles, settings.pathResolution,
                                settings.spikeFilter, maxPoints)) {
            RefuseOutline(held + (double(maxPoints) + 1) * kPointBytes, memoryBudget);
        }
        const double least = double(builder.GetKeptPointCount()) * wallBytesPerPoint +
                             double(builder.GetHeldBytes());
        if (!(least <= budget)) RefuseOutline(least, memoryBudget);
    }
    return builder;
}

}  // namespace

ModelData BuildExtrudedModel(const OutlineShape& shape, const ExtrusionSettings& settings,
                             const ExtrusionReference& reference, uint64_t memoryBudget) {
    const std::span<const BevelCopy> copies = settings.UsedBevels();
    ModelData model;
    for (size_t i = 0; i < copies.size(); ++i) {
        model.materials.emplace_back().name = "Bevel " + std::to_string(i + 1);
    }
    if (!(reference.refAspect > kMinAspect)) return model;

    const ExtrusionBuilder builder = FlattenOutline(shape, settings, memoryBudget);
    const float scale = settings.autoPresetScale ? shape.scale : 1.0f;
    std::vector<std::vector<PartMesh>> objects =
        builder.BuildGeometry(settings, scale, memoryBudget);
    const size_t vertexCount = CountVertices(objects);
    if (vertexCount == 0) return model;

    const VertexMapping mapping(settings, reference, scale);
    model.vertices.reserve(vertexCount);
    for (size_t object = 0; object < objects.size(); ++object) {
        ModelMesh& mesh = model.meshes.emplace_back();
        mesh.name = "Path " + std::to_string(object);
        for (size_t copy = 0; copy < copies.size(); ++copy) {
            mesh.groups.push_back({
                .material = static_cast<int32_t>(copy),
                .triangles = AppendPart(model.vertices, std::move(objects[object][copy]), mapping),
                .keepUVs = copies[copy].useLayerAsUV,
            });
        }
    }

    // Normalize scales the meshes' bounds but does not move them, so the centring comes first.
    CentreVertices(model.vertices);
    for (ModelMesh& mesh : model.meshes) mesh.ComputeBounds(model.vertices);
    model.Normalize();
    model.ComputeTangents();

    // Settings come from files. One that is no number, or so large that the arithmetic overflows,
    // leaves an outline that encloses nothing rather than a solid of NaNs.
    if (!std::ranges::all_of(model.vertices, [](const ModelVertex& v) { return IsFinite(v); })) {
        ModelData materialsOnly;
        materialsOnly.materials = std::move(model.materials);
        return materialsOnly;
    }
    return model;
}

}  // namespace voxtrel
