#pragma once
// The one clock service of the program: tick count, local time (Korea, UTC+9, no daylight saving,
// whatever the host's TZ), system time (UTC) and Sleep. SetSystemTime moves only the program's own
// clock (an offset over the host clock), never the host's. Tests switch the clock to virtual time
// and advance it by hand; then nothing really waits.

#include "platform/Types.h"

#include <cstdint>

// Milliseconds since the host booted (its monotonic clock), as the device counted from its own
// boot; wraps at 2^32. Compare ticks with unsigned differences.
DWORD GetTickCount();
void GetSystemTime(SYSTEMTIME* st);   // UTC
void GetLocalTime(SYSTEMTIME* st);    // Korea (UTC+9)
BOOL SetSystemTime(const SYSTEMTIME* st); // UTC; returns FALSE for an invalid date
void Sleep(DWORD ms);

// 100-nanosecond intervals since 1601-01-01, split in two 32-bit halves as on the device.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
// FALSE for an invalid date (wDayOfWeek is ignored on input and filled on output).
BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);
BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st);
// UTC <-> Korea local time (UTC+9, no daylight saving).
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);

namespace Clock {
// Offset of the local time from UTC: Korea, nine hours, no daylight saving.
constexpr std::int64_t kLocalOffsetMillis = 9LL * 60 * 60 * 1000;

// Virtual time for tests: while virtual, GetTickCount and the times change only by Advance, and
// Sleep advances virtual time instead of waiting. Waiters on the clock (timers, timed waits that
// use WaitUntil) are woken by Advance.
void UseVirtual(bool on);
bool IsVirtual();
// Sets the virtual tick count and the virtual UTC time in milliseconds since 1970-01-01.
void SetVirtual(DWORD tick, std::int64_t utcMillis);
void Advance(DWORD ms);
// Milliseconds since 1970-01-01 UTC of the program's clock (host or virtual, plus the offset
// made by SetSystemTime).
std::int64_t NowUtcMillis();
// Every change of virtual time (Advance, SetVirtual) bumps this counter; waiters use it.
std::uint64_t Generation();
// Called by Advance; other services (the window layer's timers, timed waits) register here to be
// woken when virtual time moves. Returns an id for RemoveListener.
// Once RemoveListener returns, the listener is never called again (it waits for a call in
// progress on another thread), so do not call it while holding a lock the listener takes.
using Listener = void (*)(void* context);
int AddListener(Listener fn, void* context);
void RemoveListener(int id);

// A 64-bit millisecond count that never wraps and never goes back: the host's monotonic clock,
// or, while virtual, the sum of every Advance. Deadlines of timed waits are taken on it.
std::uint64_t MonotonicMillis();
// Makes GetTickCount of the host clock read `tick` now and count on from there, so that tests
// can put it just below 2^32 and watch it wrap.
void SetStartTick(DWORD tick);
// How many times faster than the host's the program's clock runs (NAV_CLOCK_RATE, 2..100; 1
// unset): tick counts and timers run that much faster, and Sleep and message waits are that much
// shorter, so that a bench lives hours of the program in minutes. The calendar stays the host's.
unsigned Rate();
// Drops the offset made by SetSystemTime: the program's clock is the host's (or virtual) again.
void ResetSystemTime();

// Calendar conversions of the clock, exact for 1601..30827. SystemTimeToMillis returns false for
// an invalid date; MillisToSystemTime fills wDayOfWeek (0 = Sunday).
bool SystemTimeToMillis(const SYSTEMTIME& st, std::int64_t* utcMillis);
void MillisToSystemTime(std::int64_t millis, SYSTEMTIME* st);
} // namespace Clock
