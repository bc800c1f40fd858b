#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace voxtrel::pdfparser {

struct PdfBudget;
struct PdfDecoded;
struct PdfNotes;

/// The base of every object in a file. The PdfDocument owns them all, and the bytes that their
/// views point into; containers only refer to their members.
class PdfObject {
public:
    virtual ~PdfObject() = default;

    /// This object, when it is a `Kind`; otherwise null.
    template <typename Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }

    void AddChild(PdfObject& child) {
        children.push_back(&child);
        child.hasParent = true;
    }

    /// "12 0" for the indirect object 12, generation 0; empty for a direct object.
    std::string key;
    bool hasParent = false;
    /// A container's members in file order. A dictionary's names and values alternate.
    std::vector<PdfObject*> children;
};

/// The keyword null: a value like any other, which only a typed lookup tells from a missing one.
struct PdfNull : PdfObject {};

struct PdfBoolean : PdfObject {
    explicit PdfBoolean(bool value) : value(value) {}
    bool value;
};

struct PdfNumber : PdfObject {
    explicit PdfNumber(float value) : value(value) {}
    float value;
};

/// The bytes between a string's brackets, undecoded: only content streams show text.
struct PdfString : PdfObject {
    PdfString(std::string_view text, bool isHex) : text(text), isHex(isHex) {}
    std::string_view text;
    bool isHex;
};

/// A name without its slash. "#20" escapes stay as they are written.
struct PdfName : PdfObject {
    explicit PdfName(std::string_view text) : text(text) {}
    std::string_view text;
};

struct PdfArray : PdfObject {};

/// A reference, "12 0 R". Once the file is read, only those to missing objects remain.
struct PdfIndirect : PdfObject {
    explicit PdfIndirect(std::string_view targetKey) : targetKey(targetKey) {}
    std::string_view targetKey;
};

class PdfDictionary : public PdfObject {
public:
    /// Pairs the children up into entries, as far as the first key that is not a name.
    void Parse();

    /// The value under `name`; null when it is missing or not a `Kind`.
    template <typename Kind = PdfObject>
    const Kind* Find(std::string_view name) const {
        const auto entry = entries_.find(name);
        return entry == entries_.end() ? nullptr : entry->second->As<Kind>();
    }

    /// The text of the name that is the value under `name`; empty when there is none.
    std::string_view FindName(std::string_view name) const;

private:
    std::unordered_map<std::string_view, const PdfObject*> entries_;
};

class PdfStream : public PdfObject {
public:
    PdfStream(const PdfDictionary& dictionary, std::string_view raw)
        : dictionary_(dictionary), raw_(raw) {}

    const PdfDictionary& GetDictionary() const { return dictionary_; }

    /// The data with its filters undone, kept for the next caller; empty when a filter is not
    /// supported. Damaged data gives what decodes before the damage, and a line in `notes` that
    /// names the object. The first call takes the decoded size from `budget`. Throws PdfError when
    /// the data passes the budget.
    std::string_view Decode(PdfBudget& budget, PdfNotes& notes) const;

private:
    PdfDecoded ApplyFilters(size_t maxSize) const;
    void NoteDamage(const PdfDecoded& decoded, PdfNotes& notes) const;

    const PdfDictionary& dictionary_;
    std::string_view raw_;
    /// Data without filters stays where it is, in the file.
    mutable std::optional<std::string_view> decoded_;
    mutable std::string decodedBytes_;
};

}  // namespace voxtrel::pdfparser
