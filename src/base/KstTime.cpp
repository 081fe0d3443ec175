#include "base/KstTime.h"

#include <atomic>

namespace {

constexpr std::int64_t kKstOffsetSeconds = 9 * 3600;

bool IsLeap(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int MonthLength(std::int64_t year, int monthIndex)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return monthIndex == 1 && IsLeap(year) ? 29 : kDays[monthIndex];
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::atomic<const SYSTEMTIME*> g_frameTime{nullptr};

} // namespace

KstTm* SecondsToKstTm(KstTm* out, std::uint32_t seconds)
{
    std::uint32_t days = seconds / 86400;
    std::uint32_t rest = seconds % 86400;
    out->second = static_cast<std::int32_t>(rest % 60);
    out->minute = static_cast<std::int32_t>((rest % 3600) / 60);
    out->hour = static_cast<std::int32_t>(rest / 3600 + 9);
    if (out->hour >= 24) {
        out->hour -= 24;
        ++days;
    }
    out->dayOfWeek = static_cast<std::int32_t>((days + 4) % 7); // 1970-01-01 was a Thursday

    std::int64_t year = 1970;
    std::int64_t left = days;
    while (left >= (IsLeap(year) ? 366 : 365)) {
        left -= IsLeap(year) ? 366 : 365;
        ++year;
    }
    out->year = static_cast<std::int32_t>(year);
    out->dayOfYear = static_cast<std::int32_t>(left);
    int month = 0;
    while (month < 11 && left >= MonthLength(year, month)) {
        left -= MonthLength(year, month);
        ++month;
    }
    out->month = month + 1;
    out->day = static_cast<std::int32_t>(left + 1);
    out->reserved = 0;
    return out;
}

std::int64_t SystemTimeToSeconds(SYSTEMTIME st)
{
    if (st.wYear < 2000 || st.wYear > 3000)
        return 0;
    // Months beyond 12 roll into the following years, as the C library's conversion does.
    std::int64_t month0 = static_cast<std::int64_t>(st.wMonth) - 1;
    std::int64_t year = st.wYear + (month0 >= 0 ? month0 / 12 : (month0 - 11) / 12);
    month0 -= (year - st.wYear) * 12;
    std::int64_t days = DaysFromCivil(year, month0 + 1, 1) + static_cast<std::int64_t>(st.wDay) - 1;
    std::int64_t local = days * 86400 + std::int64_t{st.wHour} * 3600 + std::int64_t{st.wMinute} * 60 +
                         st.wSecond;
    return local - kKstOffsetSeconds;
}

void SetFrameTimeSource(const SYSTEMTIME* record)
{
    g_frameTime.store(record);
}

void GetFrameTime(SYSTEMTIME* out)
{
    if (!out)
        return;
    const SYSTEMTIME* src = g_frameTime.load();
    *out = src ? *src : SYSTEMTIME{};
}
