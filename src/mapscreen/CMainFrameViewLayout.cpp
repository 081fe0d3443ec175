// Where the map is drawn and how: the eight view layouts (full screen, the two split screens, the
// three guidance-pane layouts, the map inside a menu and the turn list), the car's anchor and
// forward offset, the view mode that goes with a level, 3D and buildings, the colours of day and
// night, the switches of the turn list and the guidance pane, and the small readers of the map
// screen's state.
//
// A layout whose rectangle equals the display's current one sends nothing to the display (the car
// anchor stays too); the objects that must stay inside the map are placed again in any case.
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/PaneEdges.h"
#include "mapscreen/SunTable.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"

namespace {

int GuideMode()
{
    return g_Profile.GetU32(PS_GUIDE, GUIDE_MODE) ? 1 : 0;
}

BYTE& TurnListByte()
{
    return g_Profile.VoiceBlock(GuideMode())[VOICE_TBT_MODE];
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

} // namespace

void CMainFrame::StoreLayoutRects()
{
    g_MugStage.GetObjectRect(kMapMenu, 4, 24, &m_rcLayoutLaneStrip);
    g_MugStage.GetObjectRect(kMapMenu, 0, 8, &m_rcLayoutSpeed);
    g_MugStage.GetObjectRect(kMapMenu, 1, 0, &m_rcLayoutPane);
    g_MugStage.GetObjectRect(kMapMenu, 1, 16, &m_rcLayoutPaneWide);
    g_MugStage.GetObjectRect(kMapMenu, 2, 0, &m_rcLayoutHighwayList);
    g_MugStage.GetObjectRect(kMapMenu, 1, 6, &m_rcLayoutPicture);
    g_MugStage.GetObjectRect(kMapMenu, 3, 0, &m_rcLayoutTbtList);
    g_MugStage.GetObjectRect(kMapMenu, 5, 0, &m_rcLayoutPopup);
    g_MugStage.GetObjectRect(kMapMenu, 10, 8, &m_rcLayoutSim[0]);
    g_MugStage.GetObjectRect(kMapMenu, 10, 15, &m_rcLayoutSim[1]);
    // The alert and information objects 0:10..0:18 as the normal info layout has them.
    for (int i = 0; i < 9; ++i)
        g_MugStage.GetObjectRect(kMapMenu, 0, 10 + i, &m_rcInfoObjects[i]);
}

void CMainFrame::SetMapViewLayout(int layout)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || layout < 0 || layout > 7)
        return;
    RECT current{};
    display->GetViewRect(0, &current);
    int view = 0;
    int x = 0, y = 0, width = kScreenW, height = kScreenH;
    // The map beside a pane rectangle: left of it (side 1) or right of it (side 0).
    auto beside = [&](const RECT& pane) {
        if (m_nGuideSide) {
            x = 0;
            width = pane.left;
        } else {
            x = pane.right;
            width = kScreenW - pane.right;
        }
    };
    switch (layout) {
    case 0: break;
    case 1: width = 400; break;
    case 2: width = 200; break;
    case 3: beside(m_rcLayoutPane); break;
    case 4:
        beside(m_pRGPaneViewer && m_pRGPaneViewer->m_bHighwayListOpen ? m_rcLayoutHighwayList : m_rcLayoutPaneWide);
        break;
    case 5: beside(m_rcLayoutPicture); break;
    case 6: {
        if (!m_pCurMenu)
            return;
        const RECT r = m_pCurMenu->MapRect();
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        view = 2;
        x = r.left;
        y = r.top;
        width = r.right - r.left;
        height = r.bottom - r.top;
        display->GetViewRect(2, &current);
        break;
    }
    case 7: beside(m_rcLayoutTbtList); break;
    }
    if (current.left != x || current.top != y || Width(current) != width || current.bottom - current.top != height) {
        display->SetViewRect(view, x, y, width, height);
        if (!m_bMenuMapView) {
            LonLat centre{};
            display->GetCarPosition(view, &centre);
            m_ptMapCursor = POINT{centre.lon, centre.lat};
        }
        SetCarAnchor(m_nGuideSide);
    }
    m_nViewLayout = layout;

    RECT bar{};
    if (layout == 0 || layout == 7) {
        // The top bar centred in the map part, its width kept.
        if (g_MugStage.GetObjectRect(kMapMenu, 0, 0, &bar)) {
            const int w = Width(bar);
            const int centre = layout == 0 ? kScreenW / 2 : x + width / 2;
            g_MugStage.SetObjectRect(kMapMenu, 0, 0, centre - w / 2, bar.top, centre - w / 2 + w, bar.bottom);
        }
    }
    if (layout == 0) {
        const RECT& lane = m_rcLayoutLaneStrip;
        const RECT& speed = m_rcLayoutSpeed;
        g_MugStage.SetObjectRect(kMapMenu, 4, 24, lane.left, lane.top, lane.right, lane.bottom);
        g_MugStage.SetObjectRect(kMapMenu, 0, 8, speed.left, speed.top, speed.right, speed.bottom);
    } else if (layout == 1 || layout == 2) {
        const RECT& lane = m_rcLayoutLaneStrip;
        const RECT& speed = m_rcLayoutSpeed;
        if (layout == 1)
            g_MugStage.SetObjectRect(kMapMenu, 4, 24, lane.left, lane.top + 50, lane.right, lane.bottom + 50);
        g_MugStage.SetObjectRect(kMapMenu, 0, 8, speed.left, speed.top + 50, speed.right, speed.bottom + 50);
        g_MugStage.MoveObjectEdgeTo(kMapMenu, 0, 8, 0, 2);
        if (m_nGuideSide) {
            for (int i = 0; i < 9; ++i) {
                const RECT& r = m_rcInfoObjects[i];
                g_MugStage.SetObjectRect(kMapMenu, 0, 10 + i, r.left, r.top, r.right, r.bottom);
            }
            g_MugStage.DragObjectRangeWith(kMapMenu, 0, 13, 14, 15);
            // A section-enforcement time on the alert panel takes the wide ground.
            if (m_pRGDataViewer && m_pRGDataViewer->m_anAlertFlags[2] == 1) {
                g_MugStage.SetObjectVisible(kMapMenu, 0, 10, FALSE);
                g_MugStage.SetObjectVisible(kMapMenu, 0, 11, TRUE);
            }
        } else if (TurnListByte()) {
            LayoutInfoObjects(0);
        }
        return;
    }
    if (m_bMenuMapView && layout != 0)
        return;
    PlacePaneEdgeObjects(*this, width);
}

