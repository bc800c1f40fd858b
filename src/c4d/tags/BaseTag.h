#pragma once

#include "c4d/scene/BaseList2D.h"

namespace c4d {

class BaseObject;

/// A node that hangs off an object. Built-in tags without data of their own, and all plugin tags,
/// are of this class; a plugin tag's TypeId is whatever its file says.
class BaseTag : public BaseList2D {
public:
    /// The bits of Info.
    static constexpr int32_t kVisible = 1;
    static constexpr int32_t kMultiple = 2;  ///< an object may carry several
    static constexpr int32_t kHierarchical = 4;

    explicit BaseTag(int32_t storedType, int32_t pluginId = -1)
        : BaseList2D(storedType), pluginId_(pluginId) {}

    int32_t TypeId() const override { return IsPlugin() ? pluginId_ : StoredTypeId(); }
    int32_t FamilyId() const override { return kTagFamily; }
    virtual int32_t Info() const { return 0; }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    /// False for a tag of another type.
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;

    BaseTag* NextTag() const { return static_cast<BaseTag*>(NextNode()); }
    BaseTag* PreviousTag() const { return static_cast<BaseTag*>(PrevNode()); }
    BaseObject* OwnerObject() const;

    /// What a plugin that the factory does not know has stored.
    const RawCustomData& OpaqueData() const { return opaque_; }

private:
    bool IsPlugin() const { return StoredTypeId() == kPluginTagType; }

    int32_t pluginId_;
    RawCustomData opaque_;
};

class RootTag final : public NodeList<BaseTag> {
public:
    using NodeList::NodeList;

private:
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

/// Never null: an unknown type gives a plugin tag with that id.
std::unique_ptr<BaseTag> AllocTagByType(int32_t type);

}  // namespace c4d
