#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/pdfparser/PdfRangeMap.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {

class PdfObject;
struct PdfBudget;

/// How the strings of a composite font split into codes of one to four bytes, and which CID each
/// code selects: the font's "Encoding", a CMap program or the name of a predefined one, which is
/// read from the installed CMaps.
class PdfCMap {
public:
    /// Two-byte codes that are their own CIDs, set in rows ("Identity-H") or in columns.
    static PdfCMap Identity(bool vertical = false);

    /// The CMap that a Type 0 font's "Encoding" names or holds. One that cannot be read is taken as
    /// "Identity-H", and `notes` says so. Throws PdfError when its stream is corrupt or passes the
    /// budget.
    static PdfCMap Read(const PdfObject* encoding, PdfBudget& budget, PdfNotes& notes);

    struct Code {
        uint32_t code;  ///< The bytes, most significant first.
        size_t length;  ///< How many bytes the code takes, at least 1.
        uint32_t cid;   ///< 0 for a code that the CMap does not map.
    };

    /// The code at the start of `bytes`, which must not be empty.
    Code Next(std::string_view bytes) const;

    /// Whether the font writes in columns, the pen moving down.
    bool IsVertical() const { return vertical_; }

    /// The name of the predefined CMap that this one is or builds on, "UniGB-UCS2-H"; empty for
    /// the CMaps of identity and the file's own programs.
    const std::string& Name() const { return name_; }
    /// The character collection of the CIDs that a predefined CMap gives, "Adobe-GB1", which the
    /// font's own may not be; empty where `Name` is.
    const std::string& Collection() const { return collection_; }

private:
    struct CodeRange {
        size_t length;
        std::array<uint8_t, 4> low, high;
    };
    static const CodeRange kTwoByteCodes;

    /// Reads a CMap program into this one; `depth` bounds the CMaps that it builds on.
    void ReadProgram(std::string_view program, PdfBudget& budget, PdfNotes& notes, int depth);
    /// Builds on another CMap, named or held: the definitions read after it hold over its own.
    bool Use(const PdfObject* base, PdfBudget& budget, PdfNotes& notes, int depth);
    bool UseNamed(std::string_view name, PdfBudget& budget, PdfNotes& notes, int depth);
    bool UseIdentity(std::string_view name);
    void AddCodeRange(std::string_view low, std::string_view high);
    void AddCids(std::string_view low, std::string_view high, uint32_t cid,
                 PdfRangeMap<uint32_t>& map);
    size_t CodeLength(std::string_view bytes) const;

    std::vector<CodeRange> codeRanges_;
    /// By the code's length and value, as `Key` gives; the CID of a run's first code.
    PdfRangeMap<uint32_t> cids_;
    /// The CID of ".notdef" glyphs for codes that `cids_` leaves out.
    PdfRangeMap<uint32_t> notdefCids_;
    bool vertical_ = false;
    std::string name_, collection_;
};

}  // namespace voxtrel::pdfparser
