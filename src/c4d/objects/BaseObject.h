#pragma once

#include "c4d/objects/ObjectTransform.h"
#include "c4d/tags/BaseTag.h"

namespace c4d {

class BaseObject;

class RootObject final : public NodeList<BaseObject> {
public:
    using NodeList::NodeList;
    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;

private:
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
    void MemberRead(HyperFile& file, BaseList2D& member) override;
};

/// The parameters of an object that say how, and whether, it is shown.
struct ObjectDisplay {
    enum Visibility : int32_t { kOn = 0, kOff = 1, kInherited = 2 };

    int32_t editorVisibility = kInherited;
    int32_t renderVisibility = kInherited;
    bool enabled = true;
    int32_t useColor = 0;
    mutable C4DVector color = kOneVector;  ///< fetching it clamps it
    bool xray = false;
    C4DVector handleVector;
    int32_t handleMode = 0;
};

/// A node of the object tree, with a transform, tags, children, and the geometry that generators
/// and deformers left behind in its two caches. What is particular to its kind is in its NodeData.
class BaseObject : public BaseList4D<RootObject> {
public:
    enum Id : int32_t {
        kEditorVisibility = 901,
        kRenderVisibility = 902,
        kPosition = 903,
        kRotation = 904,
        kScale = 905,
        kEnabled = 906,
        kUseColor = 907,
        kColor = 908,
        kXray = 909,
        kGlobalPosition = 910,
        kGlobalRotation = 911,
        kHandleVector = 912,
        kHandleMode = 913,
        kFrozenPosition = 917,
        kFrozenRotation = 918,
        kFrozenScale = 919,
        kAbsolutePosition = 925,
        kAbsoluteRotation = 926,
        kAbsoluteScale = 927,
        kRotationOrder = 928,
    };

    /// In the flag word: a generator has used the object up.
    static constexpr int32_t kCacheFlag = 0x200;

    explicit BaseObject(int32_t type = kPlainObjectKind) : BaseList4D(type) {}

    int32_t FamilyId() const override { return kObjectFamily; }
    /// Plain, point, polygon or spline.
    virtual int32_t KindId() const;
    /// Called by the scene walk: the answer of the object's data, false without any.
    virtual bool Execute();

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    /// Copies neither children nor caches.
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    const ObjectDisplay& Display() const { return display_; }
    /// The data chunk of a kind that the factory does not know.
    const RawCustomData& RawData() const { return rawData_; }

    // The tree.

    BaseObject* NextObject() const { return static_cast<BaseObject*>(NextNode()); }
    /// Also the object whose cache holds this one.
    BaseObject* ParentObject() const { return static_cast<BaseObject*>(ParentNode()); }
    BaseObject* FirstDeformCacheObject() const { return deformCache_.FirstNode(); }
    BaseObject* FirstCacheObject() const { return generatorCache_.FirstNode(); }
    /// Whether the first objects down the chain of generator caches all have kCacheFlag.
    bool ResolveCache() const;

    // Tags.

    RootTag& Tags() { return tags_; }
    const RootTag& Tags() const { return tags_; }
    BaseTag* FirstTag() const { return tags_.FirstNode(); }
    /// By the id, which a plugin tag can claim too: use FindTag<Tag> to get at a tag's data.
    BaseTag* FindTag(int32_t type) const;
    template <class Tag>
    Tag* FindTag() const {
        for (BaseTag& tag : tags_) {
            if (auto* found = dynamic_cast<Tag*>(&tag)) return found;
        }
        return nullptr;
    }
    /// Puts a new tag first, in the place of the others of its type unless there may be several.
    BaseTag& MakeTag(int32_t type);
    void RemoveTagsOfType(int32_t type);
    /// What the object's target tag points it at.
    BaseList2D* GetTargetTagLink() const;
    /// A CRC-32 of the polygons, the points and their counts.
    uint32_t ComputeGeometryChecksum() const;

    // Placement. A protection tag makes every setter do nothing.

    const ObjectTransform& Transform() const { return transform_; }
    C4DMatrix LocalMatrix() const { return transform_.LocalMatrix(); }
    C4DMatrix GlobalMatrix() const;

    void SetRelativePosition(const C4DVector& v) { Move(&ObjectTransform::SetRelativePosition, v); }
    void SetRelativeRotation(const C4DVector& v) { Move(&ObjectTransform::SetRelativeRotation, v); }
    void SetRelativeScale(const C4DVector& v) { Move(&ObjectTransform::SetRelativeScale, v); }
    void SetFrozenPosition(const C4DVector& v) { Move(&ObjectTransform::SetFrozenPosition, v); }
    void SetFrozenRotation(const C4DVector& v) { Move(&ObjectTransform::SetFrozenRotation, v); }
    void SetFrozenScale(const C4DVector& v) { Move(&ObjectTransform::SetFrozenScale, v); }
    void SetAbsolutePosition(const C4DVector& v) { Move(&ObjectTransform::SetAbsolutePosition, v); }
    void SetAbsoluteRotation(const C4DVector& v) { Move(&ObjectTransform::SetAbsoluteRotation, v); }
    void SetAbsoluteScale(const C4DVector& v) { Move(&ObjectTransform::SetAbsoluteScale, v); }
    void SetRotationOrder(RotationOrder order) { Move(&ObjectTransform::SetRotationOrder, order); }
    void SetLocalMatrix(const C4DMatrix& m) { Move(&ObjectTransform::SetLocalMatrix, m); }
    void SetRelativeMatrix(const C4DMatrix& m) { Move(&ObjectTransform::SetRelativeMatrix, m); }
    void SetGlobalPosition(const C4DVector& position);
    void SetGlobalRotation(const C4DVector& angles);

private:
    template <class Setter, class Value>
    void Move(Setter setter, const Value& value) {
        if (!FindTag(kProtectionTagType)) (transform_.*setter)(value);
    }

    void ReadHeaderBefore7500(HyperFile& file, int32_t level);
    void ReadHeaderBefore11600(HyperFile& file, int32_t level);
    void ReadHeader(HyperFile& file, int32_t level);
    void ReadVisibility(HyperFile& file);
    void ReadCaches(HyperFile& file);
    bool ReadObjectData(HyperFile& file, int32_t level);
    bool OfferToPolygonData(HyperFile& file, int32_t id, int32_t level);

    ObjectTransform transform_;
    C4DMatrix headerMatrix_ = kIdentityMatrix;
    ObjectDisplay display_;
    RawCustomData rawData_;
    RootTag tags_{this};
    RootObject generatorCache_{this};
    RootObject deformCache_{this};
};

}  // namespace c4d
