/*
 * Creates the reader's own classes for the nodes of a document, and the records that read their
 * data chunks. A derived factory can replace each choice.
 */
#include "c4d/scene/NodeFactory.h"

#include "c4d/materials/Material.h"
#include "c4d/objects/ObjectTypes.h"
#include "c4d/rigs/WeightTagData.h"
#include "c4d/scene/LayerObject.h"
#include "c4d/settings/RenderData.h"

namespace c4d {

const NodeFactory& NodeFactory::Default() {
    // Built on the first call and then shared by all callers, which works because the factory has
    // no state.
    static const NodeFactory factory;
    return factory;
}

std::unique_ptr<BaseObject> NodeFactory::NewObject(int32_t type) const {
    // The polygon kind is translated to its object type, and this factory is passed along.
    return AllocObjectByType(type == kPolygonObjectKind ? kPolygonObjectType : type, *this);
}

std::unique_ptr<BaseMaterial> NodeFactory::NewMaterial(int32_t type) const {
    return AllocMaterialByType(type);
}

std::unique_ptr<LayerObject> NodeFactory::NewLayer() const {
    return std::make_unique<LayerObject>();
}

std::unique_ptr<RenderData> NodeFactory::NewRenderData() const {
    return std::make_unique<RenderData>();
}

std::unique_ptr<NodeData> NodeFactory::NewObjectDataForType(int32_t type) const {
    return type == kPolygonObjectType ? AllocObjectDataByType(type) : nullptr;
}

std::unique_ptr<NodeData> NodeFactory::NewTagDataForType(int32_t pluginId) const {
    return pluginId == kWeightTagPlugin ? std::make_unique<WeightTagData>() : nullptr;
}

}  // namespace c4d
