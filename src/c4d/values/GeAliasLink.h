#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "c4d/base/Utf16String.h"

namespace c4d {

class BaseList2D;
class GeListNode;
class HyperFile;
class TransArray;

/// Names a goal within one file or one copy; 0 names none.
using GeAliasID = uint64_t;

/// What all the links to one goal share. It outlives the goal, and a goal that turns up later can
/// take it over, so binding and unbinding any number of links costs one step.
struct AliasReferrerRecord;

/// The end of a link that every node carries. When it goes, all links to it yield null.
class GeAliasGoal {
public:
    explicit GeAliasGoal(GeListNode& node) : node_(node) {}
    GeAliasGoal(const GeAliasGoal&) = delete;
    GeAliasGoal& operator=(const GeAliasGoal&) = delete;
    ~GeAliasGoal() { DeleteReferrers(); }

    bool Read(HyperFile& file);
    /// Tells the table that `destination` is the copy of this goal.
    void CopyTo(GeAliasGoal& destination, TransArray* links) const;

private:
    friend class GeAliasLink;
    friend class TransArray;

    const std::shared_ptr<AliasReferrerRecord>& Referrers();
    void DeleteReferrers();

    GeListNode& node_;
    std::shared_ptr<AliasReferrerRecord> referrers_;
};

/// The only way in which one node refers to another. It never dangles. A plain copy of a link
/// leads to the same node. Links belong to the thread of their document.
class GeAliasLink {
public:
    GeAliasLink() = default;
    explicit GeAliasLink(GeListNode* target) { SetTarget(target); }

    /// Null while the target has not been read, and once it is gone. A file can point a link at a
    /// node of any class.
    BaseList2D* Target() const;
    void SetTarget(GeListNode* node);
    void Detach() { record_.reset(); }

    /// Stored with the link, and never used to resolve it.
    const Utf16String& Name() const { return name_; }

    bool Read(HyperFile& file);
    void CopyTo(GeAliasLink& destination, TransArray* links) const;

    /// Whether both lead to the same node, or both to none.
    bool operator==(const GeAliasLink& other) const { return Target() == other.Target(); }

private:
    std::shared_ptr<AliasReferrerRecord> record_;
    Utf16String name_;
};

/// Matches links with goals by id while a file is read or nodes are copied, whichever comes first.
class TransArray {
public:
    /// All links of `id`, earlier and later ones, now lead to `goal`, and no others do.
    void RegisterGoal(GeAliasID id, GeAliasGoal& goal);

    /// Ends a copy. Links to nodes that were not copied keep those targets or lose them.
    void Resolve(bool keepOutside);

private:
    friend class GeAliasLink;

    struct TransEntry {
        std::shared_ptr<AliasReferrerRecord> current;
        std::shared_ptr<AliasReferrerRecord> source;  ///< what a copied link led to
    };
    TransEntry& FindOrInsert(GeAliasID id);

    // Ordered, because a file could choose ids that defeat a hash.
    std::map<GeAliasID, TransEntry> entries_;
};

}  // namespace c4d
