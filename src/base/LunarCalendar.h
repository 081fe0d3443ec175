#pragma once
// One date and time held in two calendars: the Gregorian (solar) calendar and the Korean lunisolar
// (lunar) calendar of the lunar years 1841..2043. Edits change the working date; Commit copies it
// to the committed date and Revert copies the committed date back. Kind 1 names the solar
// calendar, any other kind the lunar one.

#include "platform/Types.h"

#include <cstddef>

class CLunarCalendar {
public:
    static constexpr int SOLAR = 1;
    static constexpr int LUNAR = 2;
    enum Field { FIELD_YEAR = 0, FIELD_MONTH, FIELD_DAY, FIELD_HOUR, FIELD_MINUTE };

    // Starts at the current GPS time (SetNow).
    CLunarCalendar();
    virtual ~CLunarCalendar();

    // Working values: solar for kind 1, lunar otherwise.
    int GetYear(int kind) const;
    int GetMonth(int kind) const;
    int GetDay(int kind) const;
    // 0..23 when full is non-zero; else 13..23 become 1..11.
    int GetHour(int full) const;
    int GetMinute() const { return m_nMinute; }
    // 1 Sunday .. 7 Saturday.
    int GetWeekday() const { return m_nWeekday; }
    // 1 when the working lunar date lies in a leap month.
    int IsLeapMonth() const { return m_nLeap; }

    // Days since 0000-12-31 (0001-01-01 is day 1); -1 for an invalid date.
    static int DayNumber(int y, int m, int d);
    // Days of a month; 0 when it does not exist (a lunar month outside 1841..2043, a leap month
    // the year does not have).
    static int GetMonthDays(int y, int m, int kind, int leap);
    int GetCurMonthDays(int kind) const;

    // Convert the working date from one calendar to the other.
    void SolarToLunar();
    void LunarToSolar();

    // Sets the working date in one calendar and recomputes the other; an invalid date changes
    // nothing.
    void SetDate(int y, int m, int d, int kind, int leap);
    void SetYear(int value, int kind);
    void SetMonth(int value, int kind);
    void SetDay(int value, int kind);
    void StepUp(int field, int kind);
    void StepDown(int field, int kind);

    void SetNow();
    void Commit();
    void Revert();
    void AddTwelveHours();
    int IsHoliday() const;

    // Format 0: "%d%02d%02d%02d%02d" of the committed date and time; format 1: the date in words
    // with the weekday (solar) or the leap-month mark (lunar). Returns the units written, or -1
    // when the text did not fit (it is cut and terminated).
    virtual int FormatDate(char16_t* out, std::size_t cap, int kind, int format) const;
    int GetDateText(char16_t* out, std::size_t cap, int kind, int format) const;

private:
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };
    void SetWeekday();
    static bool LunarInRange(int year);

    // Committed date.
    Date m_solar;
    Date m_lunar;
    int m_nWeekday = 0;
    int m_nHourCommitted = 0;
    int m_nMinuteCommitted = 0;
    int m_nLeap = 0;
    // Working date.
    Date m_workSolar;
    Date m_workLunar;
    int m_nHour = 0;
    int m_nMinute = 0;
};