void PlacePaneEdgeObjects(CMainFrame& frame, int width)
{
    RECT button{};
    g_MugStage.GetObjectRect(kMapMenu, 4, 16, &button);
    if (!frame.m_nGuideSide) {
        g_MugStage.MoveObjectEdgeTo(kMapMenu, 0, 8, 0, 820 - width);
        for (int object : {16, 43, 25})
            g_MugStage.MoveObjectEdgeTo(kMapMenu, 4, object, 0, 805 - width);
    } else {
        g_MugStage.MoveObjectEdgeTo(kMapMenu, 0, 8, 2, width - 20);
        for (int object : {16, 43, 25})
            g_MugStage.MoveObjectEdgeTo(kMapMenu, 4, object, 0, width - 5 - Width(button));
    }
    frame.LayoutInfoObjects(2);
}

int CMainFrame::CarAnchorY(int top, int height)
{
    return static_cast<int>(static_cast<float>(top) + 0.8333333f * static_cast<float>(height));
}

void CMainFrame::SetCarAnchor(int side)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    RECT view{};
    display->GetViewRect(0, &view);
    const int x = side ? Width(view) - 10 : 10;
    display->SetCarAnchor(x, CarAnchorY(view.top, view.bottom - view.top), side);
}

void CMainFrame::ApplyCarOffset(int rotating)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    int value = 96;
    if (GetRouteCount() == 0 && m_nGpsLevel >= 5 && !m_bHoldMap)
        value = 0;
    else if (!rotating || g_Profile.Byte(PS_SCREEN, kScreenViewMode) == 2)
        value = 0;
    else if (m_bSimulationStart && m_nSimulationType)
        return;
    display->SetCarOffset(0, value);
}

int CMainFrame::ViewModeForLevel(int level, int setting)
{
    if (level < 0 || level > 10)
        return setting;
    if (level <= 3)
        return 2;
    if (level <= 6)
        return setting == 2 ? 2 : 0;
    return setting == 3 ? 1 : setting;
}

int CMainFrame::GetViewModeForLevel(int level)
{
    if (level == -1) {
        IMapDisplay* display = g_Modules.Display();
        level = display ? display->GetLevel(0, nullptr) : m_nMapLevel;
    }
    return ViewModeForLevel(level, g_Profile.Byte(PS_SCREEN, kScreenViewMode));
}

// The category icon of the quick panel follows the search kind shown on the map.
void CMainFrame::SelectCategoryIcon()
{
    g_MugStage.SetObjectRangeSelect(kMapMenu, 15, 11, 21, FALSE);
    if (m_nSearchKind >= 0 && m_nSearchKind <= 10)
        g_MugStage.SetObjectSelect(kMapMenu, 15, 11 + m_nSearchKind, TRUE);
}

