/*
 * Turns stored settings into a finished model. BuildParametricModel weighs the shape, lets
 * Generate pick the generator by kind, and then names the result. The generators themselves end in
 * FinishParametricModel, which makes one mesh with one material out of bare vertices and
 * triangles. The weighing has to come first, since it stops huge counts before a generator takes
 * memory for them.
 */
#include "geometry/primitives/ParametricModel.h"

#include <algorithm>
#include <stdexcept>

#include "geometry/ModelBudget.h"
#include "geometry/primitives/Generators.h"

namespace voxtrel {
namespace {

struct ShapeName {
    ParametricKind kind;
    std::string_view name;
};

constexpr ShapeName kShapeNames[] = {
    {ParametricKind::Box, "Box"},           {ParametricKind::Sphere, "Sphere"},
    {ParametricKind::Cylinder, "Cylinder"}, {ParametricKind::Tube, "Tube"},
    {ParametricKind::Torus, "Torus"},       {ParametricKind::Cone, "Cone"},
    {ParametricKind::Plane, "Plane"},       {ParametricKind::Capsule, "Capsule"},
    {ParametricKind::Star, "Star"},         {ParametricKind::Gear, "Gear"},
};

// With taper 1 the cylinder closes in a point. CountShapeVertices makes the same conversion for
// itself, so a change of shape here has to be made there too.
CylinderSettings AsCylinder(const ConeSettings& cone) {
    return {.sides = cone.sides,
            .capSegments = cone.capSegments,
            .heightSegments = cone.heightSegments,
            .height = cone.height,
            .radius = cone.radius,
            .taper = 1,
            .chamfer = 0,
            .chamferSegments = 0,
            .noSmoothing = cone.noSmoothing};
}

void Generate(ModelData& model, const ParametricSettings& settings) {
    using enum ParametricKind;
    switch (settings.kind) {
        case Box: return BuildParametricBox(model, settings.box);
        case Sphere: return BuildParametricSphere(model, settings.sphere);
        case Cylinder: return BuildParametricCylinder(model, settings.cylinder);
        case Tube: return BuildParametricTube(model, settings.tube);
        case Torus: return BuildParametricTorus(model, settings.torus);
        case Cone: return BuildParametricCylinder(model, AsCylinder(settings.cone));
        case Plane: return BuildParametricPlane(model, settings.plane);
        case Capsule: return BuildParametricCapsule(model, settings.capsule);
        case Star: return BuildParametricStar(model, settings.star);
        case Gear: return BuildParametricGear(model, settings.gear);
        default: return;
    }
}

}  // namespace

std::string GetParametricShapeName(ParametricKind kind) {
    for (const ShapeName& shape : kShapeNames) {
        if (shape.kind == kind) return std::string(shape.name);
    }
    throw std::out_of_range("No parametric shape of this kind");
}

ParametricKind FindParametricShapeKind(std::string_view text) {
    // The order of the table decides, not the order in the text: "Tube in Box" gives Box. Case
    // matters, so "box" finds nothing.
    for (const auto& [kind, name] : kShapeNames) {
        if (kind != ParametricKind::Gear && text.find(name) != text.npos) return kind;
    }
    return ParametricKind::None;
}

void BuildParametricModel(ModelData& model, const ParametricSettings& settings,
                          uint64_t memoryBudget) {
    CheckModelVertexCount(CountShapeVertices(settings), memoryBudget);
    Generate(model, settings);
    // A kind without a shape leaves no meshes to loop over, so GetParametricShapeName is not
    // called for it and cannot throw here.
    for (ModelMesh& mesh : model.meshes) mesh.name = GetParametricShapeName(settings.kind);
}

void FinishParametricModel(ModelData& model, TriangleList triangles) {
    model.Normalize();

    model.meshes.assign(1, {});
    ModelMesh& mesh = model.meshes.front();
    // Remains only when a generator is called directly, as BuildParametricModel replaces it.
    mesh.name = "Parametric Mesh";
    mesh.centre = model.centre;
    mesh.boundsMax = model.boundsMax;
    mesh.boundsMin = model.boundsMin;
    // Has to precede ComputeTangents, which takes no triangles of its own and can find them only
    // in the model.
    mesh.groups.push_back({.material = 0, .triangles = std::move(triangles)});
    model.ComputeTangents();

    model.materials.resize(1);
    model.materials.front().name = "Default";

    // Stored lengths are not limited as counts are. One that is no number, or so large that the
    // arithmetic overflows, gives no shape rather than one of NaNs.
    if (!std::ranges::all_of(model.vertices, [](const ModelVertex& v) { return IsFinite(v); })) {
        // Clears the meshes as well, so `mesh` must not be used after this.
        model = {};
    }
}

}  // namespace voxtrel
