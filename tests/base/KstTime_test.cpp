#include "base/KstTime.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <ctime>

namespace {

TEST(KstTime, SecondsToKoreanTime)
{
    struct Case {
        std::uint32_t seconds;
        KstTm want; // second, minute, hour, day, month, year, day of week, day of year, 0
    };
    const Case cases[] = {
        {0, {0, 0, 9, 1, 1, 1970, 4, 0, 0}},
        {54000, {0, 0, 0, 2, 1, 1970, 5, 1, 0}},        // 15:00 UTC is midnight in Korea
        {53999, {59, 59, 23, 1, 1, 1970, 4, 0, 0}},
        {951782400, {0, 0, 9, 29, 2, 2000, 2, 59, 0}}, // 2000-02-29, a leap day of a leap century
        {1356965999, {59, 59, 23, 31, 12, 2012, 1, 365, 0}},
        {1356966000, {0, 0, 0, 1, 1, 2013, 2, 0, 0}},
        {4294967295u, {15, 28, 15, 7, 2, 2106, 0, 37, 0}},
    };
    for (const Case& c : cases) {
        KstTm t{};
        t.reserved = 77;
        EXPECT_EQ(SecondsToKstTm(&t, c.seconds), &t);
        const KstTm& w = c.want;
        EXPECT_EQ((std::array{t.second, t.minute, t.hour, t.day, t.month, t.year, t.dayOfWeek, t.dayOfYear, t.reserved}),
                  (std::array{w.second, w.minute, w.hour, w.day, w.month, w.year, w.dayOfWeek, w.dayOfYear, w.reserved}))
            << c.seconds;
    }
}

SYSTEMTIME Make(int y, int mo, int d, int h, int mi, int s)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

TEST(KstTime, SystemTimeToSecondsIgnoresHostZone)
{
    // Whatever the host's zone, a Korean local time maps to the same instant.
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    for (const char* tz : {"UTC0", "America/New_York", "Asia/Seoul", "Europe/Berlin"}) {
        setenv("TZ", tz, 1);
        tzset();
        EXPECT_EQ(SystemTimeToSeconds(Make(2000, 2, 29, 9, 0, 0)), 951782400) << tz;
        EXPECT_EQ(SystemTimeToSeconds(Make(2013, 1, 1, 0, 0, 0)), 1356966000) << tz;
        EXPECT_EQ(SystemTimeToSeconds(Make(2012, 7, 1, 12, 30, 15)), 1341113415) << tz;
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    struct Case {
        SYSTEMTIME st;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {Make(1999, 12, 31, 23, 59, 59), 0},
        {Make(3001, 1, 1, 0, 0, 0), 0},
        {Make(2000, 1, 1, 9, 0, 0), 946684800},
        {Make(2012, 13, 1, 0, 0, 0), 1356966000}, // month 13 rolls into the next year
        {Make(2012, 12, 32, 0, 0, 0), 1356966000}, // day 32 rolls into the next month
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemTimeToSeconds(c.st), c.seconds) << c.st.wYear << "-" << c.st.wMonth << "-" << c.st.wDay;
    // The two conversions agree.
    KstTm t{};
    SecondsToKstTm(&t, 1341113415);
    EXPECT_EQ(SystemTimeToSeconds(Make(t.year, t.month, t.day, t.hour, t.minute, t.second)), 1341113415);
}

TEST(KstTime, FrameTimeCopiesTheRegisteredRecord)
{
    SYSTEMTIME out = Make(1, 1, 1, 1, 1, 1);
    SetFrameTimeSource(nullptr);
    GetFrameTime(&out);
    EXPECT_EQ(out.wYear, 0);
    SYSTEMTIME frame = Make(2012, 5, 6, 7, 8, 9);
    SetFrameTimeSource(&frame);
    GetFrameTime(&out);
    EXPECT_EQ(out.wDay, 6);
    EXPECT_EQ(out.wSecond, 9);
    SetFrameTimeSource(nullptr);
}

} // namespace
