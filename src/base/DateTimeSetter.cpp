#include "base/DateTimeSetter.h"

CDateTimeSetter::CDateTimeSetter() = default;
CDateTimeSetter::~CDateTimeSetter() = default;

int CDateTimeSetter::Command(int code)
{
    switch (code) {
    case CMD_SELECT_YEAR:
    case CMD_SELECT_MONTH:
    case CMD_SELECT_DAY:
    case CMD_SELECT_HOUR:
    case CMD_SELECT_MINUTE:
        m_nField = code;
        break;
    case CMD_STEP_UP:
        m_calendar.StepUp(m_nField, CLunarCalendar::SOLAR);
        break;
    case CMD_STEP_DOWN:
        m_calendar.StepDown(m_nField, CLunarCalendar::SOLAR);
        break;
    case CMD_SET_NOW:
        m_calendar.SetNow();
        break;
    case CMD_COMMIT:
        m_calendar.Commit();
        break;
    case CMD_ADD_TWELVE_HOURS:
        m_calendar.AddTwelveHours();
        break;
    default:
        break;
    }
    return 1;
}

void CDateTimeSetter::Revert() { m_calendar.Revert(); }
