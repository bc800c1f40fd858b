#pragma once

#include <cstdint>
#include <memory>

namespace c4d {

class BaseMaterial;
class BaseObject;
class LayerObject;
class NodeData;
class RenderData;

/// Decides of which classes a document is made. An application derives from it, to have its own
/// Execute operations called by the scene walk, and hands it to ReadDocument. Nodes do not keep it.
class NodeFactory {
public:
    virtual ~NodeFactory() = default;

    /// The reader's own classes.
    static const NodeFactory& Default();

    virtual std::unique_ptr<BaseObject> NewObject(int32_t type) const;
    virtual std::unique_ptr<BaseMaterial> NewMaterial(int32_t type) const;
    virtual std::unique_ptr<LayerObject> NewLayer() const;
    virtual std::unique_ptr<RenderData> NewRenderData() const;

    /// The record that reads the data chunk of an object or a plugin tag, without owner and before
    /// its Init. Null for a kind that the application does not know: the chunk is then kept raw.
    virtual std::unique_ptr<NodeData> NewObjectDataForType(int32_t type) const;
    virtual std::unique_ptr<NodeData> NewTagDataForType(int32_t pluginId) const;
};

}  // namespace c4d
