#pragma once

#include <span>
#include <vector>

#include "c4d/file/HyperFile.h"
#include "c4d/tags/BaseTag.h"

namespace c4d {

/// A tag that holds one entry per point, polygon or segment of its object, in a chunk that has the
/// tag's type as its id. Nothing makes the count from a file agree with the object's.
template <class Entry>
class DataTag : public BaseTag {
public:
    using BaseTag::BaseTag;

    std::span<Entry> Entries() { return entries_; }
    std::span<const Entry> Entries() const { return entries_; }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    /// Keeps what fits and adds zeros. A negative count changes nothing.
    void Resize(int32_t count) {
        if (count >= 0) entries_.resize(count);
    }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override {
        if (id != StoredTypeId()) return BaseTag::ReadChunk(file, id, level);
        return (level < 0 || ReadEntries(file, level)) && file.SkipToChunkEnd();
    }

    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override {
        auto* tag = dynamic_cast<DataTag*>(&destination);
        if (!tag) return false;
        tag->entries_ = entries_;
        return BaseTag::CopyInto(destination, flags, links);
    }

protected:
    /// The values of the chunk, without its end.
    virtual bool ReadEntries(HyperFile& file, int32_t level) = 0;

    /// Reads a count, and makes that many zero entries. Some tags have none for a negative count.
    bool ReadEntryCount(HyperFile& file, int64_t minStoredBytes, bool noneBelowZero = false) {
        int32_t count = 0;
        if (!(noneBelowZero ? file.ReadCountOrNone(count, minStoredBytes)
                            : file.ReadCount(count, minStoredBytes))) {
            return false;
        }
        entries_.assign(count, Entry{});
        return true;
    }

    /// A count, then all the entries as one array of the numbers that they consist of.
    template <class Number>
    bool ReadFlatEntries(HyperFile& file) {
        constexpr int64_t kNumbers = sizeof(Entry) / sizeof(Number);
        return ReadEntryCount(file, sizeof(Entry)) &&
               (entries_.empty() || file.ReadArrayValue(reinterpret_cast<Number*>(entries_.data()),
                                                        Count() * kNumbers));
    }

    /// Takes as many whole entries as the numbers make.
    template <class Number>
    void SetFlatEntries(const std::vector<Number>& numbers) {
        entries_.resize(numbers.size() * sizeof(Number) / sizeof(Entry));
        if (entries_.empty()) return;
        std::memcpy(static_cast<void*>(entries_.data()), numbers.data(),
                    entries_.size() * sizeof(Entry));
    }

    std::vector<Entry> entries_;
};

}  // namespace c4d
