#include "base/LunarCalendar.h"

#include "base/GpsTimeSource.h"
#include "base/LunarTables.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Holiday row: month, day, public-holiday flag, calendar, name.
struct HolidayRow {
    WORD month;
    WORD day;
    WORD holiday;
    WORD calendar;
    const char16_t* name;
};

constexpr HolidayRow kSolarHolidays[45] = {
    {1, 1, 1, 1, u"신정"},         {3, 1, 1, 1, u"3.1절"},          {3, 3, 0, 1, u"납세자의 날"},
    {3, 19, 0, 1, u"상공의 날"},   {3, 22, 0, 1, u"물의 날"},       {4, 5, 0, 1, u"식목일"},
    {4, 7, 0, 1, u"보건의 날"},    {4, 13, 0, 1, u"임시정부수립"},  {4, 19, 0, 1, u"4.19혁명"},
    {4, 20, 0, 1, u"장애인의 날"}, {4, 21, 0, 1, u"과학의 날"},     {4, 22, 0, 1, u"정보통신의 날"},
    {5, 1, 0, 1, u"근로자의 날"},  {5, 5, 1, 1, u"어린이날"},       {5, 8, 0, 1, u"어버이날"},
    {5, 15, 0, 1, u"스승의 날"},   {5, 18, 0, 1, u"5.18민주화운동"}, {5, 19, 0, 1, u"성년의 날"},
    {5, 25, 0, 1, u"방재의 날"},   {5, 31, 0, 1, u"바다의 날"},     {6, 5, 0, 1, u"환경의 날"},
    {6, 6, 1, 1, u"현충일"},       {6, 25, 0, 1, u"6.25사변일"},    {7, 17, 0, 1, u"제헌절"},
    {8, 15, 1, 1, u"광복절"},      {9, 18, 0, 1, u"철도의 날"},     {10, 1, 0, 1, u"국군의 날"},
    {10, 2, 0, 1, u"노인의 날"},   {10, 3, 1, 1, u"개천절"},        {10, 8, 0, 1, u"재향군인의 날"},
    {10, 9, 0, 1, u"한글날"},      {10, 15, 0, 1, u"체육의 날"},    {10, 20, 0, 1, u"문화의 날"},
    {10, 21, 0, 1, u"경찰의 날"},  {10, 24, 0, 1, u"국제연합일"},   {10, 28, 0, 1, u"저축의 날"},
    {11, 3, 0, 1, u"학생의 날"},   {11, 9, 0, 1, u"소방의 날"},     {11, 11, 0, 1, u"농업인의 날"},
    {11, 17, 0, 1, u"순국선열의 날"}, {11, 30, 0, 1, u"무역의 날"}, {12, 3, 0, 1, u"소비자의 날"},
    {12, 5, 0, 1, u"국민교육헌장선포일"}, {12, 10, 0, 1, u"세계인권선언기념일"}, {12, 25, 1, 1, u"성탄절"},
};

// Row (12, 0) stands for the last day of the year, which the holiday test handles by itself.
constexpr HolidayRow kLunarHolidays[11] = {
    {1, 1, 1, 2, u"설날"},     {1, 2, 1, 2, u""},          {1, 15, 0, 2, u"정월대보름"},
    {3, 27, 0, 2, u"충무공탄신일"}, {4, 8, 1, 2, u"석가탄신일"}, {5, 5, 0, 2, u"단오"},
    {7, 7, 0, 2, u"칠석"},     {8, 14, 1, 2, u""},         {8, 15, 1, 2, u"추석"},
    {8, 16, 1, 2, u""},        {12, 0, 1, 2, u""},
};

