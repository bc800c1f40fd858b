#include "geometry/pdfparser/PdfObjectStore.h"

#include <algorithm>
#include <utility>

#include "geometry/pdfparser/PdfBudget.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

/// The "12 0" in front of the "obj" keyword at `keyword`; empty when anything else stands there.
std::string MakeObjectKey(std::string_view data, size_t keyword) {
    if (keyword > 0 && !IsWhitespace(data[keyword - 1])) return {};
    std::string key;
    size_t position = keyword;
    for (int separators = 0; separators < 2 && position > 0; ++separators) {
        const size_t end = --position;
        for (; position > 0 && !IsWhitespace(data[position - 1]); --position) {
            if (!IsDigit(data[position - 1])) return {};
        }
        if (position == end) continue;
        if (!key.empty()) key.insert(0, " ");
        key.insert(0, data.substr(position, end - position));
    }
    return key;
}

/// A sign or a point belongs to the number whose digits follow it.
bool StartsNumber(std::string_view data, size_t position) {
    if (position < data.size() && (data[position] == '-' || data[position] == '+')) ++position;
    if (position < data.size() && data[position] == '.') ++position;
    return position < data.size() && IsDigit(data[position]);
}

/// Takes off the line ends that part a stream's data from its two keywords, and no more: font
/// programs begin and end with bytes that count as whitespace.
std::string_view TrimStreamData(std::string_view data) {
    const size_t first = data.find_first_not_of(" \t");
    if (first != data.npos && IsLineEnd(data[first])) {
        data.remove_prefix(first + (data.substr(first).starts_with("\r\n") ? 2 : 1));
    }
    if (data.ends_with('\n')) data.remove_suffix(1);
    if (data.ends_with('\r')) data.remove_suffix(1);
    return data;
}

class Scanner {
public:
    Scanner(std::string_view data, PdfObjectStore& store) : data_(data), store_(store) {}

    void Run() {
        while (position_ < data_.size()) ScanNext();
        ResolveReferences();
        for (PdfDictionary* dictionary : closedDictionaries_) dictionary->Parse();
        CollectTopLevel();
    }

private:
    void ScanNext() {
        const char c = data_[position_];
        if (c == '%') {
            position_ = FindLineEnd(data_, position_);
        } else if (Accept("xref")) {
            TakeUntil("trailer");
        } else if (Accept("startxref")) {
            // Taken whole, or its tail would pass for the start of a table.
        } else if (const size_t keyword = position_; Accept("obj")) {
            pendingKey_ = MakeObjectKey(data_, keyword);
        } else if (Accept("endobj")) {
            pendingKey_.clear();
        } else if (Accept("<<")) {
            OpenDictionary();
        } else if (Accept(">>")) {
            CloseDictionary();
        } else if (Accept("[")) {
            openContainers_.push_back(&Attach(AddObject<PdfArray>()));
        } else if (Accept("]")) {
            Close<PdfArray>();
        } else if (Accept("/")) {
            Attach(AddObject<PdfName>(TakeTo(FindTokenEnd(data_, position_))));
        } else if (Accept("true") || Accept("false")) {
            Attach(AddObject<PdfBoolean>(c == 't'));
        } else if (AcceptWord("null")) {
            Attach(AddObject<PdfNull>());
        } else if (c == '(' || c == '<') {
            Attach(
                AddObject<PdfString>(TakeTo(FindStringEnd(data_, position_)).substr(1), c == '<'));
        } else if (StartsNumber(data_, position_)) {
            ScanNumberSequence();
        } else {
            ++position_;
        }
    }

    bool Accept(std::string_view keyword) {
        if (!data_.substr(position_).starts_with(keyword)) return false;
        position_ += keyword.size();
        return true;
    }

    /// A keyword that is not the start of a longer one.
    bool AcceptWord(std::string_view keyword) {
        const size_t end = position_ + keyword.size();
        const bool ends =
            end >= data_.size() || IsWhitespace(data_[end]) || IsDelimiter(data_[end]);
        return ends && Accept(keyword);
    }

    std::string_view TakeTo(size_t end) {
        const size_t start = std::exchange(position_, end);
        return data_.substr(start, end - start);
    }

    /// Moves past the next `keyword`, or to the end, and returns the bytes before it.
    std::string_view TakeUntil(std::string_view keyword) {
        const std::string_view bytes =
            TakeTo(std::min(data_.find(keyword, position_), data_.size()));
        Accept(keyword);
        return bytes;
    }

