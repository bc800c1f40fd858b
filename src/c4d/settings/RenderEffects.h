/*
 * Declares the passes and post effects of a render setting, with a list type for each. The lists
 * create members while a file is read, and the members read and copy themselves.
 */
#pragma once

#include "c4d/scene/BaseList2D.h"

// The two lists of a RenderData.

namespace c4d {

/// One pass that is saved beside the picture.
class MultipassObject : public BaseList2D {
public:
    MultipassObject();

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;

    int32_t PassKind() const;
    /// -1 unless the pass is an object buffer.
    int32_t ObjectBuffer() const;

private:
    // Has a chunk of its own, apart from the node's data container, and is carried through copies
    // unread.
    IdValueContainer extra_;
};

class RootMultipass final : public NodeList<MultipassObject> {
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

/// A post effect.
class BaseVideoPost : public BaseList2D {
public:
    // The default id is a placeholder for effects created by the list during reading, until their
    // node data chunk supplies the real one.
    explicit BaseVideoPost(int32_t pluginId = kVideoPostType);

    int32_t TypeId() const override { return pluginId_; }
    int32_t FamilyId() const override { return kVideoPostFamily; }
    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;

private:
    bool ReadPluginData(HyperFile& file, int32_t level);

    // Returned by TypeId(), so an effect's type can change while it is being read.
    int32_t pluginId_;
    IdValueContainer extra_;
};

class RootVideoPost final : public NodeList<BaseVideoPost> {
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
    void MemberRead(HyperFile& file, BaseList2D& member) override;
};

}  // namespace c4d
