#include "support/BuildPaths.h"
#include "base/DateTimeSetter.h"
#include "base/GpsTimeSource.h"
#include "base/LunarCalendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

struct Month {
    int year;
    int month;
    int leap;
    int days;
    sys_days start;
};

std::vector<Month> ReadMonths()
{
    std::ifstream in(std::string(NAV_TEST_DATA_DIR) + "/lunar/korean-lunar-months-1841-2044.csv");
    std::vector<Month> months;
    std::string line;
    std::getline(in, line);   // header
    while (std::getline(in, line)) {
        Month m{};
        int y, mo, d;
        char c;
        std::istringstream s(line);
        s >> m.year >> c >> m.month >> c >> m.leap >> c >> m.days >> c >> y >> c >> mo >> c >> d;
        m.start = sys_days(year(y) / mo / d);
        months.push_back(m);
    }
    return months;
}

class FixedGpsTime : public IGpsTimeSource {
public:
    explicit FixedGpsTime(SYSTEMTIME st) : m_st(st) { GpsTime::SetSource(this); }
    ~FixedGpsTime() override { GpsTime::SetSource(nullptr); }
    void GetLocalTime(SYSTEMTIME* st) override { *st = m_st; }

private:
    SYSTEMTIME m_st;
};

TEST(LunarCalendar, ConvertsEveryDayOfTheTablesBothWays)
{
    std::vector<Month> months = ReadMonths();
    ASSERT_GT(months.size(), 2500u);
    CLunarCalendar cal;
    int checked = 0;
    for (const Month& m : months) {
        if (m.year > 2043) {
            break;
        }
        ASSERT_EQ(CLunarCalendar::GetMonthDays(m.year, m.month, CLunarCalendar::LUNAR, m.leap), m.days)
            << m.year << "-" << m.month << (m.leap ? " leap" : "");
        for (int d = 1; d <= m.days; ++d) {
            year_month_day solar{m.start + days(d - 1)};
            int sy = int(solar.year()), sm = int(unsigned(solar.month())), sd = int(unsigned(solar.day()));

            cal.SetDate(m.year, m.month, d, CLunarCalendar::LUNAR, m.leap);
            ASSERT_EQ(cal.GetYear(1), sy) << m.year << "-" << m.month << "-" << d;
            ASSERT_EQ(cal.GetMonth(1), sm) << m.year << "-" << m.month << "-" << d;
            ASSERT_EQ(cal.GetDay(1), sd) << m.year << "-" << m.month << "-" << d;
            ASSERT_EQ(cal.GetWeekday(), int(weekday(solar).c_encoding()) + 1);

            cal.SetDate(sy, sm, sd, CLunarCalendar::SOLAR, 0);
            ASSERT_EQ(cal.GetYear(2), m.year) << sy << "-" << sm << "-" << sd;
            ASSERT_EQ(cal.GetMonth(2), m.month) << sy << "-" << sm << "-" << sd;
            ASSERT_EQ(cal.GetDay(2), d) << sy << "-" << sm << "-" << sd;
            ASSERT_EQ(cal.IsLeapMonth(), m.leap) << sy << "-" << sm << "-" << sd;
            ++checked;
        }
    }
    EXPECT_GT(checked, 74000);
}

TEST(LunarCalendar, OutsideTheTablesThereIsNoLunarDate)
{
    CLunarCalendar cal;
    struct Case {
        int y, m, d;
        int lunarYear;
    } cases[] = {
        {1841, 1, 22, 0}, {1841, 1, 1, 0}, {1841, 1, 23, 1841}, {2043, 12, 31, 2043}, {2044, 1, 1, 2043},
        {2044, 1, 29, 2043}, {2044, 1, 30, 0},
    };
    for (const Case& c : cases) {
        cal.SetDate(c.y, c.m, c.d, CLunarCalendar::SOLAR, 0);
        EXPECT_EQ(cal.GetYear(1), c.y);
        EXPECT_EQ(cal.GetYear(2), c.lunarYear) << c.y << "-" << c.m << "-" << c.d;
        if (c.lunarYear == 0) {
            EXPECT_EQ(cal.GetDay(2), 0);
        }
    }
    EXPECT_EQ(CLunarCalendar::GetMonthDays(1840, 1, 2, 0), 0);
    EXPECT_EQ(CLunarCalendar::GetMonthDays(2044, 1, 2, 0), 0);
    EXPECT_EQ(CLunarCalendar::GetMonthDays(1841, 4, 2, 1), 0);   // 1841 has its leap month after 3
    // A lunar date outside the tables changes nothing.
    cal.SetDate(2000, 5, 5, CLunarCalendar::SOLAR, 0);
    cal.SetDate(2044, 1, 1, CLunarCalendar::LUNAR, 0);
    EXPECT_EQ(cal.GetYear(1), 2000);
}

