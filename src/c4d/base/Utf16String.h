#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "c4d/base/TextEncoding.h"

namespace c4d {

/// The reader's text: UTF-16 units as documents store them. The rest of the system wants ToUtf8.
class Utf16String {
public:
    Utf16String() = default;
    Utf16String(const char16_t* units) : units_(units) {}
    explicit Utf16String(std::u16string units) : units_(std::move(units)) {}

    static Utf16String FromText(std::string_view text,
                                TextEncoding encoding = TextEncoding::Windows1252);
    static Utf16String FromInt32(int32_t value) { return FromInt64(value); }
    static Utf16String FromInt64(int64_t value);

    /// `width` counts the places before the point, which are padded with `fill`. A negative
    /// precision means up to three decimals, without trailing zeros.
    static Utf16String FormatFloat(double value, int width, int precision, bool exponent = false,
                                   char16_t fill = u'0');

    const std::u16string& Units() const { return units_; }
    int64_t Length() const { return std::ssize(units_); }
    bool HasText() const { return !units_.empty(); }

    /// Inserts the units [from, to) of `other`; a negative bound stands for that end of it.
    void Insert(int64_t position, const Utf16String& other, int64_t from = -1, int64_t to = -1);
    void Append(const Utf16String& other) { units_ += other.units_; }
    Utf16String Substring(int64_t start, int64_t count) const;

    /// The difference of the first units that differ; the end of a text counts as the unit 0.
    int32_t Compare(const Utf16String& other) const;
    /// The same after ToUpperUnit.
    int32_t CompareNoCase(const Utf16String& other) const;
    bool operator==(const Utf16String&) const = default;

    /// Encodes unit by unit.
    std::string ToText(TextEncoding encoding) const;
    /// Well-formed UTF-8, with surrogate pairs joined.
    std::string ToUtf8() const;

    friend Utf16String operator+(Utf16String first, const Utf16String& second) {
        first.Append(second);
        return first;
    }

private:
    std::u16string units_;
};

}  // namespace c4d
