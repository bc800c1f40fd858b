#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <variant>
#include <vector>

#include "c4d/file/ValueTag.h"
#include "c4d/values/DescriptionId.h"
#include "c4d/values/TaggedValue.h"

namespace c4d {

class GeListNode;

/// A row of a table of parameter values: `{1100, true}`, `{1118, 0}`, `{1103, 0.65}`.
struct Setting {
    using Value = std::variant<bool, int32_t, double, C4DVector>;
    int32_t id;
    Value value;
};

/// The parameter store: values by id, in the order in which they were added. An id may occur twice;
/// lookups find the first. Adding or removing an entry invalidates references to values, but not
/// pointers to the containers, links and records inside them.
class IdValueContainer {
public:
    struct Entry {
        int32_t id;
        TaggedValue value;
    };

    static IdValueContainer WithId(int32_t id);
    int32_t GetId() const { return id_; }
    void SetId(int32_t id) { id_ = id; }

    /// Removes the entries and keeps the container's id.
    void Clear();
    /// A copy whose links follow the copied nodes.
    IdValueContainer Clone(TransArray* links) const;
    void MergeFrom(const IdValueContainer& other);
    /// The same container id, and the same ids, types and values in the same order.
    bool operator==(const IdValueContainer& other) const;

    // Entries.

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    /// The memory of the entries, without what their values point to.
    int64_t Footprint() const { return entries_.capacity() * sizeof(Entry); }

    /// -1 when absent or out of range.
    int32_t FindIndex(int32_t id) const;
    int32_t IdAt(int32_t index) const { return InRange(index) ? entries_[index].id : -1; }
    TaggedValue* ValueAt(int32_t index) {
        return InRange(index) ? &entries_[index].value : nullptr;
    }
    const TaggedValue* ValueAt(int32_t index) const {
        return InRange(index) ? &entries_[index].value : nullptr;
    }
    /// A shared empty value when absent.
    const TaggedValue& FindValue(int32_t id) const;

    /// Does not look for an existing entry. A negative id becomes -1.
    TaggedValue& AppendValue(int32_t id, TaggedValue value);
    IdValueContainer& AppendContainer(int32_t id, IdValueContainer container);
    /// Replaces or appends. A number stored over a number takes the type of the old one.
    TaggedValue& SetValue(int32_t id, TaggedValue value);
    bool RemoveValue(int32_t id) { return RemoveIndex(FindIndex(id)); }
    bool RemoveIndex(int32_t index);

    // Typed getters. `absent` answers for a missing entry only: one of another type gives what
    // TaggedValue's getter gives.

    bool GetBool(int32_t id, bool absent = false) const;
    int32_t GetInt32(int32_t id, int32_t absent = 0) const;
    int64_t GetInt64(int32_t id, int64_t absent = 0) const;
    double GetFloat(int32_t id, double absent = 0) const;
    const void* GetPointer(int32_t id, const void* absent = nullptr) const;
    C4DVector GetVector(int32_t id, const C4DVector& absent = {}) const;
    C4DMatrix GetMatrix(int32_t id, const C4DMatrix& absent = kIdentityMatrix) const;
    Utf16String GetString(int32_t id, const Utf16String& absent = {}) const;
    FileLocation GetFileLocation(int32_t id, const FileLocation& absent = {}) const;
    RationalTime GetTime(int32_t id) const { return FindValue(id).GetTime(); }
    BaseList2D* GetLinkedNode(int32_t id) const { return FindValue(id).GetLinkedNode(); }
    IdValueContainer* GetContainer(int32_t id);
    const IdValueContainer* GetContainer(int32_t id) const { return FindValue(id).GetContainer(); }
    IdValueContainer GetContainerCopy(int32_t id) const;

    template <class Record>
    Record* GetPayload(int32_t id) {
        TaggedValue* value = ValueAt(FindIndex(id));
        return value ? value->GetPayload<Record>() : nullptr;
    }
    template <class Record>
    const Record* GetPayload(int32_t id) const {
        return FindValue(id).GetPayload<Record>();
    }

    // Typed setters.

    void SetBool(int32_t id, bool value);
    void SetInt32(int32_t id, int32_t value);
    void SetInt64(int32_t id, int64_t value);
    void SetFloat(int32_t id, double value);
    void SetPointer(int32_t id, const void* value);
    void SetVector(int32_t id, const C4DVector& value);
    void SetMatrix(int32_t id, const C4DMatrix& value);
    void SetString(int32_t id, const Utf16String& value);
    void SetTime(int32_t id, const RationalTime& value);
    void SetFileLocation(int32_t id, const FileLocation& value);
    void SetContainer(int32_t id, IdValueContainer value);
    void SetLink(int32_t id, GeListNode* target);

    void SetAll(std::initializer_list<Setting> settings);
    void SetEach(std::initializer_list<int32_t> ids, const Setting::Value& value);

    /// Stores the next values of a file, all of one type, under these ids.
    void ReadEach(HyperFile& file, ValueTag tag, std::initializer_list<int32_t> ids);

    // Paths lead through nested containers and into vectors. One that leads nowhere is no failure.

    bool GetByDescriptionId(const DescriptionId& path, TaggedValue& value) const;
    bool SetByDescriptionId(const DescriptionId& path, const TaggedValue& value);

private:
    bool InRange(int32_t index) const { return index >= 0 && index < Count(); }
    void RebuildIndex();

    std::vector<Entry> entries_;
    /// First positions by id, kept only for containers too long to scan.
    std::map<int32_t, int32_t> index_;
    int32_t id_ = -1;
};

}  // namespace c4d