constexpr const char16_t* kWeekdayNames[7] = {u"일", u"월", u"화", u"수", u"목", u"금", u"토"};

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int SolarMonthDays(int y, int m)
{
    if (m < 1 || m > 12) {
        return 0;
    }
    return kMonthLengths[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
}

int MonthType(int y, int m) { return LunarTables::kMonthType[y - LunarTables::FIRST_YEAR][m - 1]; }

int RegularDays(int type) { return type == 1 || type == 3 || type == 4 ? 29 : 30; }

// Days of the leap month after a month of this type, 0 when it has none.
int LeapDays(int type)
{
    switch (type) {
    case 3:
    case 5:
        return 29;
    case 4:
    case 6:
        return 30;
    default:
        return 0;
    }
}

int YearStart(int y) { return y == LunarTables::FIRST_YEAR ? 0 : static_cast<int>(LunarTables::kYearStart[y - 1842]); }

// The first lunar day of the tables, 1841-01-23.
constexpr int kFirstLunarDay = LunarTables::BASE_DAY + 1;

bool HasRow(const HolidayRow* rows, std::size_t n, int month, int day)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (rows[i].month == month && rows[i].day == day && rows[i].holiday) {
            return true;
        }
    }
    return false;
}

} // namespace

CLunarCalendar::CLunarCalendar() { SetNow(); }

CLunarCalendar::~CLunarCalendar() = default;

bool CLunarCalendar::LunarInRange(int year) { return year >= LunarTables::FIRST_YEAR && year <= LunarTables::LAST_YEAR; }

int CLunarCalendar::GetYear(int kind) const { return kind == SOLAR ? m_workSolar.year : m_workLunar.year; }
int CLunarCalendar::GetMonth(int kind) const { return kind == SOLAR ? m_workSolar.month : m_workLunar.month; }
int CLunarCalendar::GetDay(int kind) const { return kind == SOLAR ? m_workSolar.day : m_workLunar.day; }

int CLunarCalendar::GetHour(int full) const
{
    if (!full && m_nHour > 12) {
        return m_nHour - 12;
    }
    return m_nHour;
}

int CLunarCalendar::DayNumber(int y, int m, int d)
{
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > SolarMonthDays(y, m)) {
        return -1;
    }
    int p = y - 1;
    int n = 365 * p + p / 4 - p / 100 + p / 400;
    for (int i = 1; i < m; ++i) {
        n += SolarMonthDays(y, i);
    }
    return n + d;
}

int CLunarCalendar::GetMonthDays(int y, int m, int kind, int leap)
{
    if (kind == SOLAR) {
        return SolarMonthDays(y, m);
    }
    if (!LunarInRange(y) || m < 1 || m > 12) {
        return 0;
    }
    int type = MonthType(y, m);
    return leap ? LeapDays(type) : RegularDays(type);
}

int CLunarCalendar::GetCurMonthDays(int kind) const
{
    if (kind == SOLAR) {
        return GetMonthDays(m_workSolar.year, m_workSolar.month, kind, 0);
    }
    return GetMonthDays(m_workLunar.year, m_workLunar.month, kind, m_nLeap);
}

void CLunarCalendar::SetWeekday()
{
    int n = DayNumber(m_workSolar.year, m_workSolar.month, m_workSolar.day);
    m_nWeekday = n < 0 ? 0 : n % 7 + 1;
}

void CLunarCalendar::SolarToLunar()
{
    m_workLunar = Date{};
    m_nLeap = 0;
    int day = DayNumber(m_workSolar.year, m_workSolar.month, m_workSolar.day);
    // The tables hold the lunar years 1841..2043: days before lunar new year 1841 and from lunar
    // new year 2044 on have no lunar date (solar January 2044 still lies in lunar 2043-12).
    if (day < kFirstLunarDay || day - LunarTables::BASE_DAY > static_cast<int>(LunarTables::kYearStart[LunarTables::YEARS - 1])) {
        return;
    }
    int r = day - LunarTables::BASE_DAY;
    int k = 0;
    for (int i = 1; i <= LunarTables::YEARS; ++i) {
        if (r > static_cast<int>(LunarTables::kYearStart[i - 1])) {
            k = i;
        }
    }
    int year = LunarTables::FIRST_YEAR + std::min(k, LunarTables::YEARS - 1);
    if (k > 0) {
        r -= static_cast<int>(LunarTables::kYearStart[k - 1]);
    }
    for (int m = 1; m <= 12; ++m) {
        int type = MonthType(year, m);
        int regular = RegularDays(type);
        if (r <= regular) {
            m_workLunar = {year, m, r};
            return;
        }
        r -= regular;
        int leap = LeapDays(type);
        if (leap && r <= leap) {
            m_workLunar = {year, m, r};
            m_nLeap = 1;
            return;
        }
        r -= leap;
    }
}

