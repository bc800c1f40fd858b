#pragma once

#include <memory>
#include <vector>

#include "c4d/base/Guid.h"
#include "c4d/scene/GeListNode.h"
#include "c4d/scene/NodeData.h"
#include "c4d/scene/RootList2D.h"
#include "c4d/scene/TypeIds.h"
#include "c4d/values/IdValueContainer.h"

namespace c4d {

class BaseDocument;
class BaseShader;
class CTrack;

class RootShader final : public NodeList<BaseShader> {
public:
    using NodeList::NodeList;

private:
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

class RootCTrack final : public NodeList<CTrack> {
public:
    using NodeList::NodeList;

private:
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

/// What another application has attached to a node.
struct UniqueIDEntry {
    int32_t id = 0;
    MemoryBlock data;
};

/// A named node: everything that a document holds is one, and so is the document. It has
/// parameters, shaders and animation tracks, and is owned by the list that it is in. A document and
/// all of its nodes belong to one thread at a time.
class BaseList2D : public GeListNode {
public:
    explicit BaseList2D(int32_t typeId = 0) : typeId_(typeId) {}

    /// True for 0, the type, the stored type, the family and the family of all named nodes.
    bool IsInstanceOf(int32_t id) const override;
    /// For plugin nodes, the id of the plugin.
    int32_t TypeId() const override { return typeId_; }
    int32_t FamilyId() const override { return kNamedNodeFamily; }
    int32_t StoredTypeId() const { return typeId_; }
    void SetTypeId(int32_t typeId) { typeId_ = typeId; }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    /// Null when the node cannot be copied.
    virtual std::unique_ptr<BaseList2D> Clone(CopyFlags, TransArray* /*links*/) const {
        return nullptr;
    }

    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;
    bool GetParameterById(int32_t id, TaggedValue& value) const {
        return FetchParameter(DescriptionId::FromLevel(id), value);
    }
    bool SetParameterById(int32_t id, const TaggedValue& value) {
        return StoreParameter(DescriptionId::FromLevel(id), value);
    }
    /// Empty when the node has no such parameter.
    TaggedValue Parameter(int32_t id) const;

    /// Only the parameters that the class does not keep in fields.
    IdValueContainer& GetDataContainer() { return parameters_; }
    const IdValueContainer& GetDataContainer() const { return parameters_; }
    const IdValueContainer& UserData() const { return userData_; }

    const Utf16String& NameRef() const { return name_; }
    void SetName(Utf16String name) { name_ = std::move(name); }
    const Guid& GetGuid() const { return guid_; }
    const std::vector<UniqueIDEntry>& UniqueIds() const { return uniqueIds_; }
    BaseList2D* AssignedLayer() const { return layer_.Target(); }

    bool TestFlags(int32_t mask) const { return (flagWord_ & mask) != 0; }
    void SetFlagBits(int32_t mask) { flagWord_ |= mask; }
    void ClearFlagBits(int32_t mask) { flagWord_ &= ~mask; }
    void SetFlagWord(int32_t word) { flagWord_ = word; }

    /// Roughly the memory of the node and its parameters, without its lists and arrays.
    virtual int64_t Footprint() const;

    NodeData* GetNodeData() const { return nodeData_.get(); }
    /// Replaces the record, and becomes its owner. The caller runs its Init.
    void SetNodeData(std::unique_ptr<NodeData> data);

    RootShader& Shaders() { return shaders_; }
    const RootShader& Shaders() const { return shaders_; }
    RootCTrack& Tracks() { return tracks_; }
    const RootCTrack& Tracks() const { return tracks_; }
    CTrack* FirstTrack() const;

    /// Reading sets it for objects only.
    BaseDocument* Document() const { return document_; }
    void SetDocument(BaseDocument* document) { document_ = document; }

    RootList2D* OwningList() const { return list_; }
    /// The owner of that list.
    BaseList2D* ParentNode() const { return list_ ? list_->Owner() : nullptr; }
    BaseList2D* NextNode() const;
    BaseList2D* PrevNode() const;
    /// Takes the node out of its list and its document. Null when no list owned it.
    std::unique_ptr<BaseList2D> Unlink();

protected:
    /// The end of every Clone: fills a fresh node, or drops it.
    template <class Node>
    std::unique_ptr<Node> CopiedInto(std::unique_ptr<Node> fresh, CopyFlags flags,
                                     TransArray* links) const {
        return fresh && CopyAndRelink(*fresh, flags, links) ? std::move(fresh) : nullptr;
    }

    /// Gives a name to a node that was stored without one.
    void SetNameIfEmpty(Utf16String name);

    /// The start of a data chunk.
    struct DataHeader {
        int32_t id = 0;  ///< of the plugin, or the type of the object
        Utf16String name;
    };
    static DataHeader ReadDataHeader(HyperFile& file);
    /// Attaches a record while a file is read. The parameters read so far outrank all of the
    /// record's defaults.
    void AttachStoredData(std::unique_ptr<NodeData> data);
    /// The rest of a data chunk, read by `data` or, without it, kept raw.
    bool ReadDataPayload(HyperFile& file, int32_t level, std::unique_ptr<NodeData> data,
                         RawCustomData& raw);
    /// Gives `destination` the record `fresh`, filled from this node's. False when its Init fails.
    bool CopyNodeData(BaseList2D& destination, std::unique_ptr<NodeData> fresh, CopyFlags flags,
                      TransArray* links) const;

private:
    friend class RootList2D;

    void ReadHeader(HyperFile& file, int32_t level);
    void ReadGuid(HyperFile& file);
    bool ReadUniqueIds(HyperFile& file);

    int32_t typeId_;
    int32_t flagWord_ = 0;
    Utf16String name_;
    GeAliasLink layer_;
    Guid guid_ = NewGuid();
    std::vector<UniqueIDEntry> uniqueIds_;
    IdValueContainer userData_;
    IdValueContainer parameters_;
    RootShader shaders_;
    RootCTrack tracks_{this};
    std::unique_ptr<NodeData> nodeData_;
    BaseDocument* document_ = nullptr;
    RootList2D* list_ = nullptr;
    RootList2D::Members::iterator position_;
};

/// A named node with children of its own kind, which it stores in a list chunk.
template <class ChildList>
class BaseList4D : public BaseList2D {
public:
    using BaseList2D::BaseList2D;

    ChildList& Children() { return children_; }
    const ChildList& Children() const { return children_; }
    auto* FirstChild() const { return children_.FirstNode(); }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override {
        if (id != kListChunk) return BaseList2D::ReadChunk(file, id, level);
        children_.ReadChunks(file);
        return true;
    }

protected:
    /// CopiedInto, followed by clones of the children unless the flags leave them out.
    template <class Node>
    std::unique_ptr<Node> TreeCopiedInto(std::unique_ptr<Node> fresh, CopyFlags flags,
                                         TransArray* links) const {
        fresh = CopiedInto(std::move(fresh), flags, links);
        if (!fresh || (flags & kCopyNoChildren)) return fresh;
        for (const Node& child : children_) {
            std::unique_ptr<BaseList2D> clone = child.Clone(flags, links);
            if (!clone) return nullptr;
            fresh->Children().AppendNode(
                std::unique_ptr<Node>(static_cast<Node*>(clone.release())));
        }
        return fresh;
    }

private:
    ChildList children_{this};
};

}  // namespace c4d
