/*
 * Converts between UTF-8, UTF-16 and code points, and holds small helpers for ASCII case, blanks
 * and numbers. Decoding goes through TakeCodePoint, whose empty result becomes U+FFFD in the
 * conversions and a refusal in IsValidUtf8. Encoding goes through AppendUtf8. Both use kForms, so
 * the two directions agree on the length of each character.
 */
#include "foundation/text/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace voxtrel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateSpan = 0x400;
constexpr char32_t kFirstPairedCodePoint = 0x10000;

/// The UTF-8 forms, by their number of continuation bytes.
struct Utf8Form {
    uint8_t leadMask;
    uint8_t leadBits;
    // The smallest code point that needs this form; anything lower in it is overlong.
    char32_t first;
};
constexpr Utf8Form kForms[] = {
    {0x80, 0x00, 0}, {0xE0, 0xC0, 0x80}, {0xF0, 0xE0, 0x800}, {0xF8, 0xF0, 0x10000}};
constexpr uint8_t kContinuation = 0x80;
constexpr uint8_t kPayloadMask = 0x3F;
constexpr int kPayloadBits = 6;

bool IsAmong(char32_t code, char32_t surrogates) {
    return code >= surrogates && code < surrogates + kSurrogateSpan;
}

bool IsCharacter(char32_t code) {
    return code <= kLastCodePoint && !IsAmong(code, kHighSurrogates) &&
           !IsAmong(code, kLowSurrogates);
}

/// Takes one character, or at least one byte of a malformed one, off the front of `text`.
std::optional<char32_t> TakeCodePoint(std::string_view& text) {
    // The text must not be empty.
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    const Utf8Form* form = std::ranges::find_if(
        kForms, [&](const Utf8Form& f) { return (lead & f.leadMask) == f.leadBits; });
    // A stray continuation byte, or a lead of 0xF8 and above, is dropped alone.
    if (form == std::end(kForms)) return std::nullopt;

    char32_t code = lead & ~form->leadMask;
    for (auto missing = form - kForms; missing > 0; --missing) {
        // The offending byte stays in the text and starts the next character, so 0xC3 0x41 reads
        // as U+FFFD and then "A".
        if (text.empty() || !IsUtf8Continuation(text.front())) return std::nullopt;
        // For 0xC3 0xA9, the lead leaves 3, and 3 << 6 | 0x29 is U+00E9.
        code = code << kPayloadBits | (static_cast<uint8_t>(text.front()) & kPayloadMask);
        text.remove_prefix(1);
    }
    // The whole sequence is already taken by now, so an overlong form or an encoded surrogate
    // yields a single replacement.
    if (code < form->first || !IsCharacter(code)) return std::nullopt;
    return code;
}

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsUtf8Continuation(char byte) {
    return (static_cast<uint8_t>(byte) & ~kPayloadMask) == kContinuation;
}

bool IsLowSurrogate(char32_t unit) {
    return IsAmong(unit, kLowSurrogates);
}

std::u32string Utf8ToCodePoints(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) codes += TakeCodePoint(text).value_or(kReplacement);
    return codes;
}

std::u16string Utf8ToWide(std::string_view text) {
    std::u16string wide;
    for (const char32_t code : Utf8ToCodePoints(text)) {
        if (code < kFirstPairedCodePoint) {
            wide += static_cast<char16_t>(code);
        } else {
            // U+1F600 has the offset 0xF600, which splits into 0x3D and 0x200 and gives 0xD83D
            // 0xDE00.
            const char32_t offset = code - kFirstPairedCodePoint;
            wide += static_cast<char16_t>(kHighSurrogates + offset / kSurrogateSpan);
            wide += static_cast<char16_t>(kLowSurrogates + offset % kSurrogateSpan);
        }
    }
    return wide;
}

std::string WideToUtf8(std::u16string_view text) {
    std::string narrow;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A surrogate without its other half is passed on as it is, and AppendUtf8 replaces it. A
        // pair advances `i` past its second unit.
        if (IsAmong(code, kHighSurrogates) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            code = kFirstPairedCodePoint + (code - kHighSurrogates) * kSurrogateSpan +
                   (text[++i] - kLowSurrogates);
        }
        AppendUtf8(narrow, code);
    }
    return narrow;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (!IsCharacter(codePoint)) codePoint = kReplacement;
    // Searches from the longest form down; the first form starts at 0, which ends the search.
    int continuations = std::ssize(kForms) - 1;
    while (codePoint < kForms[continuations].first) --continuations;

    // U+20AC takes two continuations: 0xE0 | 0x2 is the lead 0xE2, then 0x82 and 0xAC follow,
    // highest bits first.
    text += static_cast<char>(kForms[continuations].leadBits |
                              codePoint >> (continuations * kPayloadBits));
    while (continuations-- > 0) {
        text += static_cast<char>(kContinuation |
                                  (codePoint >> (continuations * kPayloadBits) & kPayloadMask));
    }
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        if (!TakeCodePoint(text)) return false;
    }
    return true;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerLetter);
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Texts of different lengths are unequal, and bytes outside ASCII must match exactly.
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

std::optional<float> ParseLeadingFloat(std::string_view text) {
    // from_chars accepts a minus sign but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    float number = 0;
    // Stops at the first character that is no part of the number, so "1.5abc" gives 1.5. Leading
    // blanks are not skipped and give none.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc()) return std::nullopt;
    return number;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // The result is a view into the caller's text: " ab " has its first letter at 1 and its last
    // at 2, so the length is 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace voxtrel
