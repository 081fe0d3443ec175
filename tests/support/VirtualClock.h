#pragma once
// Puts the program's clock in virtual time for the life of a test: the tick count and the UTC time
// start where given and move only by Clock::Advance (or Sleep). The destructor returns to the host
// clock and drops any time set by SetSystemTime.

#include "platform/Clock.h"

#include <cstdint>

class VirtualClock {
public:
    // 2024-03-15 03:00:00 UTC (12:00 in Korea), a Friday.
    static constexpr std::int64_t kDefaultUtcMillis = 1710471600000LL;

    explicit VirtualClock(DWORD tick = 1000, std::int64_t utcMillis = kDefaultUtcMillis) {
        Clock::SetVirtual(tick, utcMillis);
        Clock::ResetSystemTime();
    }
    ~VirtualClock() {
        Clock::UseVirtual(false);
        Clock::ResetSystemTime();
    }
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    void Advance(DWORD ms) { Clock::Advance(ms); }
};
