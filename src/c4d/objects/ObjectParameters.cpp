// The parameters that an object keeps outside its container.

#include "c4d/objects/BaseObject.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

using Object = BaseObject;

// FetchField and StoreField both go through this table, so one entry makes a display field
// readable and writable under its id.
constexpr ParameterField<ObjectDisplay> kDisplayFields[] = {
    {Object::kEditorVisibility, &ObjectDisplay::editorVisibility},
    {Object::kRenderVisibility, &ObjectDisplay::renderVisibility},
    {Object::kEnabled, &ObjectDisplay::enabled},
    {Object::kUseColor, &ObjectDisplay::useColor},
    {Object::kColor, &ObjectDisplay::color},
    {Object::kXray, &ObjectDisplay::xray},
    {Object::kHandleVector, &ObjectDisplay::handleVector},
    {Object::kHandleMode, &ObjectDisplay::handleMode},
};

// The accessor and the member are template arguments, which makes each instance a plain function
// that fits PlacementParameter::get. Get<kFrozen, &Pose::scale>, for one, returns
// object.Transform().Frozen().scale.
template <const Pose& (ObjectTransform::*pose)() const, C4DVector Pose::*part>
C4DVector Get(const Object& object) {
    return (object.Transform().*pose)().*part;
}

C4DVector GlobalPosition(const Object& object) {
    return object.GlobalMatrix().offset;
}

// The angles are picked by AnglesOf, so they depend on the object's relative rotation and rotation
// order as well as on the global matrix.
C4DVector GlobalRotation(const Object& object) {
    return object.Transform().AnglesOf(object.GlobalMatrix());
}

// Ties a parameter id to a getter and a setter for the whole vector. Both are needed even to store
// a single component, because the setters take no less than a vector.
struct PlacementParameter {
    int32_t id;
    C4DVector (*get)(const Object&);
    void (Object::*set)(const C4DVector&);
};

constexpr auto kRelative = &ObjectTransform::Relative;
constexpr auto kFrozen = &ObjectTransform::Frozen;
constexpr auto kAbsolute = &ObjectTransform::Absolute;

constexpr PlacementParameter kPlacementParameters[] = {
    {Object::kPosition, Get<kRelative, &Pose::position>, &Object::SetRelativePosition},
    {Object::kRotation, Get<kRelative, &Pose::rotation>, &Object::SetRelativeRotation},
    {Object::kScale, Get<kRelative, &Pose::scale>, &Object::SetRelativeScale},
    {Object::kFrozenPosition, Get<kFrozen, &Pose::position>, &Object::SetFrozenPosition},
    {Object::kFrozenRotation, Get<kFrozen, &Pose::rotation>, &Object::SetFrozenRotation},
    {Object::kFrozenScale, Get<kFrozen, &Pose::scale>, &Object::SetFrozenScale},
    {Object::kAbsolutePosition, Get<kAbsolute, &Pose::position>, &Object::SetAbsolutePosition},
    {Object::kAbsoluteRotation, Get<kAbsolute, &Pose::rotation>, &Object::SetAbsoluteRotation},
    {Object::kAbsoluteScale, Get<kAbsolute, &Pose::scale>, &Object::SetAbsoluteScale},
    {Object::kGlobalPosition, GlobalPosition, &Object::SetGlobalPosition},
    {Object::kGlobalRotation, GlobalRotation, &Object::SetGlobalRotation},
};

// Null means that the id is no placement parameter, and the callers then try their other sources.
// The first entry with the id wins.
const PlacementParameter* FindPlacement(int32_t id) {
    const auto found = std::ranges::find(kPlacementParameters, id, &PlacementParameter::id);
    return found != std::end(kPlacementParameters) ? found : nullptr;
}

}  // namespace

bool BaseObject::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    // The node data is asked first, so it can answer for an id that the object would otherwise
    // handle itself.
    if (GetNodeData() && GetNodeData()->FetchParameter(path, value)) return true;

    const int32_t id = path.LevelAt(0).id;
    if (const PlacementParameter* placement = FindPlacement(id)) {
        // The first level of the path names the vector and the second one the component wanted
        // from it.
        FetchComponent(placement->get(*this), path.LevelAt(1).id, value);
    } else if (id == kRotationOrder) {
        value = ToValue(static_cast<int32_t>(transform_.Order()));
    } else if (!FetchField(kDisplayFields, display_, path, value)) {
        // Last resort: an id that is neither placement, rotation order nor display field is looked
        // up in the container.
        return GetDataContainer().GetByDescriptionId(path, value);
    }
    if (id == kColor) display_.color = ClampColor01(display_.color);
    return true;
}

bool BaseObject::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    int32_t id = path.LevelAt(0).id;
    // Without a parent the global and the absolute rotation describe the same turn, so the value
    // goes through the absolute setter, which keeps the angles as they were given.
    if (id == kGlobalRotation && !ParentObject()) id = kAbsoluteRotation;

    if (const PlacementParameter* placement = FindPlacement(id)) {
        // The current vector is fetched first so that storing one component keeps the other two: y
        // = 5 on (1, 2, 3) hands (1, 5, 3) to the setter. If StoreComponent declines the value,
        // the setter is not called.
        C4DVector vector = placement->get(*this);
        if (StoreComponent(vector, path.LevelAt(1).id, value)) (this->*placement->set)(vector);
    } else if (id == kRotationOrder) {
        SetRotationOrder(RotationOrder{value.GetInt32()});
    } else if (!StoreField(kDisplayFields, display_, path, value)) {
        return BaseList2D::StoreParameter(path, value);
    }
    return true;
}

}  // namespace c4d
