// The wait popup by kind: each long operation asks for one of the fixed texts (CMD_SHOW_WAIT_POPUP
// with the kind in lParam, from any thread); kind 6 adds the departure time of a time-shifted
// route search.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "mapscreen/LivingMapConst.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <string>

namespace {

constexpr std::size_t kDepartureUnits = 64;

bool TrafficOff(int mode)
{
    return mode == 99 || mode == 90 || mode == 91;
}

} // namespace

void CMainFrame::ShowWaitPopup(int kind, int useTimeObject)
{
    WaitPopupSetDepartureFlag(g_pWaitPopup, kind == WAITPOPUP_DEPARTURE_TIME);
    if (kind >= 1 && m_bMapPress) {
        ReleaseCapture();
        m_bMapPress = 0;
    }
    if (kind == WAITPOPUP_HIDE) {
        WaitPopupSetText(g_pWaitPopup, u"");
        WaitPopupHide(g_pWaitPopup);
    } else if (kind == WAITPOPUP_DEPARTURE_TIME) {
        char16_t departure[kDepartureUnits] = {};
        if (!TrafficOff(m_nTrafficMode))
            FormatDepartureTime(departure, kDepartureUnits, static_cast<DWORD>(useTimeObject));
        const std::u16string text = std::u16string(departure) + kWaitPopupTexts[WAITPOPUP_PLEASE_WAIT];
        WaitPopupSetText(g_pWaitPopup, text.c_str());
        WaitPopupShow(g_pWaitPopup);
    } else if (kind > WAITPOPUP_HIDE && kind < WAITPOPUP_KIND_COUNT) {
        WaitPopupSetText(g_pWaitPopup, kWaitPopupTexts[kind]);
        WaitPopupShow(g_pWaitPopup);
    }
    SendMessage(m_hWnd, WM_PAINT, 0, 0);
}

void CMainFrame::FormatDepartureTime(char16_t* out, std::size_t units, DWORD useTimeObject)
{
    if (!out || units == 0)
        return;
    if (TrafficOff(m_nTrafficMode) || m_nTrafficMode == 0 || m_bCalendarCurrent)
        return;
    const SYSTEMTIME& t = g_RP.m_TrafficTime;
    if (useTimeObject == 1) {
        // The time object starts its years at 2000.
        const int year = t.wYear < 2000 ? 2000 : t.wYear;
        u16snprintf(out, units, u"출발시각: %04d/%02d/%02d %02d:%02d\n", year, t.wMonth, t.wDay, t.wHour, t.wMinute);
    } else if (!g_Gps.m_bClockSet.load()) {
        u16snprintf(out, units, u"출발시각: %04d/%02d/%02d %02d:%02d\n", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    } else {
        u16snprintf(out, units, u"현재 시각 기준\n");
    }
}
