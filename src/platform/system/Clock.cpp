#include "platform/system/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/system/Posix.h"

namespace voxtrel::platform {

double GetTimeMs() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceStart).count();
}

double GetSystemTimeMs() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return ToMillisecondsSince1601(now);
}

int64_t GetUnixTime() {
    return std::time(nullptr);
}

LocalTime ToLocalTime(int64_t unixTime) {
    constexpr int kFirstYear = 1900;
    const std::time_t time = unixTime;
    std::tm local{};
    localtime_r(&time, &local);
    return {.year = local.tm_year + kFirstYear,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .secondsEastOfUtc = static_cast<int>(local.tm_gmtoff),
            .isDaylightSaving = local.tm_isdst > 0};
}

}  // namespace voxtrel::platform
