#pragma once
// Conversions between seconds since 1970-01-01 00:00 UTC and Korean local time (UTC+9, no
// daylight saving). They never consult the host's time zone.

#include "platform/Types.h"

#include <cstdint>

// Broken-down Korean time. Month is 1..12 and year the full year (not offset as in the C
// library's broken-down time).
struct KstTm {
    std::int32_t second;
    std::int32_t minute;
    std::int32_t hour;
    std::int32_t day;        // 1..31
    std::int32_t month;      // 1..12
    std::int32_t year;       // e.g. 2012
    std::int32_t dayOfWeek;  // 0 = Sunday
    std::int32_t dayOfYear;  // 0..365
    std::int32_t reserved;   // always 0
};

// The Korean time of a count of seconds since 1970 UTC; returns out.
KstTm* SecondsToKstTm(KstTm* out, std::uint32_t seconds);
// Seconds since 1970 UTC of a Korean local time; out-of-range fields roll over into the next
// larger field. 0 unless the year is 2000..3000.
std::int64_t SystemTimeToSeconds(SYSTEMTIME st);

// A copy of the main window's current time record. The frame registers its record at start-up;
// until then the copy is all zero.
void GetFrameTime(SYSTEMTIME* out);
void SetFrameTimeSource(const SYSTEMTIME* record);
