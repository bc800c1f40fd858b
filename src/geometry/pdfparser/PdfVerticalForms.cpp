#include "geometry/pdfparser/PdfVerticalForms.h"

#include <algorithm>
#include <array>

namespace voxtrel::pdfparser {
namespace {

constexpr uint16_t kNoRequiredFeature = 0xFFFF;
constexpr uint16_t kSingleSubstitution = 1, kExtension = 7;
/// Lookup indices are two bytes.
constexpr size_t kMostLookups = 0x10000;
/// A face made for columns has "vrt2"; "vert" is the older feature of the same glyphs.
constexpr std::array<std::string_view, 2> kFeatures = {"vrt2", "vert"};

/// The table's big-endian fields. A field that runs past the end reads as 0, which ends every
/// list that it counts.
class Fields {
public:
    explicit Fields(std::string_view data) : data_(data) {}

    uint32_t U16(size_t at) const {
        if (at > data_.size() || data_.size() - at < 2) return 0;
        return Byte(at) << 8 | Byte(at + 1);
    }
    uint32_t U32(size_t at) const { return U16(at) << 16 | U16(at + 2); }
    std::string_view Tag(size_t at) const {
        return at > data_.size() ? std::string_view() : data_.substr(at, 4);
    }
    /// How many of `count` entries of `stride` bytes from `at` lie inside the table.
    size_t Fitting(size_t at, size_t count, size_t stride) const {
        return at > data_.size() ? 0 : std::min(count, (data_.size() - at) / stride);
    }

private:
    uint32_t Byte(size_t at) const { return static_cast<unsigned char>(data_[at]); }
    std::string_view data_;
};

/// Header offsets of the lists, from the table's start.
constexpr size_t kScriptListField = 4, kFeatureListField = 6, kLookupListField = 8;
constexpr size_t kTagLength = 4, kScriptRecord = 6, kFeatureRecord = 6;

/// The features of the default language of the default script, or of the first script where
/// there is no default one; empty when the table says none.
std::vector<uint32_t> DefaultFeatures(const Fields& table) {
    const size_t scripts = table.U16(kScriptListField);
    const size_t count = table.Fitting(scripts + 2, table.U16(scripts), kScriptRecord);
    if (count == 0) return {};
    size_t chosen = 0;
    for (size_t i = 0; i < count; ++i) {
        if (table.Tag(scripts + 2 + i * kScriptRecord) == "DFLT") chosen = i;
    }
    const size_t script = scripts + table.U16(scripts + 2 + chosen * kScriptRecord + kTagLength);
    const uint32_t languageOffset = table.U16(script);
    if (languageOffset == 0) return {};
    const size_t language = script + languageOffset;
    std::vector<uint32_t> features;
    if (const uint32_t required = table.U16(language + 2); required != kNoRequiredFeature) {
        features.push_back(required);
    }
    const size_t indices = table.Fitting(language + 6, table.U16(language + 4), 2);
    for (size_t i = 0; i < indices; ++i) features.push_back(table.U16(language + 6 + i * 2));
    return features;
}

/// The offset of the chosen feature's table; 0 for none. A table without scripts is searched
/// whole.
size_t FindFeature(const Fields& table) {
    const size_t list = table.U16(kFeatureListField);
    const size_t count = table.Fitting(list + 2, table.U16(list), kFeatureRecord);
    std::vector<uint32_t> candidates = DefaultFeatures(table);
    if (candidates.empty()) {
        for (uint32_t i = 0; i < count; ++i) candidates.push_back(i);
    }
    for (const std::string_view wanted : kFeatures) {
        for (const uint32_t index : candidates) {
            const size_t record = list + 2 + index * kFeatureRecord;
            if (index < count && table.Tag(record) == wanted) {
                return list + table.U16(record + kTagLength);
            }
        }
    }
    return 0;
}

}  // namespace

PdfVerticalForms PdfVerticalForms::Read(std::string_view gsub) {
    PdfVerticalForms forms;
    forms.table_ = gsub;
    const Fields table(forms.table_);
    if (table.U16(0) != 1) return {};
    const size_t feature = FindFeature(table);
    if (feature == 0) return {};
    const size_t lookups = table.Fitting(feature + 4, table.U16(feature + 2), 2);
    std::vector<bool> read(kMostLookups);
    for (size_t i = 0; i < lookups && !forms.IsFull(); ++i) {
        const uint32_t lookup = table.U16(feature + 4 + i * 2);
        if (!read[lookup]) forms.ReadLookup(lookup);
        read[lookup] = true;
    }
    if (forms.lookups_.empty()) return {};
    return forms;
}

void PdfVerticalForms::ReadLookup(size_t index) {
    const Fields table(table_);
    const size_t list = table.U16(kLookupListField);
    if (index >= table.Fitting(list + 2, table.U16(list), 2)) return;
    const size_t lookup = list + table.U16(list + 2 + index * 2);
    const uint32_t type = table.U16(lookup);
    if (type != kSingleSubstitution && type != kExtension) return;
    const size_t subtables = table.Fitting(lookup + 6, table.U16(lookup + 4), 2);
    lookups_.emplace_back();
    for (size_t i = 0; i < subtables && !IsFull(); ++i) {
        ++subtablesRead_;
        const size_t subtable = lookup + table.U16(lookup + 6 + i * 2);
        if (type == kSingleSubstitution) {
            AddSubstitution(subtable);
        } else if (type == kExtension && table.U16(subtable) == 1 &&
                   table.U16(subtable + 2) == kSingleSubstitution) {
            AddSubstitution(subtable + table.U32(subtable + 4));
        }
    }
    if (lookups_.back().empty()) lookups_.pop_back();
}

// Each subtable takes at least six bytes of the table, so that a table which names them many
// times over, from lookups that share them or as subtables of no use here, is read no further
// than it could hold.
bool PdfVerticalForms::IsFull() const {
    constexpr size_t kSmallestSubtable = 6;
    return subtablesRead_ >= table_.size() / kSmallestSubtable;
}

void PdfVerticalForms::AddSubstitution(size_t subtable) {
    const Fields table(table_);
    const uint32_t format = table.U16(subtable);
    Substitution substitution{.coverage = subtable + table.U16(subtable + 2)};
    if (format == 1) {
        substitution.step = static_cast<uint16_t>(table.U16(subtable + 4));
    } else if (format == 2) {
        substitution.listed = true;
        substitution.list = subtable + 6;
        substitution.listLength = table.Fitting(substitution.list, table.U16(subtable + 4), 2);
    } else {
        return;
    }
    lookups_.back().push_back(substitution);
}

// Coverage tables list their glyphs in order, one by one or in runs.
int64_t PdfVerticalForms::FindCovered(size_t coverage, unsigned glyph) const {
    constexpr size_t kRunRecord = 6;
    const Fields table(table_);
    const uint32_t format = table.U16(coverage);
    const size_t first = coverage + 4;
    if (format == 1) {
        size_t low = 0, high = table.Fitting(first, table.U16(coverage + 2), 2);
        while (low < high) {
            const size_t middle = (low + high) / 2;
            const uint32_t found = table.U16(first + middle * 2);
            if (found == glyph) return static_cast<int64_t>(middle);
            if (found < glyph) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
    } else if (format == 2) {
        // The last run that starts at or before the glyph.
        size_t low = 0, high = table.Fitting(first, table.U16(coverage + 2), kRunRecord);
        while (low < high) {
            const size_t middle = (low + high) / 2;
            if (table.U16(first + middle * kRunRecord) <= glyph) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        if (low == 0) return -1;
        const size_t run = first + (low - 1) * kRunRecord;
        if (glyph <= table.U16(run + 2)) {
            return int64_t{table.U16(run + 4)} + glyph - table.U16(run);
        }
    }
    return -1;
}

unsigned PdfVerticalForms::Find(unsigned glyph) const {
    const Fields table(table_);
    for (const Lookup& lookup : lookups_) {
        for (const Substitution& substitution : lookup) {
            const int64_t index = FindCovered(substitution.coverage, glyph);
            if (index < 0) continue;
            if (!substitution.listed) {
                glyph = (glyph + substitution.step) & 0xFFFF;
            } else if (static_cast<size_t>(index) < substitution.listLength) {
                glyph = table.U16(substitution.list + static_cast<size_t>(index) * 2);
            }
            break;
        }
    }
    return glyph;
}

}  // namespace voxtrel::pdfparser
