/*
 * Ties the reader's scene walk to the converter: the factory makes materials and object data whose
 * Execute passes the node to a SceneConverter method and returns its result. They hold the
 * converter by reference and keep no converted data themselves.
 */
#include "models/c4d/ReaderHooks.h"

#include "c4d/materials/Material.h"
#include "c4d/objects/PointObjectData.h"

namespace voxtrel {
namespace {

class AlienMaterial final : public c4d::Material {
public:
    explicit AlienMaterial(SceneConverter& converter) : converter_(converter) {}
    bool Execute() override { return converter_.ConvertMaterial(*this); }

private:
    SceneConverter& converter_;
};

// The conversion method is a template argument, so one class serves each kind of object. Base lets
// polygon objects build on PolygonObjectData and the others on plain NodeData.
template <class Base, bool (SceneConverter::*Convert)(const c4d::BaseObject&)>
class AlienObjectData final : public Base {
public:
    explicit AlienObjectData(SceneConverter& converter) : converter_(converter) {}

    bool Execute() override {
        // The object is reached as the owner of this data. Without an owner, or with one that is
        // not a BaseObject, nothing is converted and Execute returns false.
        const auto* object = dynamic_cast<const c4d::BaseObject*>(this->OwnerNode());
        return object && (converter_.*Convert)(*object);
    }

private:
    SceneConverter& converter_;
};

using AlienNullObjectData = AlienObjectData<c4d::NodeData, &SceneConverter::ConvertNull>;
using AlienPrimitiveObjectData = AlienObjectData<c4d::NodeData, &SceneConverter::ConvertPrimitive>;
using AlienInstanceObjectData = AlienObjectData<c4d::NodeData, &SceneConverter::ConvertInstance>;
using AlienPolygonObjectData =
    AlienObjectData<c4d::PolygonObjectData, &SceneConverter::ConvertPolygonObject>;

}  // namespace

std::unique_ptr<c4d::BaseMaterial> AlienNodeFactory::NewMaterial(int32_t type) const {
    // These come from the base factory, so they do not pass themselves to ConvertMaterial and get
    // no entry in its material index.
    if (type == c4d::kPluginMaterialType) return NodeFactory::NewMaterial(type);
    return std::make_unique<AlienMaterial>(converter_);
}

std::unique_ptr<c4d::NodeData> AlienNodeFactory::NewObjectDataForType(int32_t type) const {
    if (type == c4d::kPolygonObjectType)
        return std::make_unique<AlienPolygonObjectData>(converter_);
    if (type == c4d::kNullObjectType) return std::make_unique<AlienNullObjectData>(converter_);
    if (IsPrimitiveObject(type)) return std::make_unique<AlienPrimitiveObjectData>(converter_);
    if (type == c4d::kInstanceObjectType) {
        return std::make_unique<AlienInstanceObjectData>(converter_);
    }
    return nullptr;
}

}  // namespace voxtrel