void CMainFrame::SetMapViewMode(int mode, int store, int apply)
{
    if (store)
        g_Profile.Byte(PS_SCREEN, kScreenViewMode) = static_cast<BYTE>(mode);
    m_bRotateMap = mode == 0 || mode == 1 ? 1 : 0;
    if (IMapDisplay* display = g_Modules.Display())
        display->SetRotation(0, m_bRotateMap ? 1 : 0, 0);
    if (m_bCarSync && apply)
        ApplyCarOffset(static_cast<int>(m_bRotateMap));
    Apply3DView(mode == 1 ? 1 : 0);
    if (store)
        ProfileSave(g_Profile, PROFILE_SAVE_SCREEN);
    SelectCategoryIcon();
}

void CMainFrame::Apply3DView(int on)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    display->SetNightMode(0, static_cast<int>(m_bDisplayNight));
    display->Set3DView(on == 1 ? 1 : 0, 0);
    if (m_bMapButtons)
        g_MugStage.SetObjectVisible(kMapMenu, 4, 3, display->IsOptionOn(0) ? TRUE : FALSE);
}

void CMainFrame::SetBuilding3D(int on)
{
    g_Profile.Byte(PS_SCREEN, kScreenBuildings3D) = on == 1 ? 1 : 0;
    if (IMapDisplay* display = g_Modules.Display())
        display->SetDrawOption(0, 8, on == 1 ? 1 : 0);
    if (m_bMapButtons)
        g_MugStage.SetObjectVisible(kMapMenu, 4, 2,
                                    g_Profile.Byte(PS_SCREEN, kScreenBuildings3D) && m_nMapLevel >= 8 ? TRUE : FALSE);
}

bool CMainFrame::IsBuilding3DShown()
{
    IMapDisplay* display = g_Modules.Display();
    int value = 0;
    if (display)
        display->GetDrawOption(0, 8, &value);
    return m_nMapLevel >= 8 && value == 1;
}

void CMainFrame::SetMapStyle(int theme, int night)
{
    g_Modules.SetThemeStyle(static_cast<DWORD>(theme), 1, 1, nullptr);
    SetNightFlags(theme, night);
    if (IMapDisplay* display = g_Modules.Display())
        display->SetNightMode(0, night);
    RedrawJunctionView();
    ShowStatusIcon(2);
}

int CMainFrame::IsNightAt(int month, int day, int minutes)
{
    const std::uint32_t t = GetSunTimes(month, day);
    const int sunrise = static_cast<int>(t & 0xFF) * 60 + static_cast<int>((t >> 8) & 0xFF);
    const int sunset = static_cast<int>((t >> 16) & 0xFF) * 60 + static_cast<int>((t >> 24) & 0xFF);
    return minutes <= sunrise || minutes >= sunset ? 1 : 0;
}

bool CMainFrame::IsGpsClockKnown(const SYSTEMTIME& st)
{
    return st.wYear != 0;
}

bool CMainFrame::IsGpsClockKnown()
{
    SYSTEMTIME st{};
    g_Gps.GetLocalTime(&st);
    return IsGpsClockKnown(st);
}

// The GPS clock through the reader's copy; an all-zero clock (no fix with a date) is day.
int CMainFrame::IsNightTime()
{
    if (m_bDayNightOverride)
        return 0;
    SYSTEMTIME st{};
    g_Gps.GetLocalTime(&st);
    if (st.wYear == 0 && st.wMonth == 0 && st.wDay == 0 && st.wHour == 0 && st.wMinute == 0 && st.wSecond == 0)
        return 0;
    return IsNightAt(st.wMonth, st.wDay, st.wHour * 60 + st.wMinute);
}

void CMainFrame::HideRgPane(int forced)
{
    m_bJctPane = 0;
    const int state = m_pRGPaneViewer ? m_pRGPaneViewer->m_nPaneState.load() : 0;
    if (!forced && state != 2 && state != 3 && state != 4)
        return;
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->Hide();
    g_MugStage.SetGroupVisible(kMapMenu, 11, TRUE);
    if (m_nScreenState != 3 && m_nScreenState != 4)
        SetMapViewLayout(0);
    m_bRgPane = 0;
    KillTimer(m_hWnd, 4);
}

