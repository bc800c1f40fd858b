#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/ModelVertex.h"
#include "geometry/NormalGroups.h"

/// The steps that prepare a model for drawing. They keep no state, work in place, and expect every
/// index to lie inside the vertex array. `boundsMin` and `boundsMax` are those of ModelData.
namespace voxtrel::ModelTools {

// Texture projections. They write nothing but texture coordinates, and need a vertex of its own
// for every triangle corner.

enum class ProjectionPlane { XY, YZ, XZ };
enum class Axis { X, Y, Z };

/// Open and close the profiler section around all projections of one model. The first
/// returns the time that the second takes.
double setupVertexOptimizer();
void finishVertexOptimizer(double startMs);

/// The projection that a model's "Texture Mapping" value selects; none for 0 or an unknown value.
void projectTexture(int32_t uvMapping, VertexArray& vertices, const TriangleList& triangles,
                    Float3 boundsMin, Float3 boundsMax);

void projectPlane(VertexArray& vertices, const TriangleList& triangles, Float3 boundsMin,
                  Float3 boundsMax, ProjectionPlane plane);
void projectBox(VertexArray& vertices, const TriangleList& triangles, Float3 boundsMin,
                Float3 boundsMax, bool preserveAspect, bool mirrored);
void projectSphere(VertexArray& vertices, const TriangleList& triangles);
void projectCylinder(VertexArray& vertices, const TriangleList& triangles, Float3 boundsMin,
                     Float3 boundsMax, Axis axis);
void projectPolygon(VertexArray& vertices, const TriangleList& triangles);

// Normals.

/// Recomputes the normals of one group's vertices, of unit length, smoothing between faces that
/// meet at less than the threshold. The other vertices are left alone, so that a model of many
/// groups costs no more than one.
void computeAutoNormals(VertexArray& vertices, const TriangleList& triangles, Float3 boundsMin,
                        Float3 boundsMax, float thresholdDegrees);

/// A displacement direction for each vertex, the same for all vertices at one position.
std::vector<Float3> computeConnectedNormals(const VertexArray& vertices,
                                            const TriangleList& triangles, Float3 boundsMin,
                                            Float3 boundsMax);

/// The corners that share a position and a normal exactly, within one cell of the bounds.
NormalGroups buildNormalGroups(const VertexArray& vertices, const TriangleList& triangles,
                               Float3 boundsMin, Float3 boundsMax);

// Edge treatment, which keeps displacement from opening cracks. Each step takes one group, and
// only adds vertices and triangles.

/// Splits every edge on which the end of a shorter, parallel edge lies.
void splitTJunctions(VertexArray& vertices, TriangleList& triangles);

/// Bridges each hard edge with two triangles, which have no area until its sides move apart.
void fillHardEdges(const VertexArray& vertices, TriangleList& triangles, Float3 boundsMin,
                   Float3 boundsMax);

/// Closes the holes where three or more of those bridges meet.
void fillCorners(const VertexArray& vertices, TriangleList& triangles, Float3 boundsMin,
                 Float3 boundsMax);

// Density.

/// Merges vertices equal in position, normal and texture coordinate, and drops unused ones. The
/// rest come out in the order of their first use.
void optimizeMesh(VertexArray& vertices, TriangleList& triangles);

/// Splits every triangle into four, `level` times. Throws std::length_error when the vertices
/// would outgrow a 32-bit index.
void subdivide(int level, VertexArray& vertices, TriangleList& triangles);

}  // namespace voxtrel::ModelTools
