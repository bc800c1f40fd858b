// Which class, and which data, each type of object gets.

#include "c4d/objects/ObjectTypes.h"

#include <algorithm>

#include "c4d/lights/LightObjectData.h"
#include "c4d/objects/CameraObjectData.h"
#include "c4d/objects/PointObject.h"
#include "c4d/objects/PointObjectData.h"
#include "c4d/rigs/JointObjectData.h"
#include "c4d/rigs/SkinObjectData.h"
#include "c4d/sky/CloudData.h"
#include "c4d/sky/SkyShaderObjectData.h"

namespace c4d {

namespace {

// Both ends belong to the range. With one number given, last takes the value of first, so {5131}
// covers just that type.
struct TypeRange {
    int32_t first;
    int32_t last = first;
};

/// The types whose data is a plain NodeData.
constexpr TypeRange kGenericTypes[] = {{5104, 5107}, {5109, 5126}, {5128, 5129}, {5131},
                                       {5133, 5134}, {5136},       {5140},       {5142, 5143},
                                       {5145, 5150}, {5153},       {5159, 5190}, {1001002, 1001003},
                                       {1001253},    {1002603},    {1007455},    {1008796},
                                       {1008982},    {1010865},    {1025766},    {100004007}};

// Makes the object without its data. A type with no class of its own becomes a BaseObject that
// carries the type id, so the result is not null.
std::unique_ptr<BaseObject> NewBareObject(int32_t type) {
    switch (type) {
        case kPolygonObjectType: return std::make_unique<PolygonObject>();
        case kSplineObjectType:
        case kLineObjectType: return std::make_unique<SplineObject>();
        default: return std::make_unique<BaseObject>(type);
    }
}

}  // namespace

std::unique_ptr<BaseObject> AllocObjectByType(int32_t type, const NodeFactory& factory) {
    std::unique_ptr<BaseObject> object = NewBareObject(type);
    // The data is attached before Init runs, so it already has its owner by then.
    object->SetNodeData(type == kPolygonObjectType ? factory.NewObjectDataForType(type)
                                                   : AllocObjectDataByType(type));
    NodeData* data = object->GetNodeData();
    // A type without data is no failure: the object is returned with none. Only an Init that fails
    // drops the object, together with its data.
    return !data || data->Init() ? std::move(object) : nullptr;
}

// The named types are decided by the switch, and the generic ranges are searched only for the
// rest.
std::unique_ptr<NodeData> AllocObjectDataByType(int32_t type) {
    switch (type) {
        case kPolygonObjectType: return std::make_unique<PolygonObjectData>();
        case kSplineObjectType:
        case kLineObjectType:
        // Splines, lines and lattices need nothing beyond the point selections, so they share one
        // data class.
        case kLatticeObjectType: return std::make_unique<PointObjectData>();
        case kLightObjectType: return std::make_unique<LightObjectData>();
        case kCameraObjectType: return std::make_unique<CameraObjectData>();
        case kSkyObjectType: return std::make_unique<SkyShaderObjectData>();
        case kCloudGroupObjectType: return std::make_unique<CloudGroupData>();
        case kCloudObjectType: return std::make_unique<CloudData>();
        case kJointObjectType: return std::make_unique<JointObjectData>();
        case kSkinObjectType: return std::make_unique<SkinObjectData>();
    }
    const auto holdsType = [type](const TypeRange& range) {
        // The gaps between ranges matter: 5126 and 5128 are inside one, while 5127 falls between
        // {5109, 5126} and {5128, 5129} and matches neither.
        return type >= range.first && type <= range.last;
    };
    return std::ranges::any_of(kGenericTypes, holdsType) ? std::make_unique<NodeData>() : nullptr;
}

}  // namespace c4d
