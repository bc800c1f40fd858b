#pragma once

/// One table for both directions. A record type lists its stored fields once,
///
///     void MeshFields(auto& mesh, auto& field) {
///         field(403, mesh.position);
///         field(407, InRange(mesh.auxChannel, 0, 10));
///     }
///
/// and is written by passing a `FieldWriter`, and read by passing a `FieldReader` for each record.

#include <algorithm>
#include <array>
#include <string>

#include "foundation/files/ChunkFile.h"

namespace voxtrel {

/// A field that is later used as an index. A stored value outside the range reads as `first`.
template <typename T>
struct InRange {
    InRange(T& field, int32_t lowest, int32_t highest)
        : value(field), first(lowest), last(highest) {}

    T& value;
    int32_t first, last;
};

/// A count that the program relies on staying in range. A stored value outside it reads as the
/// nearer end.
template <typename T>
struct Clamped : InRange<T> {
    Clamped(T& field, int32_t lowest, int32_t highest) : InRange<T>(field, lowest, highest) {}
};

class FieldWriter {
public:
    explicit FieldWriter(ChunkWriter& writer) : writer_(writer) {}

    template <PlainValue T>
    void operator()(uint32_t tag, const T& value) {
        writer_.Write(tag, value);
    }

    template <typename T>
    void operator()(uint32_t tag, const InRange<T>& field) {
        writer_.Write(tag, field.value);
    }

    template <typename T>
    void operator()(uint32_t tag, const Clamped<T>& field) {
        writer_.Write(tag, field.value);
    }

    void operator()(uint32_t tag, const std::string& text) { writer_.WriteString(tag, text); }

private:
    ChunkWriter& writer_;
};

/// Puts one record into the field with its tag. A record that is too short changes nothing.
class FieldReader {
public:
    explicit FieldReader(const ChunkRecord& record) : record_(record) {}

    /// Whether any field had the record's tag.
    bool Matched() const { return matched_; }

    template <PlainValue T>
    void operator()(uint32_t tag, T& value) {
        if (Claim(tag)) record_.Read(value);
    }

    template <typename T>
    void operator()(uint32_t tag, InRange<T> field) {
        int32_t stored;
        if (!Claim(tag) || !record_.Read(stored)) return;
        const bool inRange = stored >= field.first && stored <= field.last;
        field.value = static_cast<T>(inRange ? stored : field.first);
    }

    template <typename T>
    void operator()(uint32_t tag, Clamped<T> field) {
        int32_t stored;
        if (!Claim(tag) || !record_.Read(stored)) return;
        field.value = static_cast<T>(std::clamp(stored, field.first, field.last));
    }

    template <size_t Count>
    void operator()(uint32_t tag, std::array<bool, Count>& flags) {
        if (!Claim(tag) || record_.data.size() < Count) return;
        for (size_t i = 0; i < Count; ++i) flags[i] = record_.data[i] != 0;
    }

    void operator()(uint32_t tag, std::string& text) {
        if (Claim(tag)) text = record_.Text();
    }

private:
    bool Claim(uint32_t tag) { return tag == record_.tag && (matched_ = true); }

    ChunkRecord record_;
    bool matched_ = false;
};

}  // namespace voxtrel
