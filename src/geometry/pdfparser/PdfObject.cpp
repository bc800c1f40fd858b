/*
 * Turns a dictionary's flat list of children into lookups by name, and undoes a stream's filters
 * on demand. Decode keeps its result, so once a call succeeds, later ones run no filter, add no
 * note and take nothing more from the budget. The view it returns points into the file's bytes or
 * into the stream's own buffer.
 */
#include "geometry/pdfparser/PdfObject.h"

#include <fmt/format.h>

#include "geometry/pdfparser/PdfFilters.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

/// "object 12" for the key "12 0", with its generation where it has one.
std::string ObjectLabel(std::string_view key) {
    if (key.empty()) return "a stream";
    if (key.ends_with(" 0")) key.remove_suffix(2);
    return fmt::format("object {}", key);
}

}  // namespace

void PdfDictionary::Parse() {
    entries_.clear();
    // Five children give the pairs 0-1 and 2-3; the fifth has no value and is dropped.
    for (size_t i = 0; i + 1 < children.size(); i += 2) {
        const auto* name = children[i]->As<PdfName>();
        if (!name) break;
        // A repeated name keeps its last value.
        entries_[name->text] = children[i + 1];
    }
}

std::string_view PdfDictionary::FindName(std::string_view name) const {
    const auto* value = Find<PdfName>(name);
    return value ? value->text : std::string_view();
}

std::string_view PdfStream::Decode(PdfBudget& budget, PdfNotes& notes) const {
    if (decoded_) return *decoded_;
    const auto* filters = dictionary_.Find<PdfArray>("Filter");
    // A filter entry that is neither a name nor a filled array counts as no filter.
    if (!dictionary_.Find<PdfName>("Filter") && (!filters || filters->children.empty())) {
        decoded_ = raw_;
    } else {
        PdfDecoded decoded = ApplyFilters(budget.decodedBytesLeft);
        // Comes before the move below, because the notes depend on how many bytes were decoded.
        NoteDamage(decoded, notes);
        decodedBytes_ = std::move(decoded.bytes);
        budget.SpendDecodedBytes(decodedBytes_.size());
        // Set last, so that data whose charge throws is not kept as a result.
        decoded_ = decodedBytes_;
    }
    return *decoded_;
}

// What an earlier filter left of damaged data still goes through the later ones; its damage is
// the one to tell.
PdfDecoded PdfStream::ApplyFilters(size_t maxSize) const {
    if (const auto* filter = dictionary_.Find<PdfName>("Filter")) {
        return DecodeFilter(raw_, filter->text, maxSize);
    }
    PdfDecoded data{.bytes = std::string(raw_)};
    // Decode calls this only with a name or a filled array, so the lookup is not null here.
    for (const PdfObject* entry : dictionary_.Find<PdfArray>("Filter")->children) {
        const auto* filter = entry->As<PdfName>();
        // An entry that is not a name yields no bytes, which ends the chain below.
        PdfDecoded step = filter ? DecodeFilter(data.bytes, filter->text, maxSize) : PdfDecoded();
        if (step.damage.empty()) step.damage = std::move(data.damage);
        if (step.checksumFault.empty()) step.checksumFault = data.checksumFault;
        data = std::move(step);
        if (data.bytes.empty()) break;
    }
    return data;
}

void PdfStream::NoteDamage(const PdfDecoded& decoded, PdfNotes& notes) const {
    const std::string object = ObjectLabel(key);
    if (!decoded.damage.empty() && decoded.bytes.empty()) {
        notes.losses.insert(
            fmt::format("the stream of {} is left out: {}", object, decoded.damage));
    } else if (!decoded.damage.empty()) {
        notes.losses.insert(fmt::format(
            "the stream of {} is incomplete: {}, so what follows the first {} bytes that it "
            "decodes to is left out",
            object, decoded.damage, decoded.bytes.size()));
    } else if (!decoded.checksumFault.empty()) {
        notes.warnings.Add(fmt::format(
            "the checksum of the FlateDecode data of {} {}; all that it decodes to is read", object,
            decoded.checksumFault));
    }
}

}  // namespace voxtrel::pdfparser