void CLunarCalendar::LunarToSolar()
{
    const Date& l = m_workLunar;
    if (!LunarInRange(l.year) || l.month < 1 || l.month > 12) {
        return;
    }
    int day = LunarTables::BASE_DAY + YearStart(l.year);
    for (int m = 1; m < l.month; ++m) {
        int type = MonthType(l.year, m);
        day += RegularDays(type) + LeapDays(type);
    }
    if (m_nLeap) {
        day += RegularDays(MonthType(l.year, l.month));
    }
    day += l.day;

    int y = day / 365 + 1;
    while (y > 1 && DayNumber(y, 1, 1) > day) {
        --y;
    }
    while (DayNumber(y + 1, 1, 1) <= day) {
        ++y;
    }
    int rest = day - DayNumber(y, 1, 1) + 1;
    int m = 1;
    while (rest > SolarMonthDays(y, m)) {
        rest -= SolarMonthDays(y, m);
        ++m;
    }
    m_workSolar = {y, m, rest};
}

void CLunarCalendar::SetDate(int y, int m, int d, int kind, int leap)
{
    if (y < 2 || m < 1 || m > 12 || d < 1 || d > 31 || d > GetMonthDays(y, m, kind, leap)) {
        return;
    }
    if (kind == SOLAR) {
        m_workSolar = {y, m, d};
        SetWeekday();
        SolarToLunar();
    } else {
        m_workLunar = {y, m, d};
        m_nLeap = leap ? 1 : 0;
        LunarToSolar();
        SetWeekday();
    }
}

void CLunarCalendar::SetYear(int value, int kind)
{
    if (kind == SOLAR) {
        SetDate(value, m_workSolar.month, m_workSolar.day, kind, 0);
    } else {
        SetDate(value, m_workLunar.month, m_workLunar.day, kind, m_nLeap);
    }
}

void CLunarCalendar::SetMonth(int value, int kind)
{
    if (kind == SOLAR) {
        SetDate(m_workSolar.year, value, m_workSolar.day, kind, 0);
    } else {
        SetDate(m_workLunar.year, value, m_workLunar.day, kind, m_nLeap);
    }
}

void CLunarCalendar::SetDay(int value, int kind)
{
    if (kind == SOLAR) {
        SetDate(m_workSolar.year, m_workSolar.month, value, kind, 0);
    } else {
        SetDate(m_workLunar.year, m_workLunar.month, value, kind, m_nLeap);
    }
}

void CLunarCalendar::StepUp(int field, int kind)
{
    int year = GetYear(kind);
    int month = GetMonth(kind);
    int day = GetDay(kind);
    switch (field) {
    case FIELD_YEAR:
        SetYear(year + 1, kind);
        break;
    case FIELD_MONTH: {
        int next = month >= 12 ? 1 : month + 1;
        // The day is cut to the new month first; a month change never carries a leap flag.
        SetDate(year, next, std::min(day, GetMonthDays(year, next, kind, 0)), kind, 0);
        break;
    }
    case FIELD_DAY:
        SetDay(day + 1 > GetCurMonthDays(kind) ? 1 : day + 1, kind);
        break;
    case FIELD_HOUR:
        m_nHour = (m_nHour + 1) % 24;
        break;
    case FIELD_MINUTE:
        m_nMinute = (m_nMinute + 5) % 60;
        break;
    default:
        break;
    }
}

