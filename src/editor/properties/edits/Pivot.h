#pragma once

/// Moves the point that an item turns about, while its geometry stays where it is.

#include "editor/worker/SelectionGeometry.h"

namespace voxtrel {

struct EditedObject;

/// The edited model or mesh, with its geometry if `current`, which may be null, has built it.
PlacedItem PlaceEditedItem(const EditedObject& edited, const UIModel* current);

/// After the artist has changed the anchor point from `formerAnchor`. The change is taken as a step
/// along the parent's axes.
void CompensateAnchor(const PlacedItem& item, Float3 formerAnchor);

Float3 GetWorldPivot(const PlacedItem& item);
void MovePivot(const PlacedItem& item, Float3 worldPivot);

}  // namespace voxtrel
