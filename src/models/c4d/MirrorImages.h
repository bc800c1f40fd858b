#pragma once

#include <span>
#include <vector>

#include "c4d/math/C4DMatrix.h"

namespace c4d {
class BaseObject;
}

namespace voxtrel {

class C4DStoreInterface;

/// Where the copies of an object go that the symmetry generators above it would make, as
/// transforms of the document's world: the object itself first, then for each generator, from the
/// nearest outwards, the mirror images of all copies so far. A generator whose document kept its
/// result is left to that result, and one that is switched off makes none. The generators are
/// those above the object as `ClimbLineage` with `via` finds them. The store pays for the search
/// and the images.
std::vector<c4d::C4DMatrix> FindMirrorImages(const c4d::BaseObject& object,
                                             std::span<const c4d::BaseObject* const> via,
                                             C4DStoreInterface& store);

}  // namespace voxtrel
