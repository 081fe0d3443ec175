// Status read-outs of the map screen: the clock widget, the speed, the GPS icon, the function
// button, the route-type label, the camera-data icon, the map buttons and the simulated-driving
// panel. Each turns the frame's state into object states of "MapMenu"; none draws.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <cstring>

namespace {

constexpr int kStatusClockGroup = 17;
constexpr int kClockObjects = 12;
constexpr DWORD kScreenArrivalClock = 60;   // Screen byte: show the arrival time near the goal
constexpr std::size_t kRgArrivalWord = 28;  // snapshot word that must be 0 for the arrival time
constexpr DWORD kFunctionSimOption = 5;
constexpr int kFunctionButtonShift = 77;

void Digits(int group, int tens, int ones, int value)
{
    g_MugStage.SetObjectImageIndex(kMapMenu, group, tens, static_cast<BYTE>(value / 10 % 10));
    g_MugStage.SetObjectImageIndex(kMapMenu, group, ones, static_cast<BYTE>(value % 10));
}

bool TrafficOffForCamData(int mode)
{
    return mode == 99 || mode == 1 || mode == 90;
}

} // namespace

void CMainFrame::UpdateClockDigits(const SYSTEMTIME& time)
{
    Digits(kStatusClockGroup, 1, 2, time.wMonth);
    Digits(kStatusClockGroup, 3, 4, time.wDay);
    g_MugStage.SetObjectImageIndex(kMapMenu, kStatusClockGroup, 5, static_cast<BYTE>(time.wDayOfWeek % 7));
    g_MugStage.SetObjectImageIndex(kMapMenu, kStatusClockGroup, 6, time.wHour >= 12 ? 1 : 0);
    const int hour12 = time.wHour > 12 ? time.wHour - 12 : time.wHour;
    Digits(kStatusClockGroup, 7, 8, hour12);
    g_MugStage.SetObjectImageIndex(kMapMenu, kStatusClockGroup, 9, 0);
    Digits(kStatusClockGroup, 10, 11, time.wMinute);

    // Close to the goal the bottom bar shows the time of day beside the remaining distance.
    if (g_RP.m_nActiveRoute == kNoRoute || g_Profile.Byte(PS_SCREEN, kScreenArrivalClock) != 1)
        return;
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || index >= kRGDataRing || g_Navi.RGData(index).CopyOut(block) != 1)
        return;
    std::uint32_t remain = 0;
    WORD word = 0;
    std::memcpy(&remain, block + CRGData::RG_REMAIN_DISTANCE, sizeof remain);
    std::memcpy(&word, block + kRgArrivalWord, sizeof word);
    if (remain == 0 || remain >= 3000 || word != 0)
        return;
    g_MugStage.SetObjectImageIndex(kMapMenu, 9, 13, time.wHour <= 12 ? 0 : 1);
    char16_t text[8];
    u16snprintf(text, 8, u"%02d:%02d", hour12, time.wMinute);
    g_MugStage.SetObjectText(kMapMenu, 9, 8, text);
}

void CMainFrame::ShowClockWidget(int relayout, int show)
{
    if (relayout) {
        g_MugStage.SetObjectDraggable(kMapMenu, kStatusClockGroup, 0, TRUE);
        g_MugStage.SetObjectRangeVisible(kMapMenu, kStatusClockGroup, 0, kClockObjects - 1, FALSE);
        RECT first{};
        if (g_MugStage.GetObjectRect(kMapMenu, kStatusClockGroup, 0, &first)) {
            const int dx = g_Profile.GetI32(PS_SCREEN, SCREEN_CLOCK_X) - first.left;
            const int dy = g_Profile.GetI32(PS_SCREEN, SCREEN_CLOCK_Y) - first.top;
            g_MugStage.MoveObjectPosEx2(kMapMenu, kStatusClockGroup, 0, kClockObjects - 1, dx, dy);
        }
    }
    g_MugStage.SetObjectRangeVisible(kMapMenu, kStatusClockGroup, 0, kClockObjects - 1, show ? TRUE : FALSE);
}

void CMainFrame::UpdateSpeedText()
{
    char16_t text[16];
    if (m_nCarSpeed > 999)
        u16snprintf(text, 16, u"l");
    else
        u16snprintf(text, 16, u"%d", static_cast<int>(m_nCarSpeed));
    g_MugStage.SetObjectText(kMapMenu, 0, 8, text);
}

