#pragma once

// Where cameras, lights and nulls are.

#include "hostapi/EffectSuites.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// A property as a project holds it, or its default.
Numbers PropertyAt(const Composition& comp, const Layer& layer, hostapi::LayerStream stream,
                   double frame);

/// Cameras and lights turn their z axis to their point of interest, and then by their own angles.
hostapi::Matrix LayerToWorld(const Composition& comp, const Layer& layer, double frame);

/// How far a camera or a light is from its point of interest.
double DistanceToPointOfInterest(const Composition& comp, const Layer& layer, double frame);

/// The topmost camera layer that is active; null when there is none.
const Layer* ActiveCamera(const Project& project, double frame);

/// Without a camera layer: a 50 mm lens that shows the plane z = 0 pixel for pixel.
hostapi::CameraGeometry CameraGeometryAt(const Project& project, double frame);

}  // namespace voxtrel::standalone
