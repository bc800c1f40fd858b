/*
 * Finds the first reason that keeps an object from being drawn, testing in a fixed order: its own
 * enabled switch, the render setting found by climbing its lineage, then its layer. Later reasons
 * go unreported.
 */
#include "models/c4d/ObjectVisibility.h"

#include "c4d/scene/LayerObject.h"
#include "models/c4d/Lineage.h"

namespace voxtrel {
namespace {

using c4d::BaseObject;
using c4d::ObjectDisplay;

bool IsHiddenFromRendering(const BaseObject& object, std::span<const BaseObject* const> via) {
    int32_t visibility = ObjectDisplay::kInherited;
    ClimbLineage(object, via, [&](const BaseObject& above) {
        visibility = above.Display().renderVisibility;
        // The nearest explicit setting ends the search, so one other than kOff overrides a hidden
        // parent. If none is found, kInherited remains and counts as not hidden.
        return visibility != ObjectDisplay::kInherited;
    });
    return visibility == ObjectDisplay::kOff;
}

}  // namespace

bool IsOnHiddenLayer(const BaseObject& object) {
    const c4d::BaseList2D* layer = object.AssignedLayer();
    return layer && !layer->Parameter(c4d::LayerObject::kVisible).GetBool();
}

std::optional<LeftOut> WhyNotDrawn(const BaseObject& object,
                                   std::span<const BaseObject* const> via) {
    if (!object.Display().enabled) return LeftOut::SwitchedOff;
    if (IsHiddenFromRendering(object, via)) return LeftOut::HiddenFromRendering;
    if (IsOnHiddenLayer(object)) return LeftOut::OnHiddenLayer;
    return std::nullopt;
}

}  // namespace voxtrel
