#pragma once

#include "foundation/records/ParametricSettings.h"
#include "geometry/ModelData.h"

namespace voxtrel {

/// The editor's upper limits. A stored count beyond its limit counts as that limit.
constexpr int kMaxSegments = 200;
constexpr int kMaxSides = 500;  ///< Of a cone, a tube and a torus.

// Each generator fills an empty model and ends in FinishParametricModel.

void BuildParametricBox(ModelData& model, const BoxSettings& settings);
void BuildParametricSphere(ModelData& model, const SphereSettings& settings);
void BuildParametricCylinder(ModelData& model, const CylinderSettings& settings,
                             int maxSides = kMaxSegments);
void BuildParametricTube(ModelData& model, const TubeSettings& settings);
void BuildParametricTorus(ModelData& model, const TorusSettings& settings);
void BuildParametricPlane(ModelData& model, const PlaneSettings& settings);
void BuildParametricCapsule(ModelData& model, const CapsuleSettings& settings);
void BuildParametricStar(ModelData& model, const StarSettings& settings);
void BuildParametricGear(ModelData& model, const GearSettings& settings);

/// Normalises the model's vertices and gives it its one mesh, group and material, and tangents.
void FinishParametricModel(ModelData& model, TriangleList triangles);

}  // namespace voxtrel
