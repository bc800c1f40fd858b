/*
 * Reads two kinds of list of named entries, and copies the kind that has settings. Both begin with
 * a count, the current entry and a value, and share NamedValueEntry::Read for the first part of an
 * entry. The second kind has a selection before its entries, a number after each, and settings at
 * the end from level 1 on.
 */
#include "c4d/customdata/lists/NamedValueList.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

/// A negative count stands for an empty list.
bool ReadEntryCount(HyperFile& file, int32_t& count) {
    constexpr int64_t kMinEntryBytes = 3 * kInt32ValueBytes;
    return file.ReadValue(count) && file.CheckCount(std::max(count, 0), kMinEntryBytes);
}

}  // namespace

bool NamedValueEntry::Read(HyperFile& file) {
    constexpr int32_t kValueId = 0;
    // The value is stored under id 0 of a container of its own. When that id is missing, the entry
    // keeps the value it had.
    IdValueContainer wrapper;
    if (!file.ReadContainerValue(wrapper, true)) return false;
    if (TaggedValue* stored = wrapper.ValueAt(wrapper.FindIndex(kValueId))) {
        value = std::move(*stored);
    }
    return file.ReadValues(name, id);
}

bool NamedValueList::Read(HyperFile& file, int32_t /*level*/) {
    int32_t count = 0;
    if (!ReadEntryCount(file, count) || !file.ReadValues(current, value)) return false;
    // A negative count passes the check as 0 but keeps its sign, and the loop then makes no turn.
    // Entries are appended to those already there.
    for (int32_t i = 0; i < count; ++i) {
        if (!entries.emplace_back().Read(file)) return false;
    }
    return true;
}

bool NamedEntryListData::Read(HyperFile& file, int32_t level) {
    int32_t count = 0;
    if (!ReadEntryCount(file, count) || !file.ReadValues(current, value) || !selection.Read(file)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        NamedEntry& entry = entries.emplace_back();
        if (!entry.Read(file) || !file.ReadValue(entry.number)) return false;
    }
    if (level < 1) return true;
    auto& [a, b, c, d] = settings.numbers;
    return file.ReadValue(settings.link) && file.ReadContainerValue(settings.container, true) &&
           file.ReadValues(a, b, c, d);
}

bool NamedEntryListData::CopyTo(NamedEntryListData& destination, TransArray* links) const {
    destination.value = value;
    destination.current = current;
    destination.entries = entries;
    destination.selection = selection;
    settings.CopyTo(destination.settings, links);
    return true;
}

}  // namespace c4d
