#pragma once
// The one clock service of the program: tick count, local time (Korea, UTC+9, no daylight saving,
// whatever the host's TZ), system time (UTC) and Sleep. SetSystemTime moves only the program's own
// clock (an offset over the host clock), never the host's. Tests switch the clock to virtual time
// and advance it by hand; then nothing really waits.

#include "platform/Types.h"

#include <cstdint>

// Milliseconds since start; wraps at 2^32. Compare ticks with unsigned differences.
DWORD GetTickCount();
void GetSystemTime(SYSTEMTIME* st);   // UTC
void GetLocalTime(SYSTEMTIME* st);    // Korea (UTC+9)
BOOL SetSystemTime(const SYSTEMTIME* st); // UTC; returns FALSE for an invalid date
void Sleep(DWORD ms);

namespace Clock {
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
using Listener = void (*)(void* context);
int AddListener(Listener fn, void* context);
void RemoveListener(int id);
} // namespace Clock
