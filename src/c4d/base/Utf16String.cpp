/*
 * Builds, edits and compares text held as UTF-16 units, so positions and lengths count units, not
 * characters. Numbers are formatted as plain text first and then padded and trimmed as units.
 * Ranges that reach outside a text are clipped or ignored.
 */
#include "c4d/base/Utf16String.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "foundation/text/Text.h"

namespace c4d {

namespace {

template <class Fold>
int32_t CompareUnits(std::u16string_view a, std::u16string_view b, Fold fold) {
    // "ab" against "abc" stops at the end of the first and gives 0 - 99 = -99.
    const auto [inA, inB] = std::ranges::mismatch(a, b, {}, fold, fold);
    return (inA == a.end() ? 0 : fold(*inA)) - (inB == b.end() ? 0 : fold(*inB));
}

/// Pads on the left, keeping a minus sign in front of the padding.
void Pad(std::u16string& number, int length, char16_t fill) {
    if (std::ssize(number) >= length) return;
    number.insert(number.starts_with(u'-') ? 1 : 0, length - number.size(), fill);
}

void TrimDecimals(std::u16string& number) {
    const size_t point = number.rfind(u'.');
    if (point == number.npos) return;
    // Without an exponent rfind gives npos, the largest size_t, so min picks the end of the text.
    const size_t end = std::min(number.rfind(u'E'), number.size());
    size_t kept = number.find_last_not_of(u'0', end - 1);
    // 2.500 is kept up to the 5 and becomes 2.5; in 2.000 the search stops at the point, which
    // goes too and leaves 2.
    if (kept != point) ++kept;
    number.erase(kept, end - kept);
    if (number == u"-0") number = u"0";
}

}  // namespace

Utf16String Utf16String::FromText(std::string_view text, TextEncoding encoding) {
    std::u16string units;
    for (size_t index = 0; index < text.size();) units += DecodeTextUnit(text, index, encoding);
    return Utf16String(std::move(units));
}

Utf16String Utf16String::FromInt64(int64_t value) {
    return FromText(std::to_string(value));
}

Utf16String Utf16String::FormatFloat(double value, int width, int precision, bool exponent,
                                     char16_t fill) {
    constexpr int kDefaultPrecision = 3;
    constexpr int kExponentLength = 4;

    const bool trim = precision < 0;
    if (trim) precision = kDefaultPrecision;
    // The padded length counts the point: width 3 and precision 2 turn 1.5 into 001.50, six units.
    // Precision 0 prints no point, so one is taken off here.
    width = std::max(width, 0) + (exponent ? kExponentLength : 0) - (precision == 0 ? 1 : 0);

    Utf16String text = FromText(exponent ? fmt::format("{:.{}E}", value, precision)
                                         : fmt::format("{:.{}f}", value, precision));
    if (width != 0) Pad(text.units_, width + precision + 1, fill);
    // Trimming follows padding, so that removed decimals are not made up for in front.
    if (trim) TrimDecimals(text.units_);
    return text;
}

void Utf16String::Insert(int64_t position, const Utf16String& other, int64_t from, int64_t to) {
    from = std::max<int64_t>(from, 0);
    if (to < 0 || to > other.Length()) to = other.Length();
    if (position < 0 || position > Length() || from >= to) return;
    units_.insert(position, other.units_, from, to - from);
}

Utf16String Utf16String::Substring(int64_t start, int64_t count) const {
    // substr throws for a start past the end, but cuts a count that is too long.
    if (start < 0 || start > Length() || count <= 0) return {};
    return Utf16String(units_.substr(start, count));
}

int32_t Utf16String::Compare(const Utf16String& other) const {
    return CompareUnits(units_, other.units_, std::identity());
}

int32_t Utf16String::CompareNoCase(const Utf16String& other) const {
    return CompareUnits(units_, other.units_, ToUpperUnit);
}

std::string Utf16String::ToText(TextEncoding encoding) const {
    std::string text;
    for (char16_t unit : units_) EncodeTextUnit(unit, encoding, text);
    return text;
}

std::string Utf16String::ToUtf8() const {
    return voxtrel::WideToUtf8(units_);
}

}  // namespace c4d
