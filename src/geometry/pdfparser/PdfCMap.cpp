#include "geometry/pdfparser/PdfCMap.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/Bytes.h"
#include "foundation/files/Files.h"
#include "geometry/pdfparser/PdfContentScanner.h"
#include "geometry/pdfparser/PdfObject.h"
#include "geometry/pdfparser/PdfStrings.h"
#include "platform/image/CMapFiles.h"

namespace voxtrel::pdfparser {
namespace {

constexpr size_t kIdentityLength = 2;
constexpr uint32_t kLastIdentityCode = 0xFFFF;
constexpr size_t kMostCodeBytes = 4;
/// CMaps build on one or two others; a chain that loops ends here.
constexpr int kMostBases = 8;
constexpr std::string_view kUnreadNote =
    "a composite font's CMap is neither in the file nor installed, and its codes are taken as "
    "two-byte CIDs";

constexpr uint64_t Key(size_t length, uint32_t code) {
    return uint64_t{length} << 32 | code;
}

/// The value of a code's bytes, most significant first.
uint32_t CodeValue(std::string_view bytes) {
    uint32_t value = 0;
    for (const unsigned char byte : bytes) value = value << 8 | byte;
    return value;
}

/// A code written as a string token; empty when the token is none, or too long for a code.
std::string ReadCodeToken(std::string_view token) {
    if (token.size() < 2 || (token.front() != '<' && token.front() != '(')) return {};
    std::string bytes = DecodePdfString(token);
    return bytes.size() <= kMostCodeBytes ? bytes : std::string();
}

/// An installed CMap lies in the folder of its collection: ".../Adobe-GB1/UniGB-UCS2-H".
std::string_view CollectionFolder(std::string_view path) {
    const size_t name = path.rfind('/');
    if (name == std::string_view::npos || name == 0) return {};
    const size_t folder = path.rfind('/', name - 1);
    return folder == std::string_view::npos ? path.substr(0, name)
                                            : path.substr(folder + 1, name - folder - 1);
}

std::optional<uint32_t> ReadCid(std::string_view token) {
    const float value = ParseNumber(token);
    if (!(value >= 0 && value <= kLastIdentityCode)) return std::nullopt;
    return static_cast<uint32_t>(std::lround(value));
}

}  // namespace

const PdfCMap::CodeRange PdfCMap::kTwoByteCodes{kIdentityLength, {0, 0}, {0xFF, 0xFF}};

PdfCMap PdfCMap::Identity(bool vertical) {
    PdfCMap cmap;
    cmap.UseIdentity(vertical ? "Identity-V" : "Identity-H");
    return cmap;
}

PdfCMap PdfCMap::Read(const PdfObject* encoding, PdfBudget& budget, PdfNotes& notes) {
    PdfCMap cmap;
    if (!encoding || !cmap.Use(encoding, budget, notes, 0)) {
        if (encoding) notes.losses.emplace(kUnreadNote);
        return Identity();
    }
    // A program that declares no code space still maps two-byte codes.
    if (cmap.codeRanges_.empty()) cmap.codeRanges_.push_back(kTwoByteCodes);
    return cmap;
}

bool PdfCMap::Use(const PdfObject* base, PdfBudget& budget, PdfNotes& notes, int depth) {
    if (depth >= kMostBases) return false;
    if (const auto* name = base->As<PdfName>()) return UseNamed(name->text, budget, notes, depth);
    const auto* stream = base->As<PdfStream>();
    if (!stream) return false;
    const PdfDictionary& dictionary = stream->GetDictionary();
    if (const PdfObject* next = dictionary.Find("UseCMap")) {
        if (!Use(next, budget, notes, depth + 1)) notes.losses.emplace(kUnreadNote);
    }
    if (const auto* mode = dictionary.Find<PdfNumber>("WMode")) vertical_ = mode->value == 1;
    ReadProgram(stream->Decode(budget, notes), budget, notes, depth);
    return true;
}

// The predefined CMaps but the two of identity are installed programs.
bool PdfCMap::UseNamed(std::string_view name, PdfBudget& budget, PdfNotes& notes, int depth) {
    if (UseIdentity(name)) return true;
    const std::string path = platform::FindCMapFile(name);
    const auto program = path.empty() ? std::nullopt : ReadFile(path);
    if (!program) return false;
    // The CMap that the font names comes first; those that it builds on share its collection.
    if (name_.empty()) {
        name_ = name;
        collection_ = CollectionFolder(path);
    }
    ReadProgram(BytesAsText(*program), budget, notes, depth);
    return true;
}

bool PdfCMap::UseIdentity(std::string_view name) {
    if (name != "Identity-H" && name != "Identity-V") return false;
    codeRanges_.push_back(kTwoByteCodes);
    cids_.Set(Key(kIdentityLength, 0), Key(kIdentityLength, kLastIdentityCode), 0);
    // A program that builds on a CMap of rows may still set its own text in columns.
    if (name.ends_with("-V")) vertical_ = true;
    return true;
}

// A CMap program is PostScript, whose tokens the content scanner splits alike: each section's
// entries arrive as the operands of the keyword that ends it.
void PdfCMap::ReadProgram(std::string_view program, PdfBudget& budget, PdfNotes& notes, int depth) {
    PdfContentScanner scanner(program);
    PdfContentOp op;
    while (scanner.Next(op)) {
        const std::vector<std::string_view>& entries = op.operands;
        if (op.name == "endcodespacerange") {
            for (size_t i = 0; i + 1 < entries.size(); i += 2)
                AddCodeRange(entries[i], entries[i + 1]);
        } else if (op.name == "endcidrange" || op.name == "endnotdefrange") {
            PdfRangeMap<uint32_t>& map = op.name == "endcidrange" ? cids_ : notdefCids_;
            for (size_t i = 0; i + 2 < entries.size(); i += 3) {
                if (const auto cid = ReadCid(entries[i + 2])) {
                    AddCids(entries[i], entries[i + 1], *cid, map);
                }
            }
        } else if (op.name == "endcidchar" || op.name == "endnotdefchar") {
            PdfRangeMap<uint32_t>& map = op.name == "endcidchar" ? cids_ : notdefCids_;
            for (size_t i = 0; i + 1 < entries.size(); i += 2) {
                if (const auto cid = ReadCid(entries[i + 1])) {
                    AddCids(entries[i], entries[i], *cid, map);
                }
            }
        } else if (op.name == "usecmap" && !entries.empty()) {
            const PdfName base(entries.back().substr(1));
            if (!entries.back().starts_with('/') || !Use(&base, budget, notes, depth + 1)) {
                notes.losses.emplace(kUnreadNote);
            }
        } else if (op.name == "def" && op.Text(0, 2) == "/WMode") {
            vertical_ = op.Number(1, 2) == 1;
        }
    }
}

void PdfCMap::AddCodeRange(std::string_view low, std::string_view high) {
    const std::string first = ReadCodeToken(low), last = ReadCodeToken(high);
    if (first.empty() || first.size() != last.size()) return;
    CodeRange range{first.size(), {}, {}};
    std::ranges::copy(first, range.low.begin());
    std::ranges::copy(last, range.high.begin());
    codeRanges_.push_back(range);
}

void PdfCMap::AddCids(std::string_view low, std::string_view high, uint32_t cid,
                      PdfRangeMap<uint32_t>& map) {
    const std::string first = ReadCodeToken(low), last = ReadCodeToken(high);
    if (first.empty() || first.size() != last.size()) return;
    const uint32_t from = CodeValue(first), to = CodeValue(last);
    if (from <= to) map.Set(Key(first.size(), from), Key(first.size(), to), cid);
}

// A code is as long as the first range that holds its bytes. Bytes that no range holds make a
// code of the shortest length whose ranges hold the first byte, or of the shortest length.
size_t PdfCMap::CodeLength(std::string_view bytes) const {
    const auto holds = [&](const CodeRange& range, size_t count) {
        if (count > bytes.size()) return false;
        for (size_t i = 0; i < count; ++i) {
            const auto byte = static_cast<uint8_t>(bytes[i]);
            if (byte < range.low[i] || byte > range.high[i]) return false;
        }
        return true;
    };
    size_t fromFirstByte = 0, shortest = 0;
    for (size_t length = 1; length <= kMostCodeBytes; ++length) {
        for (const CodeRange& range : codeRanges_) {
            if (range.length != length) continue;
            if (holds(range, length)) return length;
            if (!fromFirstByte && holds(range, 1)) fromFirstByte = length;
            if (!shortest) shortest = length;
        }
    }
    return std::min(fromFirstByte ? fromFirstByte : std::max<size_t>(shortest, 1), bytes.size());
}

PdfCMap::Code PdfCMap::Next(std::string_view bytes) const {
    const size_t length = CodeLength(bytes);
    const uint32_t code = CodeValue(bytes.substr(0, length));
    const uint64_t key = Key(length, code);
    uint32_t cid = 0;
    if (const auto run = cids_.Find(key)) {
        cid = static_cast<uint32_t>(run->value + run->offset);
    } else if (const auto notdef = notdefCids_.Find(key)) {
        cid = notdef->value;
    }
    return {code, length, cid};
}

}  // namespace voxtrel::pdfparser