TEST(LunarCalendar, DayNumbers)
{
    EXPECT_EQ(CLunarCalendar::DayNumber(1, 1, 1), 1);
    EXPECT_EQ(CLunarCalendar::DayNumber(1841, 1, 22), 672068);
    EXPECT_EQ(CLunarCalendar::DayNumber(2000, 3, 1) - CLunarCalendar::DayNumber(2000, 2, 28), 2);
    EXPECT_EQ(CLunarCalendar::DayNumber(1900, 3, 1) - CLunarCalendar::DayNumber(1900, 2, 28), 1);
    for (auto [y, m, d] : {std::tuple{0, 1, 1}, {2001, 2, 29}, {2000, 13, 1}, {2000, 4, 31}, {2000, 1, 0}}) {
        EXPECT_EQ(CLunarCalendar::DayNumber(y, m, d), -1) << y << "-" << m << "-" << d;
    }
}

TEST(LunarCalendar, Steps)
{
    struct Case {
        const char* what;
        int y, m, d, hour, minute;
        int field;
        bool up;
        int ey, em, ed, ehour, eminute;
    } cases[] = {
        {"day wraps inside the month", 2009, 1, 31, 0, 0, 2, true, 2009, 1, 1, 0, 0},
        {"day below 1 wraps to the end", 2009, 2, 1, 0, 0, 2, false, 2009, 2, 28, 0, 0},
        {"month cuts the day first", 2009, 1, 31, 0, 0, 1, true, 2009, 2, 28, 0, 0},
        {"month cuts to a leap February", 2008, 1, 31, 0, 0, 1, true, 2008, 2, 29, 0, 0},
        {"month 12 wraps to 1", 2009, 12, 15, 0, 0, 1, true, 2009, 1, 15, 0, 0},
        {"month 1 wraps to 12", 2009, 1, 15, 0, 0, 1, false, 2009, 12, 15, 0, 0},
        {"29 February stays in a common year", 2008, 2, 29, 0, 0, 0, true, 2008, 2, 29, 0, 0},
        {"year", 2008, 3, 1, 0, 0, 0, false, 2007, 3, 1, 0, 0},
        {"hour wraps up", 2009, 1, 1, 23, 0, 3, true, 2009, 1, 1, 0, 0},
        {"hour wraps down", 2009, 1, 1, 0, 0, 3, false, 2009, 1, 1, 23, 0},
        {"minute down from 3", 2009, 1, 1, 0, 3, 4, false, 2009, 1, 1, 0, 58},
        {"minute up past 60", 2009, 1, 1, 0, 57, 4, true, 2009, 1, 1, 0, 2},
    };
    for (const Case& c : cases) {
        FixedGpsTime gps(SYSTEMTIME{WORD(c.y), WORD(c.m), 0, WORD(c.d), WORD(c.hour), WORD(c.minute), 0, 0});
        CLunarCalendar cal;
        if (c.up) {
            cal.StepUp(c.field, CLunarCalendar::SOLAR);
        } else {
            cal.StepDown(c.field, CLunarCalendar::SOLAR);
        }
        EXPECT_EQ(cal.GetYear(1), c.ey) << c.what;
        EXPECT_EQ(cal.GetMonth(1), c.em) << c.what;
        EXPECT_EQ(cal.GetDay(1), c.ed) << c.what;
        EXPECT_EQ(cal.GetHour(1), c.ehour) << c.what;
        EXPECT_EQ(cal.GetMinute(), c.eminute) << c.what;
    }
}