void CMainFrame::HideTbtList(int button)
{
    g_MugStage.SetGroupVisible(kMapMenu, 11, TRUE);
    m_bTbtListInPane = 0;
    g_MugStage.SetGroupVisible(kMapMenu, 3, FALSE);
    g_MugStage.SetObjectVisible(kMapMenu, 4, 43, button ? TRUE : FALSE);
    if (button && !m_bRgPaneMode) {
        m_bTbtListAuto = 1;
        m_bTbtListPinned = 0;
    }
    if (m_nScreenState != 3 && m_nScreenState != 4 && !m_bRgPane)
        SetMapViewLayout(0);
    m_bTbtList = 0;
    PlaceTrafficSummary();
}

// The traffic-summary popup (group 26) stands in the map's lower left as the scene places it, or
// right of the turn list while the list is shown: over the list it hid the list's rows 2 to 4.
void CMainFrame::PlaceTrafficSummary()
{
    constexpr int kGap = 4;
    RECT panel{}, list{};
    if (!g_MugStage.GetObjectRect(kMapMenu, 26, 0, &panel))
        return;
    const int home = panel.left - m_nTpegSumShift;
    int shift = 0;
    if (m_bTbtList && g_MugStage.GetObjectRect(kMapMenu, 3, 0, &list))
        shift = std::max(0, static_cast<int>(list.right) + kGap - home);
    if (shift != m_nTpegSumShift && g_MugStage.MoveGroupPos(kMapMenu, 26, shift - m_nTpegSumShift, 0))
        m_nTpegSumShift = shift;
}

void CMainFrame::ShowTbtList()
{
    if (m_bRgPaneMode)
        m_bTbtListInPane = 1;
    g_MugStage.SetGroupVisible(kMapMenu, 3, TRUE);
    if (g_MugStage.IsObjectVisible(kMapMenu, 4, 43) == 1)
        g_MugStage.SetObjectVisible(kMapMenu, 4, 43, FALSE);
    SetMapViewLayout(7);
    m_bTbtList = 1;
    m_bTbtListAuto = m_bTbtListPinned ? 0 : 1;
    PlaceTrafficSummary();
}

void CMainFrame::ApplyTurnListSetting(int keep)
{
    BYTE& setting = TurnListByte();
    const int value = keep ? (setting ? 1 : 0) : (setting ? 0 : 1);
    m_bHighwayByUser = 0;
    m_bHighwayMode = 0;
    m_bTbtListInPane = 0;
    m_bTbtListAuto = 0;
    m_bTbtListPinned = 1;
    m_nTbtListState = 0;
    m_bTbtMode = static_cast<DWORD>(value);
    if (value == 1) {
        g_MugStage.SetObjectVisible(kMapMenu, 4, 16, FALSE);
    } else {
        g_MugStage.SetObjectVisible(kMapMenu, 4, 43, FALSE);
        SetMapViewLayout(0);
        HideTbtList(0);
        if (m_bRgPaneRequested && !m_bHighwayByUser && m_bRgPane)
            SetMapViewLayout(g_Navi.m_nPaneCursor[4] == 1 ? 5 : 3);
    }
    IVoiceGuide* voice = g_Modules.Voice();
    if (!keep && voice)
        voice->PlayPrompt(value ? u"CT00044" : u"CT00043");
    if (m_bHighwayPaneMode)
        PostCommand(CMD_GUIDE_EXIT_HIGHWAY_MODE, 0);
    if (value == 0) {
        const int index = g_Navi.CurRGIndex();
        if (index >= 0 && index < kRGDataRing) {
            CRGData& snapshot = g_Navi.RGData(index);
            BYTE block[CRGData::kBlockSize];
            if (snapshot.CopyOut(block) == 1 && block[CRGData::RG_EVENT_KIND] == 2)
                PostCommand(CMD_GUIDE_ENTER_HIGHWAY_PANE_MODE, reinterpret_cast<LPARAM>(&snapshot));
        }
    }
    if (IRouteGuide* guide = g_Modules.RouteGuide())
        guide->SetGuideOption(48, value);
    setting = static_cast<BYTE>(value);
    if (!keep)
        ProfileSave(g_Profile, PROFILE_SAVE_GUIDE);
}

int CMainFrame::GetNaviState()
{
    if (GetRouteCount() == 0)
        return m_nGpsLevel > 4 ? -1 : 0;
    if (m_bSimulationStart)
        return 2;
    return m_nGpsLevel > 4 ? 1 : 3;
}

DWORD CMainFrame::GetCarSpeed()
{
    return m_nCarSpeed;
}

int CMainFrame::GetMapLevel()
{
    IMapDisplay* display = g_Modules.Display();
    return display ? display->GetLevel(0, nullptr) : m_nMapLevel;
}
