/*
 * Converts between stored bytes and UTF-16 units, one character a call. Decoding takes at least
 * one byte each time, so a loop over the text ends, and it never yields the unit 0. Windows-1252
 * goes through a table in both directions, with 0 for no match; UTF-8 is computed from the bits.
 */
#include "c4d/base/TextEncoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>

namespace c4d {

namespace {

constexpr char16_t kReplacement = u'_';
constexpr char16_t kUndefinedByte = 1;
constexpr char16_t kEnDash = 0x2013;

// Windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F. 0 marks an undefined byte.
constexpr uint8_t kFirstSpecialByte = 0x80;
constexpr std::array<char16_t, 32> kSpecialUnits = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t ByteToUnit(uint8_t byte) {
    // Bytes below 0x80 wrap to 128 or more and miss the table: 0x41 gives 0xC1. 0x80 gives entry
    // 0, which is 0x20AC.
    const size_t special = static_cast<uint8_t>(byte - kFirstSpecialByte);
    return special < kSpecialUnits.size() ? kSpecialUnits[special] : byte;
}

/// 0 when the code page lacks the unit.
uint8_t UnitToByte(char16_t unit) {
    // Units from 0x80 to 0x9F fail this round trip, since their bytes decode to something else.
    if (unit <= 0xFF) return ByteToUnit(static_cast<uint8_t>(unit)) == unit ? unit : 0;
    const auto found = std::ranges::find(kSpecialUnits, unit);
    return found == kSpecialUnits.end() ? 0 : kFirstSpecialByte + (found - kSpecialUnits.begin());
}

constexpr size_t kEscapeLength = 6;

std::optional<char16_t> ParseEscape(std::string_view text) {
    if (text.size() < kEscapeLength || !text.starts_with("\\u")) return std::nullopt;
    uint16_t unit = 0;
    const char* end = text.data() + kEscapeLength;
    // Stopping before the end means fewer than four hexadecimal digits.
    if (std::from_chars(text.data() + 2, end, unit, 16).ptr != end) return std::nullopt;
    return unit;
}

char16_t DecodeWindows1252(std::string_view text, size_t& index) {
    if (const auto escaped = ParseEscape(text.substr(index))) {
        index += kEscapeLength;
        return *escaped;
    }
    const uint8_t byte = text[index++];
    if (const char16_t unit = ByteToUnit(byte)) return unit;

    // A zero byte leads a two-byte character, which is that of its second byte.
    if (byte == 0 && index < text.size() && ByteToUnit(text[index]) != 0) {
        return ByteToUnit(text[index++]);
    }
    // Reached by bytes such as 0x81, and by a zero byte whose successor is missing, zero or
    // undefined; that successor is left for the next call.
    return kUndefinedByte;
}

char16_t DecodeUtf8(std::string_view text, size_t& index) {
    const uint8_t lead = text[index++];
    if (lead < 0x80) return lead;

    // The leading ones count the whole sequence: 0xE2 has three, so two bytes follow. A stray
    // continuation byte has one, so none follow, and it becomes an underscore.
    const size_t following = std::min(std::countl_one(lead), 7) - 1;
    if (following == 0 || following > text.size() - index) return kReplacement;
    const std::string_view tail = text.substr(index, following);
    index += following;

    if (following == 1) return (lead & 0x1F) << 6 | (tail[0] & 0x3F);
    // Longer forms have been skipped whole by now, so each leaves a single underscore.
    if (following > 2) return kReplacement;
    const char16_t unit = (lead & 0x0F) << 12 | (tail[0] & 0x3F) << 6 | (tail[1] & 0x3F);
    return unit == kEnDash ? u'\n' : unit;  // documents use the dash as their line break
}

}  // namespace

char16_t DecodeTextUnit(std::string_view text, size_t& index, TextEncoding encoding) {
    const char16_t unit =
        encoding == TextEncoding::Utf8 ? DecodeUtf8(text, index) : DecodeWindows1252(text, index);
    return unit != 0 ? unit : kReplacement;
}

void EncodeTextUnit(char16_t unit, TextEncoding encoding, std::string& text) {
    const auto put = [&](int byte) { text.push_back(static_cast<char>(byte)); };
    if (encoding == TextEncoding::Windows1252) {
        const uint8_t byte = UnitToByte(unit);
        put(byte != 0 ? byte : kReplacement);
    } else if (unit < 0x80) {
        put(unit);
    } else if (unit < 0x800) {
        put(0xC0 | unit >> 6);
        put(0x80 | (unit & 0x3F));
    } else {
        put(0xE0 | unit >> 12);
        put(0x80 | (unit >> 6 & 0x3F));
        put(0x80 | (unit & 0x3F));
    }
}

char16_t ToUpperUnit(char16_t unit) {
    const bool lower =
        (unit >= u'a' && unit <= u'z') || unit == u'ä' || unit == u'ö' || unit == u'ü';
    // The umlauts lie as far from their capitals as the plain letters do: 0xE4 becomes 0xC4.
    return lower ? unit - (u'a' - u'A') : unit;
}

}  // namespace c4d
