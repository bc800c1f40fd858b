/*
 * Owns the members of a list in order, and reads and copies them. Every new member goes through
 * Insert, which gives it the back pointer and position that later let it find its neighbours or
 * unlink itself.
 */
#include "c4d/scene/RootList2D.h"

#include <typeinfo>

#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseList2D.h"

namespace c4d {

RootList2D::RootList2D(BaseList2D* owner) : owner_(owner) {}

// Defined here because deleting the members needs the complete BaseList2D.
RootList2D::~RootList2D() = default;

void RootList2D::DeleteAllNodes() {
    members_.clear();
}

BaseList2D& RootList2D::Insert(Members::const_iterator before, std::unique_ptr<BaseList2D> node) {
    BaseList2D& member = *node;
    member.list_ = this;
    // The position must stay valid while other members come and go.
    member.position_ = members_.insert(before, std::move(node));
    return member;
}

RootList2D::Members::const_iterator RootList2D::After(const BaseList2D* member) const {
    // Null stands for the place before the first member, and a member of another list for the end.
    if (!member) return members_.begin();
    if (member->list_ != this) return members_.end();
    return std::next(member->position_);
}

bool RootList2D::ReadChunk(HyperFile& file, int32_t id, int32_t /*level*/) {
    if (id == kListChunk) {
        DeleteAllNodes();
        ReadChunks(file);
        return true;
    }
    if (id == kNodeBitsChunk) return false;  // a list keeps no bits of its own

    // A member too deep to hold anything is left out, with all that it holds.
    if (file.DepthLeft() < 1) return file.SkipToChunkEnd();

    std::unique_ptr<BaseList2D> member = AllocateMember(file, id);
    if (!member) return false;
    if (!member->ReadChunks(file)) return file.SetError(FileError::ShortRead);
    // The cost is known only once the member is read. A member over the budget is destroyed here,
    // before it joins the list.
    if (!file.Spend(member->Footprint())) return false;
    MemberRead(file, Insert(members_.end(), std::move(member)));
    return true;
}

bool RootList2D::ReadWrapped(HyperFile& file) {
    return file.ReadOptionalChunk(
        [&](int32_t id, int32_t level) { return ReadChunk(file, id, level); });
}

bool RootList2D::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    // The types must match exactly, which also makes the cast below valid.
    if (typeid(destination) != typeid(*this)) return false;
    if (flags & kCopyNoLists) return true;

    auto& list = static_cast<RootList2D&>(destination);
    list.DeleteAllNodes();
    for (const auto& member : members_) {
        // kCopyNoChildren applies to the node where the copy began, so members are cloned with
        // their children.
        std::unique_ptr<BaseList2D> clone = member->Clone(flags & ~kCopyNoChildren, links);
        if (!clone) {
            // A failed copy leaves an empty list, not a partial one.
            list.DeleteAllNodes();
            return false;
        }
        list.Insert(list.members_.end(), std::move(clone));
    }
    return true;
}

}  // namespace c4d
