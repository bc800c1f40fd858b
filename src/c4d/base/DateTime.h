#pragma once

#include <compare>
#include <cstdint>

#include "c4d/base/Utf16String.h"

namespace c4d {

/// A calendar timestamp without a time zone. There is no year 0.
struct DateTime {
    int32_t year = 2000;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    static DateTime FromLocalClock();
    /// In local time.
    static DateTime FromUnixTime(int64_t seconds);

    /// The inverse of DateTimeToJulian.
    DateTime& SetFromJulian(double dayNumber);

    void CopyParts(const DateTime& source, bool date, bool time);

    /// Seconds since 1970 in universal time, with this taken as local time; -1 when that fails.
    int64_t ToCalendarTime() const;
    /// Takes the date, the time of day or both from that moment in local time.
    DateTime& FromCalendarTime(uint32_t seconds, bool date, bool time);

    /// Both answer false, with a plain copy, for dates that the C library cannot convert.
    bool LocalToUniversal(DateTime& universal) const;
    bool UniversalToLocal(DateTime& local) const;

    /// `pattern` is that of strftime.
    Utf16String Format(const char* pattern) const;

    /// The difference of the first fields that differ.
    int32_t Compare(const DateTime& other) const;
    auto operator<=>(const DateTime&) const = default;
};

/// The Julian day number plus the fraction of the day since midnight: 1970-01-01 is 2440588.
double DateTimeToJulian(const DateTime& date);

/// Now, in universal time.
bool CurrentDateTime(DateTime& universal);

/// 0 is Monday; -1 for a bad month or a year outside 1700 to 2299.
int32_t DayOfWeek(int32_t year, int32_t month, int32_t day);

constexpr bool IsLeapYear(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

}  // namespace c4d
