/*
 * Reads, copies and serves the parameters of a named node, and finds its neighbours in the list
 * that owns it. ReadChunk sends a chunk to the header, the unique ids, the shaders, the tracks or
 * the base class, while ReadDataHeader and ReadDataPayload serve the data chunk. Once a record is
 * attached, it answers parameter requests ahead of the container. The node and its list share
 * list_ and position_, and position_ means something only while list_ is set.
 */
#include "c4d/scene/BaseList2D.h"

#include <algorithm>

#include "c4d/file/HyperFile.h"
#include "c4d/materials/BaseShader.h"

namespace c4d {

namespace {

constexpr int32_t kUniqueIdsChunk = 110068;
constexpr int32_t kShadersChunk = 110131;
constexpr int32_t kTracksChunk = 110417;

// Steps over a counted list whose values are not kept. The first failed read ends the loop, so a
// count larger than the data cannot keep it running.
void DiscardInt32List(HyperFile& file) {
    int32_t count = 0;
    file.ReadCountOrNone(count, kInt32ValueBytes);
    while (count > 0 && file.Discard<int32_t>()) --count;
}

}  // namespace

std::unique_ptr<BaseList2D> RootShader::AllocateMember(HyperFile& /*file*/, int32_t id) {
    return id == kShaderType ? Member(std::make_unique<BaseShader>()) : nullptr;
}

bool BaseList2D::IsInstanceOf(int32_t id) const {
    // TypeId() is virtual and typeId_ is the stored type. The two can differ, as in a plugin node,
    // and both must match.
    return id == 0 || id == TypeId() || id == typeId_ || id == FamilyId() || id == kNamedNodeFamily;
}

bool BaseList2D::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    switch (id) {
        case kNodeHeaderChunk:
            ReadHeader(file, level);
            file.SkipToChunkEnd();
            return true;
        case kUniqueIdsChunk: return ReadUniqueIds(file) && file.SkipToChunkEnd();
        case kShadersChunk: shaders_.ReadChunks(file); return true;
        case kTracksChunk: tracks_.ReadChunks(file); return true;
        default: return GeListNode::ReadChunk(file, id, level);
    }
}

// The values carry no ids, so the order of the reads is the file layout: a value that is not kept
// must still be consumed, or all later ones shift. Each level adds to the end of the one before.
void BaseList2D::ReadHeader(HyperFile& file, int32_t level) {
    file.ReadValue(flagWord_);
    file.Discard<int32_t>();
    if (file.VersionBelow7500()) return;

    file.ReadValue(parameters_);
    ReadOptionalGoal(file);
    file.ReadValue(name_);
    if (level >= 1 && file.Next<int32_t>() > 0) file.ReadValue(userData_);
    if (level >= 2) file.SkipChunkList();
    // Files from version 11600 on lack this integer and the list after it. In a level 5 header of
    // such a file, the layer follows the skipped chunk list directly.
    if (level >= 3 && file.VersionBelow11600()) file.Discard<int32_t>();
    if (level >= 4 && file.VersionBelow11600()) DiscardInt32List(file);
    if (level >= 5) file.ReadValue(layer_);
    if (level >= 6) ReadGuid(file);
}

void BaseList2D::ReadGuid(HyperFile& file) {
    std::span<const uint8_t> block;
    if (!file.Discard<uint8_t>() || !file.ViewMemoryValue(block)) return;
    // Copies no more than guid_ can hold. After a shorter block, the remaining bytes keep their
    // generated values.
    std::ranges::copy(block.first(std::min(block.size(), guid_.size())), guid_.begin());
}

bool BaseList2D::ReadUniqueIds(HyperFile& file) {
    const auto count = file.Next<int32_t>();
    if (count <= 0) return true;
    // The count is checked against the smallest size of an entry before assign allocates memory
    // for it.
    if (!file.CheckCount(count, kInt32ValueBytes + kMinMemoryValueBytes)) return false;
    uniqueIds_.assign(count, {});
    return std::ranges::all_of(uniqueIds_, [&](UniqueIDEntry& entry) {
        return file.ReadValue(entry.id) && file.ReadMemoryValue(entry.data);
    });
}