    template <typename Kind, typename... Arguments>
    Kind& AddObject(Arguments&&... arguments) {
        PdfBudget::CheckObjects(store_.objects.size() + 1);
        store_.objects.push_back(std::make_unique<Kind>(std::forward<Arguments>(arguments)...));
        return static_cast<Kind&>(*store_.objects.back());
    }

    PdfObject& Parent() { return openContainers_.empty() ? store_.root : *openContainers_.back(); }

    /// A later definition of a key replaces an earlier one, as an incremental update intends.
    void Define(PdfObject& object, std::string key) {
        objectsByKey_[key] = &object;
        object.key = std::move(key);
    }

    /// The first object after "obj" is the indirect object; any other joins the open container.
    PdfObject& Attach(PdfObject& object) {
        if (pendingKey_.empty()) {
            Parent().AddChild(object);
        } else {
            Define(object, std::exchange(pendingKey_, {}));
        }
        return object;
    }

    /// Closes the innermost container if it is a `Kind`. A closer that does not match is ignored.
    template <typename Kind>
    Kind* Close() {
        auto* container = dynamic_cast<Kind*>(&Parent());
        if (container) openContainers_.pop_back();
        return container;
    }

    // A dictionary is attached when it closes: only then is it known whether it heads a stream.
    void OpenDictionary() {
        auto& dictionary = AddObject<PdfDictionary>();
        if (!pendingKey_.empty()) Attach(dictionary);
        openContainers_.push_back(&dictionary);
    }

    void CloseDictionary() {
        PdfDictionary* dictionary = Close<PdfDictionary>();
        if (!dictionary) return;
        closedDictionaries_.push_back(dictionary);

        PdfObject* object = dictionary;
        position_ = SkipWhitespace(data_, position_);
        if (Accept("stream")) {
            object = &AddObject<PdfStream>(*dictionary, TrimStreamData(TakeUntil("endstream")));
            object->AddChild(*dictionary);
            if (!dictionary->key.empty()) Define(*object, std::exchange(dictionary->key, {}));
        }
        if (object->key.empty()) Parent().AddChild(*object);
    }

    /// The tokens up to the next delimiter or line end. When they turn out to be the header of an
    /// indirect object there are none, and the scan goes on at its "obj".
    std::vector<std::string_view> GatherTokens() {
        std::vector<std::string_view> tokens;
        while (true) {
            const size_t start = position_;
            const std::string_view token = TakeTo(FindTokenEnd(data_, start));
            if (token == "obj") {
                position_ = start;
                return {};
            }
            if (!token.empty()) tokens.push_back(token);
            if (position_ == data_.size()) return tokens;
            if (IsDelimiter(data_[position_]) || IsLineEnd(data_[position_])) return tokens;
            ++position_;
        }
    }

    // Read from the back, because an "R" makes a reference of the two numbers before it.
    void ScanNumberSequence() {
        const std::vector<std::string_view> tokens = GatherTokens();
        std::vector<PdfObject*> backwards;
        for (size_t i = tokens.size(); i-- > 0;) {
            if (tokens[i] != "R") {
                backwards.push_back(&AddObject<PdfNumber>(ParseNumber(tokens[i])));
            } else if (i >= 2) {
                const std::string_view key(tokens[i - 2].begin(), tokens[i - 1].end());
                backwards.push_back(&AddObject<PdfIndirect>(key));
                i -= 2;
            }
        }
        std::for_each(backwards.rbegin(), backwards.rend(), [&](PdfObject* o) { Attach(*o); });
    }

    void ResolveReferences() {
        for (const auto& container : store_.objects) {
            for (PdfObject*& child : container->children) {
                const auto* reference = child->As<PdfIndirect>();
                if (!reference) continue;
                const auto target = objectsByKey_.find(std::string(reference->targetKey));
                if (target == objectsByKey_.end()) continue;
                child = target->second;
                child->hasParent = true;
            }
        }
    }

    void CollectTopLevel() {
        for (const auto& object : store_.objects) {
            if (!object->hasParent) store_.root.AddChild(*object);
        }
    }

    std::string_view data_;
    PdfObjectStore& store_;
    size_t position_ = 0;
    std::string pendingKey_;
    std::vector<PdfObject*> openContainers_;
    std::vector<PdfDictionary*> closedDictionaries_;
    std::unordered_map<std::string, PdfObject*> objectsByKey_;
};

}  // namespace

PdfObjectStore ScanObjects(std::string_view data) {
    PdfObjectStore store;
    Scanner(data, store).Run();
    return store;
}

}  // namespace voxtrel::pdfparser