BYTE CMainFrame::GpsIconFrame(int level, bool statusIcon, bool deadReckoning)
{
    if (statusIcon)
        return deadReckoning ? 14 : 16;
    return static_cast<BYTE>(2 * level);
}

void CMainFrame::UpdateGpsIcon()
{
    g_MugStage.SetObjectImageIndex(kMapMenu, 4, 4,
                                   GpsIconFrame(m_nGpsLevel, m_bGpsStatusIcon, (g_Gps.m_dwDrStatus & 1) != 0));
}

// Captions of the function button by m_nFunctionCaption (3 is a picture frame).
void CMainFrame::UpdateFunctionButton()
{
    static constexpr const char16_t* kCaptions[] = {u"단말\n메뉴", u"Function", u"PIP\n모드"};
    // The device's button layout: the registry's menu type is the mode, its menu image the caption.
    m_nFunctionButtonMode = static_cast<int>(m_nMenuType);
    m_nFunctionCaption = static_cast<int>(m_nMenuImage);
    if (m_nFunctionButtonMode != 1 && m_nFunctionButtonMode != 3) {
        g_MugStage.SetObjectVisible(kMapMenu, 4, 12, FALSE);
        return;
    }
    g_MugStage.MoveObjectPosEx2(kMapMenu, 4, 10, 11, -kFunctionButtonShift, 0);
    g_MugStage.SetObjectVisible(kMapMenu, 4, 12, TRUE);
    if (m_nFunctionCaption >= 0 && m_nFunctionCaption <= 2) {
        g_MugStage.SetObjectText(kMapMenu, 4, 12, kCaptions[m_nFunctionCaption]);
    } else if (m_nFunctionCaption == 3) {
        g_MugStage.ClearObjectText(kMapMenu, 4, 12);
        g_MugStage.SetObjectImageIndex(kMapMenu, 4, 12, 2);
    }
}

void CMainFrame::ShowRouteTypeLabel()
{
    m_nMapBrowseMode = 0;
    g_MugStage.SetObjectVisible(kMapMenu, 4, 10, g_RP.m_nActiveRoute != kNoRoute ? TRUE : FALSE);
}

void CMainFrame::ShowCamDataIcon(int on)
{
    if (TrafficOffForCamData(m_nTrafficMode))
        return;
    g_MugStage.SetObjectVisible(kMapMenu, 4, 41, (!m_bSimulationStart && on) ? TRUE : FALSE);
    m_bCamDataIcon = on ? 1 : 0;
}

void CMainFrame::ShowMapButtons(int on)
{
    if (m_nScreenState == 3 || (m_nScreenState == 4 && !on))
        return;
    const DWORD value = on ? 1 : 0;
    if (m_bMapButtons == value)
        return;
    m_bMapButtons = value;
    UpdateMapMenu(on ? 3 : 2);
    PostBroadcast(BM_NOTIFY_MAP_BUTTONS, static_cast<LPARAM>(value));
}

// Objects of the simulated-driving panel (MapMenu group 10):
//   object, action
void CMainFrame::OnSimulationPanel(int object)
{
    auto repaint = [this] {
        if (m_nScreenState == 1 && !m_bMenuMapView)
            return;
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
    };
    switch (object) {
    case 1:
        SimulationSpeedDown();
        break;
    case 2:
        SimulationStop(0);
        PostBroadcast(BM_NOTIFY_1019, 0);
        repaint();
        break;
    case 3:
        SimulationPause();
        g_MugStage.SetObjectImageIndex(kMapMenu, 10, 3, m_nSimStepCount == 1 ? 3 : 0);
        repaint();
        break;
    case 4:
        SimulationSpeedUp();
        break;
    case 5:
    case 6:
        ShowSimulationPanel(static_cast<int>(m_bSimPanelHidden));
        RedrawMap(0);
        break;
    case 7: {
        BYTE& option = g_Profile.Byte(PS_FUNCTION, kFunctionSimOption);
        option = option ? 0 : 1;
        g_MugStage.SetObjectImageIndex(kMapMenu, 10, 7, option == 1 ? 0 : 2);
        break;
    }
    case 15:
        SimulationSeek();
        g_MugStage.SetObjectImageIndex(kMapMenu, 10, 3, 3);
        break;
    default:
        break;
    }
}
