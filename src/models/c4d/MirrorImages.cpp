#include "models/c4d/MirrorImages.h"

#include <iterator>

#include "c4d/objects/BaseObject.h"
#include "models/c4d/C4DStoreInterface.h"
#include "models/c4d/Lineage.h"

namespace voxtrel {
namespace {

using c4d::C4DMatrix;

/// The generator's plane, in its own axes: 0 is XY, 1 ZY, 2 XZ. The reader keeps it with the
/// object's other parameters, as it knows nothing else of the generator.
constexpr int32_t kSymmetryPlane = 1000;
constexpr int32_t kDefaultPlane = 1;
/// The axis that each plane turns over.
constexpr int kMirroredAxis[] = {2, 0, 1};
/// What looking at one ancestor counts for in the store's budget.
constexpr size_t kAncestorCost = sizeof(void*);

bool MakesImages(const c4d::BaseObject& object) {
    return object.TypeId() == c4d::kSymmetryObjectType && object.Display().enabled &&
           !object.FirstCacheObject() && !object.FirstDeformCacheObject();
}

/// The reflection in the generator's plane, which passes through its origin.
C4DMatrix ReflectionOf(const c4d::BaseObject& generator) {
    int32_t plane = generator.GetDataContainer().GetInt32(kSymmetryPlane, kDefaultPlane);
    if (plane < 0 || plane >= int32_t(std::size(kMirroredAxis))) plane = kDefaultPlane;
    c4d::C4DVector scale = c4d::kOneVector;
    scale[kMirroredAxis[plane]] = -1;
    const C4DMatrix place = generator.GlobalMatrix();
    return place * c4d::ScaleMatrix(scale) * c4d::InvertC4DMatrix(place);
}

}  // namespace

std::vector<C4DMatrix> FindMirrorImages(const c4d::BaseObject& object,
                                        std::span<const c4d::BaseObject* const> via,
                                        C4DStoreInterface& store) {
    std::vector<C4DMatrix> images{c4d::kIdentityMatrix};
    ClimbLineage(object, via, [&](const c4d::BaseObject& above) {
        store.Spend(kAncestorCost);
        if (&above == &object || !MakesImages(above)) return false;
        const C4DMatrix reflection = ReflectionOf(above);
        store.Spend(images.size() * sizeof(C4DMatrix));
        for (size_t i = 0, count = images.size(); i < count; ++i) {
            images.push_back(reflection * images[i]);
        }
        return false;
    });
    return images;
}

}  // namespace voxtrel
