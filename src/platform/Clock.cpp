#include "platform/Clock.h"
#include "platform/TestProbes.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct ListenerEntry {
    int id;
    Clock::Listener fn;
    void* context;
};

// The tick count of a moment of the host's monotonic clock: milliseconds since the host booted,
// as the device's count runs from its own boot and not from the program's start.
DWORD BootTick(SteadyClock::time_point t) {
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

struct ClockState {
    std::mutex mutex;
    // Held while listeners run, so that RemoveListener can wait for a call in progress.
    std::recursive_mutex dispatch;
    SteadyClock::time_point hostBase = SteadyClock::now();
    DWORD hostStartTick = BootTick(hostBase);
    bool isVirtual = false;
    DWORD virtualTick = 0;
    std::int64_t virtualUtc = 0;
    std::uint64_t virtualMono = 0;
    std::int64_t offset = 0; // made by SetSystemTime
    std::uint64_t generation = 0;
    int nextListenerId = 1;
    std::vector<ListenerEntry> listeners;
};

ClockState& State() {
    static ClockState* state = new ClockState; // never destroyed: threads may outlive main
    return *state;
}

// NAV_CLOCK_RATE=N (2..100) runs the program's own clock N times faster than the host's, so that
// a bench drives an hour of simulated driving in minutes; unset (or out of range) it is 1.
unsigned ReadRate() {
    const char* env = std::getenv("NAV_CLOCK_RATE");
    const long rate = env ? std::strtol(env, nullptr, 10) : 1;
    return rate >= 2 && rate <= 100 ? static_cast<unsigned>(rate) : 1u;
}

std::uint64_t HostMonoLocked(const ClockState& s) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - s.hostBase)
            .count()) * Clock::Rate();
}

std::int64_t HostUtcMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DWORD TickLocked(const ClockState& s) {
    if (s.isVirtual) {
        return s.virtualTick;
    }
    return static_cast<DWORD>(s.hostStartTick + HostMonoLocked(s)); // wraps at 2^32
}

std::int64_t BaseUtcLocked(const ClockState& s) {
    return s.isVirtual ? s.virtualUtc : HostUtcMillis();
}

void NotifyListeners() {
    ClockState& s = State();
    std::lock_guard dispatch(s.dispatch);
    std::vector<ListenerEntry> copy;
    {
        std::lock_guard lock(s.mutex);
        copy = s.listeners;
    }
    for (const ListenerEntry& entry : copy) {
        entry.fn(entry.context);
    }
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t* y, unsigned* m, unsigned* d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<std::int64_t>(yoe) + era * 400 + (*m <= 2);
}

bool IsLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(unsigned y, unsigned m) {
    static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

constexpr std::int64_t kMillisPerDay = 86400000;
// Milliseconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kFileTimeEpochMillis = 11644473600000LL;

std::uint64_t FileTimeValue(const FILETIME& ft) {
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

void SetFileTimeValue(std::uint64_t v, FILETIME* ft) {
    ft->dwLowDateTime = static_cast<DWORD>(v);
    ft->dwHighDateTime = static_cast<DWORD>(v >> 32);
}

} // namespace

namespace Clock {

bool SystemTimeToMillis(const SYSTEMTIME& st, std::int64_t* utcMillis) {
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 ||
        st.wSecond > 59 || st.wMilliseconds > 999) {
        return false;
    }
    const std::int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay);
    *utcMillis = days * kMillisPerDay +
                 ((st.wHour * 60 + st.wMinute) * 60 + st.wSecond) * 1000LL + st.wMilliseconds;
    return true;
}

void MillisToSystemTime(std::int64_t millis, SYSTEMTIME* st) {
    std::int64_t days = millis / kMillisPerDay;
    std::int64_t rest = millis % kMillisPerDay;
    if (rest < 0) {
        rest += kMillisPerDay;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days, &y, &m, &d);
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    // 1970-01-01 was a Thursday (4).
    st->wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);
    st->wHour = static_cast<WORD>(rest / 3600000);
    st->wMinute = static_cast<WORD>(rest / 60000 % 60);
    st->wSecond = static_cast<WORD>(rest / 1000 % 60);
    st->wMilliseconds = static_cast<WORD>(rest % 1000);
}