// Neither the type nor the record is copied here: the destination is built with its type, and
// CopyNodeData handles the record.
bool BaseList2D::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* node = dynamic_cast<BaseList2D*>(&destination);
    if (!node || !GeListNode::CopyInto(destination, flags, links)) return false;

    if (!(flags & kCopyNoFlagWord)) node->flagWord_ = flagWord_;
    node->parameters_ = parameters_.Clone(links);
    // Without kCopyKeepIdentity the copy is a node in its own right, with a new guid and without
    // the unique ids.
    node->guid_ = flags & kCopyKeepIdentity ? guid_ : NewGuid();
    if (flags & kCopyKeepIdentity) node->uniqueIds_ = uniqueIds_;
    layer_.CopyTo(node->layer_, links);
    node->name_ = name_;
    node->userData_ = userData_;
    return shaders_.CopyAndRelink(node->shaders_, flags, links) &&
           ((flags & kCopyNoTracks) || tracks_.CopyAndRelink(node->tracks_, flags, links));
}

bool BaseList2D::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    return (nodeData_ && nodeData_->FetchParameter(path, value)) ||
           parameters_.GetByDescriptionId(path, value);
}

bool BaseList2D::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    return (nodeData_ && nodeData_->StoreParameter(path, value)) ||
           parameters_.SetByDescriptionId(path, value);
}

TaggedValue BaseList2D::Parameter(int32_t id) const {
    TaggedValue value;
    GetParameterById(id, value);
    return value;
}

int64_t BaseList2D::Footprint() const {
    // A flat allowance for the node itself. RootList2D charges the sum to the file's budget for
    // each member read.
    constexpr int64_t kBareNodeBytes = 1024;
    return kBareNodeBytes + parameters_.Footprint() + (nodeData_ ? nodeData_->Footprint() : 0);
}

void BaseList2D::SetNameIfEmpty(Utf16String name) {
    if (!name_.HasText()) name_ = std::move(name);
}

void BaseList2D::SetNodeData(std::unique_ptr<NodeData> data) {
    nodeData_ = std::move(data);
    // The record reaches the node's container through this pointer, so it must be set before Init
    // runs.
    if (nodeData_) nodeData_->owner_ = this;
}

BaseList2D::DataHeader BaseList2D::ReadDataHeader(HyperFile& file) {
    DataHeader header;
    int32_t unused = 0;
    file.ReadValues(header.id, unused, header.name);
    return header;
}

void BaseList2D::AttachStoredData(std::unique_ptr<NodeData> data) {
    SetNodeData(std::move(data));
    if (!nodeData_) return;
    // Init writes its defaults into an emptied container, which the stored one then replaces as a
    // whole. Nothing is merged: a default for an id that the file lacks is dropped too.
    IdValueContainer stored = std::exchange(parameters_, {});
    nodeData_->Init();
    parameters_ = std::move(stored);
}

bool BaseList2D::ReadDataPayload(HyperFile& file, int32_t level, std::unique_ptr<NodeData> data,
                                 RawCustomData& raw) {
    AttachStoredData(std::move(data));
    if (nodeData_) return nodeData_->Read(file, kNodeDataChunk, level) && file.SkipToChunkEnd();
    // Without a record, older data is skipped, and newer data is kept with the type and level
    // needed to interpret it.
    if (file.VersionBelow11600()) return file.SkipToChunkEnd();
    raw.typeId = TypeId();
    raw.level = level;
    return file.ReadChunkBytes(raw.bytes, /*excludeEnd=*/true);
}

bool BaseList2D::CopyNodeData(BaseList2D& destination, std::unique_ptr<NodeData> fresh,
                              CopyFlags flags, TransArray* links) const {
    destination.SetNodeData(std::move(fresh));
    if (!destination.nodeData_) return true;
    // Init comes before CopyInto, so that copied values replace the defaults. This node must have
    // a record of its own whenever `fresh` is not null.
    if (!destination.nodeData_->Init()) {
        destination.nodeData_.reset();
        return false;
    }
    nodeData_->CopyInto(*destination.nodeData_, flags, links);
    return true;
}

BaseList2D* BaseList2D::NextNode() const {
    if (!list_) return nullptr;
    const auto next = std::next(position_);
    return next != list_->members_.end() ? next->get() : nullptr;
}

BaseList2D* BaseList2D::PrevNode() const {
    return list_ && position_ != list_->members_.begin() ? std::prev(position_)->get() : nullptr;
}

std::unique_ptr<BaseList2D> BaseList2D::Unlink() {
    if (!list_) return nullptr;
    // The list's pointer is taken over before the erase, which would otherwise destroy this node
    // while it is running.
    std::unique_ptr<BaseList2D> self = std::move(*position_);
    std::exchange(list_, nullptr)->members_.erase(position_);
    document_ = nullptr;
    return self;
}

}  // namespace c4d
