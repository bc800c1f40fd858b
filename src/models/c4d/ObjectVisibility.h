#pragma once

#include <optional>
#include <span>

#include "models/c4d/C4DStoreInterface.h"

namespace c4d {
class BaseObject;
}

namespace voxtrel {

/// Whether the layer that the object is on, if any, is hidden.
bool IsOnHiddenLayer(const c4d::BaseObject& object);

/// Why the document does not draw the object, if it does not: switched off, hidden from rendering
/// by its own setting or else by that of the nearest object above it that has one (a generator
/// too, of whose cache it is part), or on a hidden layer. What lies above it is found as
/// `ClimbLineage` with `via` finds it.
std::optional<LeftOut> WhyNotDrawn(const c4d::BaseObject& object,
                                   std::span<const c4d::BaseObject* const> via = {});

}  // namespace voxtrel