void UseVirtual(bool on) {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (on == s.isVirtual) {
            return;
        }
        if (on) {
            s.virtualTick = TickLocked(s);
            s.virtualUtc = HostUtcMillis();
            s.virtualMono = HostMonoLocked(s);
        }
        s.isVirtual = on;
        ++s.generation;
    }
    NotifyListeners();
}

bool IsVirtual() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.isVirtual;
}

void SetVirtual(DWORD tick, std::int64_t utcMillis) {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.isVirtual) {
            s.virtualMono = HostMonoLocked(s);
            s.isVirtual = true;
        }
        s.virtualTick = tick;
        s.virtualUtc = utcMillis;
        ++s.generation;
    }
    NotifyListeners();
}

void Advance(DWORD ms) {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.isVirtual) {
            return;
        }
        s.virtualTick += ms;
        s.virtualUtc += ms;
        s.virtualMono += ms;
        ++s.generation;
    }
    NotifyListeners();
}

std::int64_t NowUtcMillis() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return BaseUtcLocked(s) + s.offset;
}

std::uint64_t Generation() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.generation;
}

int AddListener(Listener fn, void* context) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextListenerId++;
    s.listeners.push_back({id, fn, context});
    return id;
}

void RemoveListener(int id) {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        std::erase_if(s.listeners, [id](const ListenerEntry& e) { return e.id == id; });
    }
    // Wait for a dispatch that may still hold a copy of the entry.
    std::lock_guard dispatch(s.dispatch);
}

std::uint64_t MonotonicMillis() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.isVirtual ? s.virtualMono : HostMonoLocked(s);
}

void SetStartTick(DWORD tick) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.hostStartTick = static_cast<DWORD>(tick - static_cast<DWORD>(HostMonoLocked(s)));
}

void ResetSystemTime() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.offset = 0;
}


} // namespace Clock

namespace Clock {

unsigned Rate() {
    static const unsigned rate = ReadRate();
    return rate;
}

} // namespace Clock

DWORD GetTickCount() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return TickLocked(s);
}

void GetSystemTime(SYSTEMTIME* st) {
    if (st != nullptr) {
        Clock::MillisToSystemTime(Clock::NowUtcMillis(), st);
    }
}

void GetLocalTime(SYSTEMTIME* st) {
    if (st != nullptr) {
        Clock::MillisToSystemTime(Clock::NowUtcMillis() + Clock::kLocalOffsetMillis, st);
    }
}

BOOL SetSystemTime(const SYSTEMTIME* st) {
    std::int64_t target;
    if (st == nullptr || !Clock::SystemTimeToMillis(*st, &target)) {
        return FALSE;
    }
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.offset = target - BaseUtcLocked(s);
    return TRUE;
}

void Sleep(DWORD ms) {
    if (Clock::IsVirtual()) {
        Clock::Advance(ms);
        return;
    }
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms / Clock::Rate()));
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft) {
    std::int64_t millis;
    if (st == nullptr || ft == nullptr || !Clock::SystemTimeToMillis(*st, &millis)) {
        return FALSE;
    }
    SetFileTimeValue(static_cast<std::uint64_t>(millis + kFileTimeEpochMillis) * 10000, ft);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st) {
    if (ft == nullptr || st == nullptr) {
        return FALSE;
    }
    const std::uint64_t v = FileTimeValue(*ft);
    const std::int64_t millis = static_cast<std::int64_t>(v / 10000) - kFileTimeEpochMillis;
    if (v >> 63 != 0 || millis >= DaysFromCivil(30828, 1, 1) * kMillisPerDay) {
        return FALSE;
    }
    Clock::MillisToSystemTime(millis, st);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
    if (utc == nullptr || local == nullptr) {
        return FALSE;
    }
    SetFileTimeValue(FileTimeValue(*utc) + static_cast<std::uint64_t>(Clock::kLocalOffsetMillis) * 10000,
                     local);
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
    if (local == nullptr || utc == nullptr) {
        return FALSE;
    }
    const std::uint64_t v = FileTimeValue(*local);
    const std::uint64_t shift = static_cast<std::uint64_t>(Clock::kLocalOffsetMillis) * 10000;
    if (v < shift) {
        return FALSE;
    }
    SetFileTimeValue(v - shift, utc);
    return TRUE;
}

bool TestProbes::SystemTimeSet() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.offset != 0;
}
