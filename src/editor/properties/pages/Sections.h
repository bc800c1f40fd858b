#pragma once

/// The tables that the pages are put together from. Only the files of this folder include it.

#include <initializer_list>

#include "editor/properties/pages/ControlDescriptor.h"

namespace voxtrel::sections {

using Row = ControlDescriptor;
using Type = ControlType;

ControlList Join(std::initializer_list<ControlList> sections);
ControlList Without(ControlList section, std::initializer_list<std::string_view> labels);
/// For a section all of whose rows shape the geometry.
ControlList Rebuilding(ControlList section);

ControlList StandardMaterial();
ControlList PhysicalMaterial();

/// What ends the page of every model that has geometry.
ControlList CommonModel();
ControlList BakedAnimation();
ControlList Animation();
ControlList GroupFolder();
ControlList Mesh();

ControlList Extrusion();
ControlList Bevel();

ControlList Box();
ControlList Sphere();
ControlList Cylinder();
ControlList Tube();
ControlList Torus();
ControlList Cone();
ControlList Plane();
ControlList Capsule();
ControlList Star();
ControlList Gear();

}  // namespace voxtrel::sections