void CLunarCalendar::StepDown(int field, int kind)
{
    int year = GetYear(kind);
    int month = GetMonth(kind);
    int day = GetDay(kind);
    switch (field) {
    case FIELD_YEAR:
        SetYear(year - 1, kind);
        break;
    case FIELD_MONTH: {
        int prev = month <= 1 ? 12 : month - 1;
        SetDate(year, prev, std::min(day, GetMonthDays(year, prev, kind, 0)), kind, 0);
        break;
    }
    case FIELD_DAY:
        SetDay(day - 1 < 1 ? GetCurMonthDays(kind) : day - 1, kind);
        break;
    case FIELD_HOUR:
        m_nHour = m_nHour - 1 < 0 ? 23 : m_nHour - 1;
        break;
    case FIELD_MINUTE:
        m_nMinute = m_nMinute - 5 < 0 ? m_nMinute - 5 + 60 : m_nMinute - 5;
        break;
    default:
        break;
    }
}

void CLunarCalendar::SetNow()
{
    SYSTEMTIME st;
    GpsTime::GetLocalTime(&st);
    int hour = st.wHour;
    int minute = st.wMinute;
    // No GPS time yet, or a time that is no date: 2007-01-01 with the time as given.
    if (st.wYear == 0 || DayNumber(st.wYear, st.wMonth, st.wDay) < 0 || hour > 23 || minute > 59) {
        st.wYear = 2007;
        st.wMonth = 1;
        st.wDay = 1;
        hour = std::min(hour, 23);
        minute = std::min(minute, 59);
    }
    m_workSolar = {st.wYear, st.wMonth, st.wDay};
    m_nHour = hour;
    m_nMinute = minute;
    SetWeekday();
    SolarToLunar();
    m_solar = m_workSolar;
    m_lunar = m_workLunar;
    m_nHourCommitted = m_nHour;
    m_nMinuteCommitted = m_nMinute;
}

void CLunarCalendar::Commit()
{
    m_solar = m_workSolar;
    m_nHourCommitted = m_nHour;
    m_nMinuteCommitted = m_nMinute;
    SetWeekday();
    SolarToLunar();
    m_lunar = m_workLunar;
}

void CLunarCalendar::Revert()
{
    m_workSolar = m_solar;
    m_nHour = m_nHourCommitted;
    m_nMinute = m_nMinuteCommitted;
    SetWeekday();
}

void CLunarCalendar::AddTwelveHours() { m_nHour = (m_nHour + 12) % 24; }

int CLunarCalendar::IsHoliday() const
{
    if (m_nWeekday == 1) {
        return 1;
    }
    if (HasRow(kSolarHolidays, std::size(kSolarHolidays), m_workSolar.month, m_workSolar.day)) {
        return 1;
    }
    const Date& l = m_workLunar;
    if (LunarInRange(l.year) && l.month == 12) {
        int type = MonthType(l.year, 12);
        // The eve of the new year: the last day of month 12, or of its leap month when it has one.
        int leapDays = LeapDays(type);
        if (leapDays ? (m_nLeap && l.day == leapDays) : (!m_nLeap && l.day == RegularDays(type))) {
            return 1;
        }
    }
    if (!m_nLeap && HasRow(kLunarHolidays, std::size(kLunarHolidays), l.month, l.day)) {
        return 1;
    }
    return 0;
}

int CLunarCalendar::FormatDate(char16_t* out, std::size_t cap, int kind, int format) const
{
    const Date& d = kind == SOLAR ? m_solar : m_lunar;
    if (format == 0) {
        return u16snprintf(out, cap, u"%d%02d%02d%02d%02d", d.year, d.month, d.day, m_nHourCommitted,
                           m_nMinuteCommitted);
    }
    if (kind == SOLAR) {
        const char16_t* weekday = m_nWeekday >= 1 && m_nWeekday <= 7 ? kWeekdayNames[m_nWeekday - 1] : u"";
        return u16snprintf(out, cap, u"%d년 %02d월 %02d일 %s요일", d.year, d.month, d.day, weekday);
    }
    return u16snprintf(out, cap, u"%d년 %02d월 %02d일%s", d.year, d.month, d.day, m_nLeap ? u"(윤달)" : u"");
}

int CLunarCalendar::GetDateText(char16_t* out, std::size_t cap, int kind, int format) const
{
    return FormatDate(out, cap, kind, format);
}