TEST(LunarCalendar, Holidays)
{
    struct Case {
        int y, m, d, kind, leap;
        int holiday;
    } cases[] = {
        {2009, 12, 25, 1, 0, 1},   // Christmas (a Friday)
        {2009, 5, 8, 1, 0, 0},     // in the table, not a holiday (a Friday)
        {2009, 5, 10, 1, 0, 1},    // Sunday
        {2009, 8, 14, 2, 0, 1},    {2009, 8, 15, 2, 0, 1}, {2009, 8, 16, 2, 0, 1},
        {2009, 8, 17, 2, 0, 0},    // 2009-10-06, a Tuesday
        {2009, 12, 30, 2, 0, 1},   // the eve of lunar new year 2010 (a Saturday; see below)
        {2012, 1, 1, 2, 0, 1},
        {2012, 3, 3, 2, 1, 0},     // leap month 3 of 2012 is no holiday (2012-04-23, a Monday)
    };
    for (const Case& c : cases) {
        CLunarCalendar cal;
        cal.SetDate(c.y, c.m, c.d, c.kind, c.leap);
        EXPECT_EQ(cal.IsHoliday(), c.holiday) << c.y << "-" << c.m << "-" << c.d << " kind " << c.kind;
    }
    // The eve of the new year on a weekday: lunar 2014-12-30 is 2015-02-18, a Wednesday; the day
    // before is not a holiday.
    CLunarCalendar cal;
    cal.SetDate(2015, 2, 18, 1, 0);
    ASSERT_EQ(cal.GetMonth(2), 12);
    EXPECT_EQ(cal.IsHoliday(), 1);
    cal.SetDate(2015, 2, 17, 1, 0);
    EXPECT_EQ(cal.IsHoliday(), 0);
    // A year whose month 12 has a leap month ends with the last day of that leap month.
    for (int y = 1841; y <= 2043; ++y) {
        int leapDays = CLunarCalendar::GetMonthDays(y, 12, 2, 1);
        if (leapDays == 0) {
            continue;
        }
        int regular = CLunarCalendar::GetMonthDays(y, 12, 2, 0);
        cal.SetDate(y, 12, leapDays, 2, 1);
        EXPECT_TRUE(cal.IsHoliday()) << y;
        cal.SetDate(y, 12, regular, 2, 0);
        EXPECT_EQ(cal.IsHoliday(), cal.GetWeekday() == 1 ? 1 : 0) << y;
    }
}

TEST(LunarCalendar, NowFromGpsTimeAndFormats)
{
    {
        CLunarCalendar cal;   // no GPS time source yet
        EXPECT_EQ(cal.GetYear(1), 2007);
        EXPECT_EQ(cal.GetMonth(1), 1);
        EXPECT_EQ(cal.GetDay(1), 1);
        EXPECT_EQ(cal.GetHour(1), 0);
        EXPECT_EQ(cal.GetWeekday(), 2);
    }
    FixedGpsTime gps(SYSTEMTIME{2009, 3, 0, 9, 17, 45, 0, 0});
    CDateTimeSetter setter;
    CLunarCalendar& cal = setter.GetCalendar();
    char16_t text[64];
    cal.GetDateText(text, 64, 1, 0);
    EXPECT_EQ(std::u16string(text), u"200903091745");
    EXPECT_EQ(cal.GetHour(0), 5);
    cal.FormatDate(text, 64, 1, 1);
    EXPECT_EQ(std::u16string(text), u"2009년 03월 09일 월요일");
    cal.FormatDate(text, 64, 2, 1);
    EXPECT_EQ(std::u16string(text), u"2009년 02월 13일");
    cal.FormatDate(text, 8, 1, 0);
    EXPECT_EQ(std::u16string(text), u"2009030");

    // Edits stay in the working date until committed; Revert brings the committed one back.
    EXPECT_EQ(setter.GetSelectedField(), CLunarCalendar::FIELD_DAY);
    EXPECT_EQ(setter.Command(CDateTimeSetter::CMD_STEP_UP), 1);
    setter.Command(CDateTimeSetter::CMD_SELECT_HOUR);
    setter.Command(CDateTimeSetter::CMD_ADD_TWELVE_HOURS);
    EXPECT_EQ(cal.GetDay(1), 10);
    EXPECT_EQ(cal.GetHour(1), 5);
    cal.FormatDate(text, 64, 1, 0);
    EXPECT_EQ(std::u16string(text), u"200903091745");
    setter.Revert();
    EXPECT_EQ(cal.GetDay(1), 9);
    setter.Command(CDateTimeSetter::CMD_STEP_DOWN);
    setter.Command(CDateTimeSetter::CMD_COMMIT);
    cal.FormatDate(text, 64, 1, 0);
    EXPECT_EQ(std::u16string(text), u"200903091645");
    EXPECT_EQ(setter.Command(99), 1);

    // A leap month is marked in the lunar text: lunar 2012 leap 3-3.
    cal.SetDate(2012, 3, 3, 2, 1);
    cal.Commit();
    cal.FormatDate(text, 64, 2, 1);
    EXPECT_EQ(std::u16string(text), u"2012년 03월 03일(윤달)");
}

} // namespace
