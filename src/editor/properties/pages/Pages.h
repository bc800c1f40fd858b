#pragma once

#include "editor/context/panes/PropertyPane.h"
#include "editor/properties/pages/ControlDescriptor.h"

namespace voxtrel {

enum class Page {
    Empty,
    StandardMaterial,
    PhysicalMaterial,
    Model,
    LayerExtrusion,
    FileExtrusion,
    BevelAndStandardMaterial,
    BevelAndPhysicalMaterial,
    Sequence,
    Box,
    Sphere,
    Cylinder,
    Tube,
    Torus,
    Cone,
    Plane,
    Capsule,
    Star,
    Gear,
    AnimatedModel,
    GroupFolder,
    Mesh,
};
inline constexpr size_t kPageCount = size_t(Page::Mesh) + 1;

/// They last as long as the process.
ControlSpan GetPageRows(Page page);

/// `Page::Empty` when nothing is edited.
Page ChoosePage(const EditedObject& edited);

/// What the rows of that page edit.
BoundRecords GetBoundRecords(const EditedObject& edited);

}  // namespace voxtrel
