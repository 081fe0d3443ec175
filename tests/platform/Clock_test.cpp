#include "platform/Clock.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Milliseconds of the host's monotonic clock, which counts from its boot.
DWORD BootMillis() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<DWORD>(ts.tv_sec * 1000LL + ts.tv_nsec / 1000000);
}

SYSTEMTIME Make(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0) {
    SYSTEMTIME st{};
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    st.wMilliseconds = ms;
    return st;
}

std::string Show(const SYSTEMTIME& st) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u dow%u", st.wYear, st.wMonth,
                  st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, st.wDayOfWeek);
    return buf;
}

// Sets TZ for one scope, so that a result that depended on the host's zone would show.
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
            m_had = true;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTz() {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

TEST(Clock, UtcAndKoreaTimeOfAnInstant) {
    struct Case {
        std::int64_t utcMillis;
        const char* utc;
        const char* local;
    };
    const Case cases[] = {
        {0, "1970-01-01 00:00:00.000 dow4", "1970-01-01 09:00:00.000 dow4"},
        // Korea is already in the next day, month and year.
        {1735657200000LL, "2024-12-31 15:00:00.000 dow2", "2025-01-01 00:00:00.000 dow3"},
        {951825599999LL, "2000-02-29 11:59:59.999 dow2", "2000-02-29 20:59:59.999 dow2"},
        {951838200000LL, "2000-02-29 15:30:00.000 dow2", "2000-03-01 00:30:00.000 dow3"},
        // 2100 is no leap year.
        {4107542400000LL, "2100-03-01 00:00:00.000 dow1", "2100-03-01 09:00:00.000 dow1"},
        {-1000, "1969-12-31 23:59:59.000 dow3", "1970-01-01 08:59:59.000 dow4"},
        // Summer: no daylight saving in Korea, whatever the host zone does.
        {1720000000000LL, "2024-07-03 09:46:40.000 dow3", "2024-07-03 18:46:40.000 dow3"},
    };
    ScopedTz tz("America/New_York");
    for (const Case& c : cases) {
        VirtualClock clock(0, c.utcMillis);
        SYSTEMTIME utc{}, local{};
        GetSystemTime(&utc);
        GetLocalTime(&local);
        EXPECT_EQ(Show(utc), c.utc) << c.utcMillis;
        EXPECT_EQ(Show(local), c.local) << c.utcMillis;
    }
}

TEST(Clock, LocalTimeIgnoresHostZoneOnHostClock) {
    for (const char* zone : {"UTC", "Europe/Berlin", "Pacific/Kiritimati", "America/Los_Angeles"}) {
        ScopedTz tz(zone);
        const std::time_t now = std::time(nullptr);
        SYSTEMTIME local{};
        GetLocalTime(&local);
        std::tm expected{};
        const std::time_t shifted = now + 9 * 3600;
        gmtime_r(&shifted, &expected);
        EXPECT_EQ(local.wYear, expected.tm_year + 1900) << zone;
        EXPECT_EQ(local.wMonth, expected.tm_mon + 1) << zone;
        EXPECT_EQ(local.wDay, expected.tm_mday) << zone;
        // A minute boundary may pass between the two readings.
        EXPECT_NEAR(local.wHour * 60 + local.wMinute, expected.tm_hour * 60 + expected.tm_min, 1)
            << zone;
    }
}

TEST(Clock, SetSystemTimeMovesOnlyTheProgramClock) {
    VirtualClock clock;
    SYSTEMTIME set = Make(2011, 6, 30, 23, 59, 58, 500);
    ASSERT_TRUE(SetSystemTime(&set));
    clock.Advance(2000);
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    EXPECT_EQ(Show(utc), "2011-07-01 00:00:00.500 dow5");
    EXPECT_EQ(Show(local), "2011-07-01 09:00:00.500 dow5");

    // The host clock is untouched: still after 2020 whatever the program set.
    const auto hostSeconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_GT(hostSeconds, 1577836800);
}

TEST(Clock, SetSystemTimeRefusesInvalidDates) {
    const SYSTEMTIME invalid[] = {
        Make(2023, 2, 29),  Make(2100, 2, 29), Make(2024, 2, 30), Make(2024, 4, 31),
        Make(2024, 0, 1),   Make(2024, 13, 1), Make(2024, 1, 0),  Make(2024, 1, 1, 24),
        Make(2024, 1, 1, 0, 60), Make(2024, 1, 1, 0, 0, 60), Make(2024, 1, 1, 0, 0, 0, 1000),
        Make(1600, 12, 31), Make(0, 0, 0),
    };
    VirtualClock clock;
    for (const SYSTEMTIME& st : invalid) {
        EXPECT_FALSE(SetSystemTime(&st)) << Show(st);
        EXPECT_EQ(Clock::NowUtcMillis(), VirtualClock::kDefaultUtcMillis) << Show(st);
    }
    EXPECT_FALSE(SetSystemTime(nullptr));
    const SYSTEMTIME leap = Make(2024, 2, 29, 12);
    EXPECT_TRUE(SetSystemTime(&leap));
}

TEST(Clock, TickCountWrapsAtTwoToThe32) {
    VirtualClock clock(0xFFFFFFF0u);
    const DWORD start = GetTickCount();
    clock.Advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(GetTickCount() - start, 0x20u);
}

TEST(Clock, HostTickCountWrapsFromASetStart) {
    Clock::SetStartTick(0xFFFFFFFFu - 2);
    const DWORD start = GetTickCount();
    Sleep(20);
    const DWORD now = GetTickCount();
    Clock::SetStartTick(BootMillis()); // back to counting from the host's boot
    EXPECT_LT(now, 0x10000u); // wrapped past zero
    EXPECT_GE(static_cast<DWORD>(now - start), 20u);
    EXPECT_LT(static_cast<DWORD>(now - start), 10000u);
}

TEST(Clock, HostTickCountCountsFromBoot) {
    const DWORD boot = BootMillis();
    const DWORD tick = GetTickCount();
    // A start set from the boot time earlier in the process may round to a millisecond behind it.
    EXPECT_LT(std::abs(static_cast<std::int32_t>(tick - boot)), 1000) << tick << " vs " << boot;
}

TEST(Clock, VirtualSleepAdvancesAndWakesListeners) {
    VirtualClock clock(500);
    std::atomic<int> calls{0};
    const int id = Clock::AddListener([](void* c) { ++*static_cast<std::atomic<int>*>(c); }, &calls);
    const std::uint64_t generation = Clock::Generation();
    const std::uint64_t mono = Clock::MonotonicMillis();
    const auto realStart = std::chrono::steady_clock::now();
    Sleep(60000);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));
    EXPECT_EQ(GetTickCount(), 60500u);
    EXPECT_EQ(Clock::MonotonicMillis() - mono, 60000u);
    EXPECT_EQ(Clock::NowUtcMillis(), VirtualClock::kDefaultUtcMillis + 60000);
    EXPECT_GT(Clock::Generation(), generation);
    EXPECT_EQ(calls.load(), 1);
    Clock::RemoveListener(id);
    clock.Advance(10);
    EXPECT_EQ(calls.load(), 1);
}

TEST(Clock, FileTimeConversions) {
    SYSTEMTIME epoch = Make(1970, 1, 1);
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&epoch, &ft));
    EXPECT_EQ((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime,
              116444736000000000ULL);

    const SYSTEMTIME utc = Make(2024, 12, 31, 15, 30, 0, 250);
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    FILETIME local{}, back{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
    SYSTEMTIME st{};
    ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
    EXPECT_EQ(Show(st), "2025-01-01 00:30:00.250 dow3");
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(back.dwLowDateTime, ft.dwLowDateTime);
    EXPECT_EQ(back.dwHighDateTime, ft.dwHighDateTime);

    const SYSTEMTIME bad = Make(2023, 2, 29);
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
    const FILETIME huge{0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_FALSE(FileTimeToSystemTime(&huge, &st));
}

} // namespace
