// The traffic layer of the map (display draw option 7), the traffic calendar (MapMenu group 21)
// that picks a date and time for predicted traffic, and the traffic clock (4:39) with the time of
// the traffic data shown.
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/Text.h"

namespace {

constexpr const char16_t* kTrafficLayerScene = u"MapMenu";
constexpr int kTrafficLayerOption = 7;
constexpr int kGuideOptionTraffic = 32;
constexpr int kLayerSeconds = 60;
constexpr COLORREF kHolidayRed = 220, kSaturdayBlue = 14417920, kWeekdayGrey = 3223857;

bool TrafficLayerNoTrafficFeatures(int mode) { return mode == kTrafficModeNone || mode == 90 || mode == 91; }

BYTE TrafficSetting() { return g_Profile.Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP) ? 1 : 0; }

} // namespace

void CMainFrame::SetTrafficLayer(int start, int apply)
{
    m_nTrafficLayerCount = start == 1 ? kLayerSeconds : -1;
    if (apply == 1) {
        IMapDisplay* display = g_Modules.Display();
        int on = 0;
        if (m_nTrafficMode == 1)
            on = start;
        else
            on = (start == 1 || m_bCalendarCurrent) && (TrafficSetting() || !m_bCalendarCurrent) ? 1 : 0;
        if (display)
            display->SetDrawOption(0, kTrafficLayerOption, on);
    }
    ResetGuideTrafficState();
}

void CMainFrame::ShowTrafficCalendar(int on)
{
    g_MugStage.SetGroupVisible(kTrafficLayerScene, 21, on ? TRUE : FALSE);
}

void CMainFrame::OnTrafficCalendar(int object)
{
    if (TrafficLayerNoTrafficFeatures(m_nTrafficMode) || object <= 0 || object > 11)
        return;
    if (object == 11) {
        m_bTrafficButton = m_bTrafficButton ? 0 : 1;
        ShowTrafficCalendar(m_bTrafficButton);
        SetTrafficLayer(0, 1);
        if (GetRouteCount() > 0)
            g_MugStage.SetObjectVisible(kTrafficLayerScene, 4, 10, TRUE);
        RedrawScreen(FALSE);
        return;
    }
    m_nTrafficLayerCount = kLayerSeconds;
    const int previous = m_WCalendar.GetSelectedField();
    m_WCalendar.Command(object - 1);
    if (object <= 5) {
        ShowTrafficCalendarTime();
        if (previous != object - 1)
            g_MugStage.SetObjectRangeSelect(kTrafficLayerScene, 21, 1, 5, FALSE);
        g_MugStage.SetObjectSelect(kTrafficLayerScene, 21, object, TRUE);
    } else if (object == 6 || object == 7) {
        ShowTrafficCalendarTime();
    } else if (object == 8 || object == 9) {
        if (object == 8) {
            ShowTrafficCalendarTime();
            m_bCalendarCurrent = 1;
        } else {
            m_bCalendarCurrent = 0;
        }
        if (m_nTrafficMode == 2 || m_nTrafficMode == 3) {
            ArmPeriodicResearch();
            IMapDisplay* display = g_Modules.Display();
            IRouteGuide* guide = g_Modules.RouteGuide();
            if (object == 9 && m_bCalendarTraffic) {
                if (display)
                    display->SetDrawOption(0, kTrafficLayerOption, 1);
                if (guide)
                    guide->SetGuideOption(kGuideOptionTraffic, 1);
                m_bCalendarTraffic = 0;
            } else if (!m_bCalendarTraffic) {
                if (display)
                    display->SetDrawOption(0, kTrafficLayerOption, TrafficSetting());
                if (guide)
                    guide->SetGuideOption(kGuideOptionTraffic, 2);
                m_bCalendarTraffic = 1;
            }
        }
        ResetGuideTrafficState();
        ApplyTrafficCalendarTime();
    } else if (object == 10) {
        ShowTrafficCalendarTime();
        g_MugStage.SetObjectImageIndex(kTrafficLayerScene, 21, 10, m_WCalendar.GetCalendar().GetHour(1) >= 12 ? 2 : 0);
    }
    RedrawScreen(FALSE);
}

void CMainFrame::ShowTrafficCalendarTime()
{
    const CLunarCalendar& c = m_WCalendar.GetCalendar();
    char16_t text[16];
    u16snprintf(text, 16, u"%04d", c.GetYear(CLunarCalendar::SOLAR));
    g_MugStage.SetObjectText(kTrafficLayerScene, 21, 1, text);
    u16snprintf(text, 16, u"%02d", c.GetMonth(CLunarCalendar::SOLAR));
    g_MugStage.SetObjectText(kTrafficLayerScene, 21, 2, text);
    u16snprintf(text, 16, u"%02d", c.GetDay(CLunarCalendar::SOLAR));
    g_MugStage.SetObjectText(kTrafficLayerScene, 21, 3, text);
    const int hour = c.GetHour(1);
    u16snprintf(text, 16, u"%02d", hour == 12 ? 12 : hour % 12);
    g_MugStage.SetObjectText(kTrafficLayerScene, 21, 4, text);
    g_MugStage.SetObjectImageIndex(kTrafficLayerScene, 21, 10, hour >= 12 ? 2 : 0);
    u16snprintf(text, 16, u"%02d", c.GetMinute());
    g_MugStage.SetObjectText(kTrafficLayerScene, 21, 5, text);
    const COLORREF day = c.IsHoliday() ? kHolidayRed : c.GetWeekday() == 7 ? kSaturdayBlue : kWeekdayGrey;
    g_MugStage.SetObjectTextColor(kTrafficLayerScene, 21, 3, day);
}

