#pragma once

#include "foundation/records/ParametricSettings.h"
#include "geometry/ModelData.h"

namespace voxtrel {

// Each generator fills an empty model and ends in FinishParametricModel.

void BuildParametricBox(ModelData& model, const BoxSettings& settings);
void BuildParametricSphere(ModelData& model, const SphereSettings& settings);
void BuildParametricCylinder(ModelData& model, const CylinderSettings& settings);
void BuildParametricTube(ModelData& model, const TubeSettings& settings);
void BuildParametricTorus(ModelData& model, const TorusSettings& settings);
void BuildParametricPlane(ModelData& model, const PlaneSettings& settings);
void BuildParametricCapsule(ModelData& model, const CapsuleSettings& settings);
void BuildParametricStar(ModelData& model, const StarSettings& settings);
void BuildParametricGear(ModelData& model, const GearSettings& settings);

/// The vertices that the generator of the settings' kind appends, or a few more. Counted in
/// doubles from the settings alone, so that any stored settings can be weighed before building.
double CountShapeVertices(const ParametricSettings& settings);

/// Normalises the model's vertices and gives it its one mesh, group and material, and tangents.
void FinishParametricModel(ModelData& model, TriangleList triangles);

}  // namespace voxtrel
