#pragma once

#include <list>
#include <memory>

#include "c4d/file/PrivateChunk.h"

namespace c4d {

class BaseList2D;

/// Owns the nodes of one list, and reads them from a list chunk. Use it through a NodeList.
class RootList2D : public PrivateChunk {
public:
    using Members = std::list<std::unique_ptr<BaseList2D>>;

    /// `owner` is the node whose sub-list this is.
    explicit RootList2D(BaseList2D* owner = nullptr);
    ~RootList2D() override;

    bool IsList() const override { return true; }
    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    /// Replaces the members of a list of the same kind by clones, children included.
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;

    /// Reads the rest of a chunk that holds the list chunk or nothing, with the contract of
    /// ReadChunk.
    bool ReadWrapped(HyperFile& file);

    BaseList2D* Owner() const { return owner_; }
    bool IsEmpty() const { return members_.empty(); }
    size_t Count() const { return members_.size(); }
    void DeleteAllNodes();

protected:
    /// The node for a member chunk; null for an id that is no member of this kind of list.
    virtual std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) = 0;
    /// Called for each member that has been read and appended.
    virtual void MemberRead(HyperFile& /*file*/, BaseList2D& /*member*/) {}

    BaseList2D& Insert(Members::const_iterator before, std::unique_ptr<BaseList2D> node);
    /// The position behind a member; the front for null, and the end for a stranger.
    Members::const_iterator After(const BaseList2D* member) const;

    Members members_;

private:
    friend class BaseList2D;

    BaseList2D* owner_;
};

/// A list whose members are all a `Node`. A kind of list derives from it and supplies
/// AllocateMember.
///
///     for (BaseTag& tag : object.Tags()) ...
template <class Node>
class NodeList : public RootList2D {
public:
    using RootList2D::RootList2D;

    struct Iterator {
        Members::const_iterator position;

        Node& operator*() const { return static_cast<Node&>(**position); }
        void operator++() { ++position; }
        bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {members_.begin()}; }
    Iterator end() const { return {members_.end()}; }

    Node* FirstNode() const { return IsEmpty() ? nullptr : &*begin(); }
    Node* LastNode() const {
        return IsEmpty() ? nullptr : static_cast<Node*>(members_.back().get());
    }

    Node& AppendNode(std::unique_ptr<Node> node) {
        return static_cast<Node&>(Insert(members_.end(), std::move(node)));
    }
    /// At the front when there is no predecessor.
    Node& InsertNode(std::unique_ptr<Node> node, const Node* predecessor) {
        return static_cast<Node&>(Insert(After(predecessor), std::move(node)));
    }
    Node& PrependNode(std::unique_ptr<Node> node) { return InsertNode(std::move(node), nullptr); }

protected:
    /// Checks at compile time that what AllocateMember returns is a `Node`.
    static std::unique_ptr<BaseList2D> Member(std::unique_ptr<Node> node) { return node; }
};

}  // namespace c4d
