#pragma once
// A field stepper over one calendar, driven by command codes: the user picks year, month, day,
// hour or minute and steps it, takes the current GPS time or applies the result. Used to choose
// the departure time of traffic-aware route search.

#include "base/LunarCalendar.h"

class CDateTimeSetter {
public:
    // Command codes.
    enum {
        CMD_SELECT_YEAR = 0,
        CMD_SELECT_MONTH,
        CMD_SELECT_DAY,
        CMD_SELECT_HOUR,
        CMD_SELECT_MINUTE,
        CMD_STEP_UP,
        CMD_STEP_DOWN,
        CMD_SET_NOW,
        CMD_COMMIT,
        CMD_ADD_TWELVE_HOURS,
    };

    CDateTimeSetter();
    virtual ~CDateTimeSetter();

    // Always 1; unknown codes do nothing.
    virtual int Command(int code);
    void Revert();

    int GetSelectedField() const { return m_nField; }
    CLunarCalendar& GetCalendar() { return m_calendar; }
    const CLunarCalendar& GetCalendar() const { return m_calendar; }

private:
    int m_nField = CLunarCalendar::FIELD_DAY;
    CLunarCalendar m_calendar;
};
