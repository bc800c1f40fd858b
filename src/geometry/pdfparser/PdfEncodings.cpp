/*
 * Works out which glyph name each character code of a simple font stands for. A built-in text
 * table is parsed once into three standard encodings, and `ReadFontEncoding` starts from one of
 * them or from the caller's base, then lays the font's own "Differences" over a copy.
 */
#include "geometry/pdfparser/PdfEncodings.h"

#include <charconv>
#include <cmath>

#include "geometry/pdfparser/PdfObject.h"

namespace voxtrel {
std::string_view GetPdfEncodingTable(std::string_view path);
}

namespace voxtrel::pdfparser {
namespace {

// The order is shared by `kEncodingNames` and the name columns of the table; all three have to
// change together. The last entry is the count.
enum StandardEncoding : size_t { kStandard, kMacRoman, kWinAnsi, kStandardEncodings };

constexpr std::string_view kEncodingNames[kStandardEncodings] = {
    "StandardEncoding", "MacRomanEncoding", "WinAnsiEncoding"};
constexpr std::string_view kNoGlyph = "-";

/// The next word of `rest`, which it leaves after that word.
std::string_view NextWord(std::string_view& rest) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return rest = {};
    const size_t end = rest.find(' ', start);
    const std::string_view word = rest.substr(start, end - start);
    // The separator stays in `rest`, as the next call skips leading spaces. From "41 A B" this
    // returns "41" and leaves " A B"; once the words run out, it returns empty views.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return word;
}

/// Each line of the table is a code in hexadecimal and its names in the three encodings.
std::array<PdfCodeNames, kStandardEncodings> ReadEncodingTable() {
    std::array<PdfCodeNames, kStandardEncodings> encodings{};
    std::string_view rest = GetPdfEncodingTable("encodings.txt");
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.starts_with('#')) continue;
        const std::string_view code = NextWord(line);
        unsigned value = 0;
        // A word that is not hexadecimal leaves `value` at 0, while "41" gives 65.
        std::from_chars(code.data(), code.data() + code.size(), value, 16);
        // Guards the array writes below against codes past its end.
        if (value >= std::tuple_size_v<PdfCodeNames>) continue;
        for (PdfCodeNames& encoding : encodings) {
            const std::string_view name = NextWord(line);
            // The placeholder keeps a column filled so that later names stay in theirs; the entry
            // itself remains empty.
            if (name != kNoGlyph) encoding[value] = name;
        }
    }
    return encodings;
}

/// "[code name name … code name …]": each name goes to the code after the one before it.
void ApplyDifferences(const PdfArray& differences, PdfCodeNames& names) {
    // One past the last code means "no position yet", so names ahead of the first number are
    // dropped.
    size_t code = names.size();
    for (const PdfObject* entry : differences.children) {
        if (const auto* number = entry->As<PdfNumber>()) {
            // The range is checked before the conversion, as a negative number would turn into a
            // huge index. An invalid number drops the names after it until the next valid one.
            const bool valid = number->value >= 0 && number->value < names.size();
            code = valid ? static_cast<size_t>(std::lround(number->value)) : names.size();
        } else if (const auto* name = entry->As<PdfName>(); name && code < names.size()) {
            // For [65 /X /Y 200 /Z], X goes to 65, Y to 66 and Z to 200. The bound on `code` also
            // stops a run of names at the end of the array.
            names[code++] = name->text;
        }
    }
}

}  // namespace

const PdfCodeNames* FindStandardEncoding(std::string_view name) {
    // Built on the first call and kept for the life of the program, so the returned pointers stay
    // valid.
    static const std::array<PdfCodeNames, kStandardEncodings> kEncodings = ReadEncodingTable();
    for (size_t i = 0; i < kStandardEncodings; ++i) {
        if (name == kEncodingNames[i]) return &kEncodings[i];
    }
    return nullptr;
}

PdfCodeNames ReadFontEncoding(const PdfDictionary& font, const PdfCodeNames& base) {
    // A standard encoding given by name is the whole answer. Any other name is not a dictionary
    // either, so it falls through to `base`.
    if (const PdfCodeNames* named = FindStandardEncoding(font.FindName("Encoding"))) return *named;
    const auto* encoding = font.Find<PdfDictionary>("Encoding");
    if (!encoding) return base;
    const PdfCodeNames* named = FindStandardEncoding(encoding->FindName("BaseEncoding"));
    // A copy, because the differences of one font must not alter the shared table or the caller's
    // base.
    PdfCodeNames names = named ? *named : base;
    if (const auto* differences = encoding->Find<PdfArray>("Differences")) {
        ApplyDifferences(*differences, names);
    }
    return names;
}

}  // namespace voxtrel::pdfparser
