#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

namespace voxtrel::pdfparser {

/// Values for runs of keys, such as the widths of a run of codes, where a run set later holds over
/// the part of an earlier one that it covers: a font's tables may overlap, and their later entries
/// are read as amendments.
template <typename Value>
class PdfRangeMap {
public:
    struct Hit {
        Value value;
        uint64_t offset;  ///< How far the key lies from the first key of the run that was set.
    };

    void Set(uint64_t first, uint64_t last, Value value) {
        CutBefore(first);
        if (last + 1 != 0) CutBefore(last + 1);
        spans_.erase(spans_.lower_bound(first), spans_.upper_bound(last));
        spans_.emplace(first, Span{last, first, value});
    }

    std::optional<Hit> Find(uint64_t key) const {
        auto next = spans_.upper_bound(key);
        if (next == spans_.begin()) return std::nullopt;
        const auto& [first, span] = *std::prev(next);
        if (key > span.last) return std::nullopt;
        return Hit{span.value, key - span.origin};
    }

    bool IsEmpty() const { return spans_.empty(); }

private:
    struct Span {
        uint64_t last;
        uint64_t origin;  ///< The first key of the run as it was set, before any cut.
        Value value;
    };

    /// Splits the span that holds `key`, if any, so that a span starts at `key`.
    void CutBefore(uint64_t key) {
        auto next = spans_.upper_bound(key);
        if (next == spans_.begin()) return;
        auto& [first, span] = *std::prev(next);
        if (first == key || key > span.last) return;
        Span tail{span.last, span.origin, span.value};
        span.last = key - 1;
        spans_.emplace(key, tail);
    }

    std::map<uint64_t, Span> spans_;  ///< By first key; they never overlap.
};

}  // namespace voxtrel::pdfparser
