#pragma once

#include <span>

#include "c4d/objects/BaseObject.h"

namespace voxtrel {

/// The objects whose settings an object inherits, nearest first: its parents. An object that an
/// instance shows sits, for this, where the instance puts it: `via` holds the objects on the way
/// down to it, the outermost instance first, and above that instance come its own parents.
///
/// Calls `visit` on the object and then on each of those in turn until it returns true; returns
/// whether it did.
template <class Visit>
bool ClimbLineage(const c4d::BaseObject& object, std::span<const c4d::BaseObject* const> via,
                  Visit visit) {
    if (visit(object)) return true;
    for (auto step = via.rbegin(); step != via.rend(); ++step) {
        if (visit(**step)) return true;
    }
    const c4d::BaseObject* top = via.empty() ? &object : via.front();
    for (auto* above = top->ParentObject(); above; above = above->ParentObject()) {
        if (visit(*above)) return true;
    }
    return false;
}

}  // namespace voxtrel
