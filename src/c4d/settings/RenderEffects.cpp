/*
 * Reads, copies and creates the post effects and passes of a render setting. Both lists build an
 * empty member when they meet its type id, and the member then takes its own chunks. A post effect
 * learns which plugin it belongs to only from its node data chunk, so ReadPluginData replaces the
 * id and the attached data at that point.
 */
#include "c4d/settings/RenderEffects.h"

#include "c4d/file/HyperFile.h"
#include "c4d/settings/GIData.h"

namespace c4d {

namespace {

constexpr int32_t kPassKind = 1000;
constexpr int32_t kObjectBuffer = 1002;
constexpr int32_t kObjectBufferPass = 110;
constexpr int32_t kVideoPostExtraChunk = 300001060;

// Global illumination is the one effect with data of its own here. For other plugins the result is
// null, so callers must test GetNodeData() before using it.
std::unique_ptr<NodeData> NewVideoPostData(int32_t pluginId) {
    return pluginId == kGlobalIlluminationPlugin ? std::make_unique<GIData>() : nullptr;
}

}  // namespace

MultipassObject::MultipassObject() : BaseList2D(kMultipassType) {
    GetDataContainer().SetInt32(kObjectBuffer, 1);
}

bool MultipassObject::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kMultipassType) return BaseList2D::ReadChunk(file, id, level);
    return file.ReadValue(extra_) && file.SkipToChunkEnd();
}

bool MultipassObject::CopyInto(PrivateChunk& destination, CopyFlags flags,
                               TransArray* links) const {
    auto* pass = dynamic_cast<MultipassObject*>(&destination);
    if (!pass) return false;
    pass->extra_ = extra_.Clone(links);
    return BaseList2D::CopyInto(destination, flags, links);
}

std::unique_ptr<BaseList2D> MultipassObject::Clone(CopyFlags flags, TransArray* links) const {
    return CopiedInto(std::make_unique<MultipassObject>(), flags, links);
}

int32_t MultipassObject::PassKind() const {
    return GetDataContainer().GetInt32(kPassKind);
}

int32_t MultipassObject::ObjectBuffer() const {
    // The constructor stores buffer 1 for new passes whatever their kind, so the kind has to be
    // tested before the number means something.
    return PassKind() == kObjectBufferPass ? GetDataContainer().GetInt32(kObjectBuffer) : -1;
}

std::unique_ptr<BaseList2D> RootMultipass::AllocateMember(HyperFile& /*file*/, int32_t id) {
    return id == kMultipassType ? Member(std::make_unique<MultipassObject>()) : nullptr;
}

BaseVideoPost::BaseVideoPost(int32_t pluginId) : BaseList2D(kVideoPostType), pluginId_(pluginId) {
    SetNodeData(NewVideoPostData(pluginId));
    // Init comes after SetNodeData because the data writes its defaults into the container of its
    // owner.
    if (GetNodeData()) GetNodeData()->Init();
}

bool BaseVideoPost::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id == kNodeDataChunk) return ReadPluginData(file, level);
    if (id != kVideoPostExtraChunk) return BaseList2D::ReadChunk(file, id, level);
    return file.ReadValue(extra_) && file.SkipToChunkEnd();
}

bool BaseVideoPost::ReadPluginData(HyperFile& file, int32_t level) {
    const DataHeader header = ReadDataHeader(file);
    // The header comes first in the chunk, and its id decides which data object is made for the
    // rest.
    pluginId_ = header.id;
    SetNameIfEmpty(header.name);
    AttachStoredData(NewVideoPostData(pluginId_));
    // Without a data object the remaining bytes are skipped and the effect is kept. If the data's
    // Read returns false, the skip is not reached and false goes back to the caller.
    return (!GetNodeData() || GetNodeData()->Read(file, kNodeDataChunk, level)) &&
           file.SkipToChunkEnd();
}

bool BaseVideoPost::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* effect = dynamic_cast<BaseVideoPost*>(&destination);
    if (!effect) return false;
    // TypeId() reports this id, so the copy must take it over to count as the same kind of effect.
    effect->pluginId_ = pluginId_;
    effect->extra_ = extra_.Clone(links);
    return BaseList2D::CopyInto(destination, flags, links);
}

std::unique_ptr<BaseList2D> BaseVideoPost::Clone(CopyFlags flags, TransArray* links) const {
    return CopiedInto(std::make_unique<BaseVideoPost>(pluginId_), flags, links);
}

std::unique_ptr<BaseList2D> RootVideoPost::AllocateMember(HyperFile& /*file*/, int32_t id) {
    return id == kVideoPostType ? Member(std::make_unique<BaseVideoPost>()) : nullptr;
}

void RootVideoPost::MemberRead(HyperFile& file, BaseList2D& member) {
    // Version 8010 moved one of the flags.
    constexpr int32_t kOldFlag = 0x10;
    constexpr int32_t kNewFlag = 0x4;
    if (file.GetFileVersion() < 8010 && member.TestFlags(kOldFlag)) member.SetFlagBits(kNewFlag);
}

}  // namespace c4d