CLunarCalendar CMainFrame::TrafficCalendarTime() const
{
    // What the calendar holds while it shows the live time was set when it was made or last opened
    // (before the receiver gave a time: 2007-01-01 00:00) and falls behind as the clock runs on.
    if (m_bCalendarCurrent)
        return CLunarCalendar(); // made at the present time
    return m_WCalendar.GetCalendar();
}

// The chosen time (twelve digits) goes to the traffic engine; the live time is an empty text.
void CMainFrame::ApplyTrafficCalendarTime()
{
    if (TrafficLayerNoTrafficFeatures(m_nTrafficMode))
        return;
    char16_t date[32] = {};
    if (m_nTrafficMode == 1 || !m_bCalendarCurrent)
        m_WCalendar.GetCalendar().GetDateText(date, 32, CLunarCalendar::SOLAR, 0);
    int length = 0;
    while (date[length])
        ++length;
    DebugLog(u"*****m_WCalendar.IsCurrent(%d), Cnt(%d)\n", static_cast<int>(m_bCalendarCurrent), length + 1);
    // The engine takes a multibyte text of at most 13 bytes: the digits and the terminator.
    char text[13] = {};
    for (int i = 0; i < 12 && date[i]; ++i)
        text[i] = static_cast<char>(date[i] < 0x80 ? date[i] : '?');
    char16_t logged[13] = {};
    for (int i = 0; i < 12 && text[i]; ++i)
        logged[i] = static_cast<char16_t>(text[i]);
    DebugLog(u"SetTrafficTimeByCalendar_STT_1(%s)\n", logged);
    if (ITpeg* tpeg = g_Modules.Tpeg())
        tpeg->SetTrafficTime(0, text, m_ptMapCursor.x, m_ptMapCursor.y);
    if (!m_bCalendarCurrent)
        if (IMapDisplay* display = g_Modules.Display())
            display->RefreshTraffic(0);
}

void CMainFrame::UpdateTrafficClock(DWORD seconds)
{
    char16_t text[16] = {};
    if (m_nTrafficState == 2) {
        g_MugStage.SetObjectTwoLineText(0, kTrafficLayerScene, 4, 39, u"--:--", nullptr, 0, 0);
        g_MugStage.SetObjectImageIndex(kTrafficLayerScene, 4, 39, 2);
        return;
    }
    if (seconds == 0) {
        SYSTEMTIME gps{};
        g_Gps.GetLocalTime(&gps);
        const std::int64_t now = gps.wYear ? SystemTimeToSeconds(gps) : 0;
        if (now > 0 && static_cast<std::uint64_t>(now) > m_nTrafficStamp) {
            m_nTrafficStamp = static_cast<DWORD>(now);
            u16snprintf(text, 16, u"%02d:%02d", gps.wHour, gps.wMinute);
            g_MugStage.SetObjectTwoLineText(0, kTrafficLayerScene, 4, 39, text, nullptr, 0, 0);
        }
    } else if (seconds > m_nTrafficStamp) {
        m_nTrafficStamp = seconds;
        KstTm tm{};
        SecondsToKstTm(&tm, seconds);
        u16snprintf(text, 16, u"%02d:%02d", tm.hour, tm.minute);
        g_MugStage.SetObjectTwoLineText(0, kTrafficLayerScene, 4, 39, text, nullptr, 0, 0);
    }
    g_MugStage.SetObjectImageIndex(kTrafficLayerScene, 4, 39, 0);
}

void CMainFrame::OnTrafficTimeMachineButton()
{
    if (TrafficLayerNoTrafficFeatures(m_nTrafficMode))
        return;
    m_nMapButtonsCount = 20;
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!tpeg || !tpeg->HasSmtData()) {
        AskMsgBox(u"SMT 데이터를\n확인하시기 바랍니다.", MSGBOX_BTN_CONFIRM, 0);
        RedrawScreen(FALSE);
        return;
    }
    m_bTrafficButton = m_bTrafficButton ? 0 : 1;
    if (m_bTrafficButton && m_bSimulationStart) {
        AskMsgBox(u"모의주행 중에는\n지원되지 않는 기능입니다.", MSGBOX_BTN_CONFIRM, 0);
        m_bTrafficButton = 0;
    }
    if (m_bTrafficButton) {
        ShowTrafficCalendar(1);
        g_MugStage.SetObjectVisible(kTrafficLayerScene, 4, 10, FALSE);
        if (m_bCalendarCurrent)
            m_WCalendar.GetCalendar().SetNow();
        else
            m_WCalendar.Revert();
        SetTrafficLayer(1, 1);
        ApplyTrafficCalendarTime();
        ShowTrafficCalendarTime();
        g_MugStage.SetObjectRangeSelect(kTrafficLayerScene, 21, 1, 5, FALSE);
        g_MugStage.SetObjectSelect(kTrafficLayerScene, 21, m_WCalendar.GetSelectedField() + 1, TRUE);
    } else {
        ShowTrafficCalendar(0);
        SetTrafficLayer(0, 1);
        if (GetRouteCount() > 0)
            g_MugStage.SetObjectVisible(kTrafficLayerScene, 4, 10, TRUE);
    }
    RedrawScreen(FALSE);
}
