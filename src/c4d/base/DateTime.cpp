/*
 * Converts calendar timestamps to and from day numbers, Unix time, universal time and text. Day
 * numbers are the common ground: SplitDayNumber and DateTimeToJulian are inverses that switch
 * between the Julian and Gregorian calendars at the same date. Going from local to universal time
 * checks the day number against a range and then uses the C library, while the way back adds the
 * offset of the zone to the day number. ToTm and FromTm translate the fields for the library.
 */
#include "c4d/base/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "c4d/base/KitAssert.h"
#include "c4d/math/Scalars.h"
#include "platform/system/Clock.h"

namespace c4d {

namespace {

using std::floor;
using std::trunc;

constexpr double kFirstGregorianDay = 2299161;  // 1582-10-15
constexpr double kFirstGregorianKey = 15 + 31 * (10 + 12 * 1582);
constexpr double kSecondsPerDay = 86400;
constexpr double kEarliestConvertible = 2440588.0833449075;  // 1970-01-01 02:00:01
constexpr double kLatestConvertible = 2465442.7916666665;    // 2038-01-18 19:00:00
constexpr int kTmBaseYear = 1900;

// The fields may come from a file, so all of the arithmetic is done in doubles.
DateTime SplitDayNumber(double dayNumber) {
    double whole = trunc(dayNumber);
    const double hours = (dayNumber - whole) * 24;
    if (dayNumber >= kFirstGregorianDay) {
        // Adds back the days that the Gregorian calendar has left out, 13 for 1970, so that the
        // Julian arithmetic below fits.
        const double centuries = trunc(((whole - 1867216.0) - 0.25) / 36524.25);
        whole += 1 + centuries - trunc(0.25 * centuries);
    }

    // Years are counted from March here, which puts the leap day last.
    const double days = whole + 1524;
    const double years = trunc(((days - 2439870) - 122.1) / 365.25 + 6680.0);
    const double dayOfYear = days - trunc(365 * years + 0.25 * years);
    const double months = trunc(dayOfYear / 30.6001);
    const double month = months - 1 > 12 ? months - 13 : months - 1;
    double year = years - 4715 - (month > 2 ? 1 : 0);
    // There is no year 0, so 0 becomes -1.
    if (year <= 0) --year;

    const double minutes = (hours - trunc(hours)) * 60;
    return {TruncateToInt(year),
            TruncateToInt(month),
            TruncateToInt(dayOfYear - trunc(30.6001 * months)),
            TruncateToInt(hours),
            TruncateToInt(minutes),
            TruncateToInt((minutes - trunc(minutes)) * 60 + 0.5)};
}

std::tm ToTm(const DateTime& date, int daylightSaving) {
    std::tm time{};
    time.tm_year = TruncateToInt(static_cast<double>(date.year) - kTmBaseYear);
    time.tm_mon = TruncateToInt(date.month - 1.0);
    time.tm_mday = date.day;
    time.tm_hour = date.hour;
    time.tm_min = date.minute;
    time.tm_sec = date.second;
    time.tm_isdst = daylightSaving;
    return time;
}

DateTime FromTm(const std::tm& time) {
    return {time.tm_year + kTmBaseYear,
            time.tm_mon + 1,
            time.tm_mday,
            time.tm_hour,
            time.tm_min,
            time.tm_sec};
}

}  // namespace

DateTime DateTime::FromLocalClock() {
    return FromUnixTime(voxtrel::platform::GetUnixTime());
}

DateTime DateTime::FromUnixTime(int64_t seconds) {
    const voxtrel::platform::LocalTime time = voxtrel::platform::ToLocalTime(seconds);
    return {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

DateTime& DateTime::SetFromJulian(double dayNumber) {
    *this = SplitDayNumber(dayNumber);
    // Rounding can yield 60 seconds. A tenth of a second more carries 59.95 into the next minute,
    // while 59.6 still rounds to 60 and is cut to 59.
    if (second >= 60) {
        *this = SplitDayNumber(dayNumber + 0.1 / kSecondsPerDay);
        second = std::min(second, 59);
    }
    return *this;
}

void DateTime::CopyParts(const DateTime& source, bool date, bool time) {
    // Either reference may be this object, which is read in full before it is assigned.
    const DateTime& d = date ? source : *this;
    const DateTime& t = time ? source : *this;
    *this = {d.year, d.month, d.day, t.hour, t.minute, t.second};
}

int64_t DateTime::ToCalendarTime() const {
    // Try summer time first: the library moves the hour when that guess is wrong.
    std::tm time = ToTm(*this, 1);
    const std::time_t instant = std::mktime(&time);
    if (time.tm_hour == hour && instant >= 0) return instant;
    // mktime has rewritten the fields, so they are filled in anew.
    time = ToTm(*this, 0);
    return std::mktime(&time);
}

DateTime& DateTime::FromCalendarTime(uint32_t seconds, bool date, bool time) {
    CopyParts(FromUnixTime(seconds), date, time);
    return *this;
}

bool DateTime::LocalToUniversal(DateTime& universal) const {
    // Copied first, so that the failures below leave the plain copy.
    universal = *this;
    const double dayNumber = DateTimeToJulian(*this);
    if (dayNumber < kEarliestConvertible || dayNumber > kLatestConvertible) return false;

    const std::time_t instant = ToCalendarTime();
    std::tm time{};
    if (!gmtime_r(&instant, &time)) {
        KitAssert();
        return false;
    }
    universal = FromTm(time);
    return true;
}

bool DateTime::UniversalToLocal(DateTime& local) const {
    // mktime is called only to learn the offset of the zone; 3600 seconds add 1/24 of a day.
    std::tm time = ToTm(*this, -1);
    if (std::mktime(&time) == -1) {
        KitAssert();
        local = *this;
        return false;
    }
    local.SetFromJulian(DateTimeToJulian(*this) + time.tm_gmtoff / kSecondsPerDay);
    return true;
}

Utf16String DateTime::Format(const char* pattern) const {
    std::tm time = ToTm(*this, 0);
    // strftime does not work out the weekday itself. DayOfWeek counts from Monday and tm_wday from
    // Sunday, so Sunday turns from 6 into 0.
    time.tm_wday = (DayOfWeek(year, month, day) + 1) % 7;
    char text[512];
    return Utf16String::FromText({text, std::strftime(text, sizeof text, pattern, &time)});
}

int32_t DateTime::Compare(const DateTime& other) const {
    for (auto field : {&DateTime::year, &DateTime::month, &DateTime::day, &DateTime::hour,
                       &DateTime::minute, &DateTime::second}) {
        if (this->*field != other.*field) {
            // The subtraction is done in doubles because it could overflow an int.
            return TruncateToInt(static_cast<double>(this->*field) - other.*field);
        }
    }
    return 0;
}

double DateTimeToJulian(const DateTime& date) {
    const bool beforeMarch = date.month <= 2;
    // Year -1 counts as 0 here, and January and February as months 14 and 15 of the year before.
    // For 1970-01-01 the first sum is 2440601, and the Gregorian correction of -13 makes it
    // 2440588.
    const double year = date.year + (date.year < 0 ? 1.0 : 0.0) - (beforeMarch ? 1 : 0);
    const double month = date.month + (beforeMarch ? 13.0 : 1.0);

    double day = floor(365.25 * year) + floor(30.6001 * month) + date.day + 1720995;
    if (date.day + 31 * (date.month + 12.0 * date.year) >= kFirstGregorianKey) {
        const double centuries = trunc(0.01 * year);
        day += 2 - centuries + trunc(centuries / 4);
    }
    return day + ((date.second / 60.0 + date.minute) / 60 + date.hour) / 24;
}

bool CurrentDateTime(DateTime& universal) {
    return DateTime::FromLocalClock().LocalToUniversal(universal);
}

int32_t DayOfWeek(int32_t year, int32_t month, int32_t day) {
    constexpr int kMonthShift[] = {6, 2, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    constexpr int kCenturyShift[] = {5, 3, 1, 0, -2, -4};
    // This also keeps both table lookups in range.
    if (month < 1 || month > 12 || year < 1700 || year > 2299) return -1;

    // Within a century the weekdays repeat every 28 years. For 1970-01-01 cycleYear is 14 and days
    // is 14 + 3 + 6 + 1 + 1 = 25, which gives 3, a Thursday. The 7 added at the end makes up for a
    // negative remainder.
    const int cycleYear = year % 100 % 28;
    const int days = cycleYear + cycleYear / 4 + kMonthShift[month - 1] + day % 7 -
                     (month <= 2 && IsLeapYear(year)) + kCenturyShift[year / 100 - 17];
    return (days % 7 + 7 + 6) % 7;
}

}  // namespace c4d
