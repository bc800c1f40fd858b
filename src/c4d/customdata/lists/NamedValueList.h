#pragma once

#include <vector>

#include "c4d/customdata/lists/ListSettings.h"
#include "c4d/sets/BaseSelect.h"

// The two kinds of list from which a user picks a named entry.

namespace c4d {

struct NamedValueEntry {
    int32_t id = 0;
    Utf16String name;
    TaggedValue value;

    bool Read(HyperFile& file);
    bool operator==(const NamedValueEntry&) const = default;
};

struct NamedValueList {
    static constexpr int32_t kTypeId = 1018397;

    int32_t value = 0;
    int32_t current = -1;  ///< as stored: it may lie outside the entries
    std::vector<NamedValueEntry> entries;

    bool Read(HyperFile& file, int32_t level);
    bool operator==(const NamedValueList&) const = default;
};

struct NamedEntry : NamedValueEntry {
    int32_t number = 0;

    bool operator==(const NamedEntry&) const = default;
};

/// A list in which several entries can be selected.
struct NamedEntryListData {
    static constexpr int32_t kTypeId = 1019655;

    int32_t value = 0;
    int32_t current = -1;
    std::vector<NamedEntry> entries;
    BaseSelect selection;
    ListSettings settings;

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(NamedEntryListData& destination, TransArray* links) const;
    bool operator==(const NamedEntryListData&) const = default;
};

}  // namespace c4d
