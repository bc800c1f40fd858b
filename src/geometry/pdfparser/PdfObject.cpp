#include "geometry/pdfparser/PdfObject.h"

#include "geometry/pdfparser/PdfFilters.h"

namespace voxtrel::pdfparser {

void PdfDictionary::Parse() {
    entries_.clear();
    for (size_t i = 0; i + 1 < children.size(); i += 2) {
        const auto* name = children[i]->As<PdfName>();
        if (!name) break;
        entries_[name->text] = children[i + 1];
    }
}

std::string_view PdfDictionary::FindName(std::string_view name) const {
    const auto* value = Find<PdfName>(name);
    return value ? value->text : std::string_view();
}

std::string_view PdfStream::Decode(PdfBudget& budget) const {
    if (decoded_) return *decoded_;
    const auto* filters = dictionary_.Find<PdfArray>("Filter");
    if (!dictionary_.Find<PdfName>("Filter") && (!filters || filters->children.empty())) {
        decoded_ = raw_;
    } else {
        decodedBytes_ = ApplyFilters(budget.decodedBytesLeft);
        budget.SpendDecodedBytes(decodedBytes_.size());
        decoded_ = decodedBytes_;
    }
    return *decoded_;
}

std::string PdfStream::ApplyFilters(size_t maxSize) const {
    if (const auto* filter = dictionary_.Find<PdfName>("Filter")) {
        return DecodeFilter(raw_, filter->text, maxSize);
    }
    std::string data(raw_);
    for (const PdfObject* entry : dictionary_.Find<PdfArray>("Filter")->children) {
        const auto* filter = entry->As<PdfName>();
        data = filter ? DecodeFilter(data, filter->text, maxSize) : std::string();
        if (data.empty()) break;
    }
    return data;
}

}  // namespace voxtrel::pdfparser
