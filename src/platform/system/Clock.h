#pragma once

#include <cstdint>

namespace voxtrel::platform {

/// Milliseconds on a clock that never jumps. Only differences mean anything.
double GetTimeMs();

/// The time of day in milliseconds since 1601, the unit of file times.
double GetSystemTimeMs();

/// Whole seconds since 1970.
int64_t GetUnixTime();

struct LocalTime {
    int year, month, day, hour, minute, second;
    int secondsEastOfUtc;
    bool isDaylightSaving;
};

LocalTime ToLocalTime(int64_t unixTime);

}  // namespace voxtrel::platform
