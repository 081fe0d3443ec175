// Traffic information on the map: the road-traffic messages and news the traffic engine holds, the
// incident icons drawn on the map, the record on the route ahead, the record touched on the map,
// the ticker's records, the count-downs of the traffic refreshes and the police markers that other
// programs place on the map.
//
// The engine's arrays stay valid until the next fetch; the selections (on the route, on the map)
// are deep copies that stay readable after it.
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char16_t* kTrafficScene = u"MapMenu";
constexpr int kRtmIconLevel = 6;
constexpr int kPoliceLevel = 5;
constexpr int kIconRaise = 25; // the incident icon stands this far above its point
constexpr int kMarkerSize = 49; // a police marker record
constexpr int kSearchDetailOnRoute = 1;
constexpr int SEARCH_DETAIL_RTM_INMAP = 2;
constexpr DWORD kRouteOptResearch = 6; // "교통재탐색": 0, 6, 18, 36, 72
constexpr int ROUTE_REQ_NEW_GOAL = 102;
constexpr LPARAM kTrafficRouteOption = 7;

// Offsets of the guidance snapshot read here: the traffic kind, the traffic position, the car's
// current link.
constexpr std::size_t RG_TRAFFIC_KIND = 2642;
constexpr std::size_t RG_TRAFFIC_POS = 2648;
constexpr std::size_t RG_CUR_LINK = 2264;

// The current guidance snapshot, copied out under its lock; false when there is none.
bool CopyCurrentSnapshot(BYTE* block)
{
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || index >= kRGDataRing)
        return false;
    return g_Navi.RGData(index).CopyOut(block) == 1;
}

bool RouteSelected()
{
    return RouteView().selectedRoute != 255;
}

} // namespace

void CMainFrame::CopyRtmRecord(RtmRecord& to, std::u16string (&texts)[2], std::vector<std::uint32_t>& links,
                               const RtmRecord& from)
{
    to = from;
    texts[0] = from.message ? from.message : u"";
    texts[1] = from.title ? from.title : u"";
    links.assign(from.links, from.links ? from.links + from.linkCount : from.links);
    to.message = from.message ? texts[0].c_str() : nullptr;
    to.title = from.title ? texts[1].c_str() : nullptr;
    to.links = links.empty() ? nullptr : links.data();
    to.linkCount = static_cast<std::uint8_t>(links.size());
}

int CMainFrame::GetRefreshRtmData()
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (m_nTrafficMode == kTrafficModeNone || m_nTrafficMode == 1 || !tpeg)
        return 0;
    m_nRtmCount = 0;
    const RtmRecord* records = tpeg->GetRtmData(&m_nRtmCount);
    DebugLog(u"GetRefreshRtmData(%d) RTM Data를 얻어온다. \n", m_nRtmCount);
    delete[] m_pRtmMarks;
    m_pRtmMarks = nullptr;
    if (!records || m_nRtmCount <= 0) {
        m_nRtmCount = 0;
        m_pRtmRecords = nullptr;
        DebugLog(u"GetRefreshRtmData() Fail!! \n");
        return 0;
    }
    m_pRtmRecords = records;
    m_pRtmMarks = new std::int16_t[m_nRtmCount][2];
    for (int i = 0; i < m_nRtmCount; ++i) {
        m_pRtmMarks[i][0] = -1;
        m_pRtmMarks[i][1] = 0;
    }
    UpdateTickerText(0);
    if (m_nTickerSource == 2)
        g_MugStage.SetObjectEnable(kTrafficScene, 24, 6, m_nRtmCount > 0);
    return 1;
}

void CMainFrame::TakeTrafficHeldAtStart()
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (m_nTrafficMode == kTrafficModeNone || m_nTrafficMode == 1 || !tpeg)
        return;
    // Without this the messages, news and fuel prices of the first broadcast waited for the next
    // announcement and the refresh after it: the traffic hub's buttons stayed grey for minutes.
    const bool rtm = g_Modules.m_nRtmState && tpeg->HasData(0);
    const bool news = g_Modules.m_nNwsState && tpeg->HasData(1);
    const bool fuel = g_Modules.m_nOilState && tpeg->HasData(2);
    DebugLog(u"{Traffic} held at the start: messages %d, news %d, fuel prices %d\n", rtm ? 1 : 0, news ? 1 : 0,
             fuel ? 1 : 0);
    if (rtm)
        PostCommand(CMD_REFRESH_RTM, 0);
    if (news)
        PostCommand(CMD_REFRESH_NWS, 0);
    if (fuel)
        PostCommand(CMD_TPEG_EVENT_10008, 0);
}

int CMainFrame::GetRefreshNewsData()
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (m_nTrafficMode == kTrafficModeNone || m_nTrafficMode == 1 || !tpeg)
        return 0;
    m_nNwsCount = 0;
    const NwsRecord* records = tpeg->GetNwsData(&m_nNwsCount);
    DebugLog(u"*** GetRefreshNewsData(%d) NWS Data를 얻어온다. \n", m_nNwsCount);
    if (!records || m_nNwsCount <= 0) {
        m_nNwsCount = 0;
        m_pNwsRecords = nullptr;
        DebugLog(u"****GetRefreshNewsData() Fail!!\n");
        return 0;
    }
    m_pNwsRecords = records;
    UpdateTickerText(0);
    if (m_nTickerSource == 1)
        g_MugStage.SetObjectEnable(kTrafficScene, 24, 6, m_nNwsCount > 0);
    return 1;
}

const RtmRecord* CMainFrame::GetRtmData(int* count)
{
    // Without traffic the caller still gets a count it can rely on: none.
    if (m_nTrafficMode == kTrafficModeNone) {
        if (count)
            *count = 0;
        return nullptr;
    }
    if (count)
        *count = m_nRtmCount;
    return m_pRtmRecords;
}

const NwsRecord* CMainFrame::GetNwsData(int* count)
{
    // Without traffic the caller still gets a count it can rely on: none.
    if (m_nTrafficMode == kTrafficModeNone) {
        if (count)
            *count = 0;
        return nullptr;
    }
    if (count)
        *count = m_nNwsCount;
    return m_pNwsRecords;
}

int CMainFrame::IsCurLinkInRtmList()
{
    BYTE block[CRGData::kBlockSize];
    if (!CopyCurrentSnapshot(block) || m_rtmOnRoute.linkCount < 1 || !m_rtmOnRoute.links)
        return 0;
    const std::uint32_t link = GetLE32(block + RG_CUR_LINK);
    for (int i = 0; i < m_rtmOnRoute.linkCount; ++i)
        if (m_rtmOnRoute.links[i] == link)
            return 1;
    return 0;
}

// The incident icons: object 23 of group 0 of the map scene is the stamp, moved onto each record's
// point (25 pixels up) and drawn into the back buffer, then hidden again.
void CMainFrame::DrawRtmIcons(HDC hdc)
{
    IMapDisplay* display = g_Modules.Display();
    if (!g_Modules.Tpeg() || !display || g_Modules.m_nRtmState == 0 || m_nScreenState == 1)
        return;
    if (display->GetLevel(0, nullptr) < kRtmIconLevel)
        return;
    g_MugStage.SetObjectVisible(kTrafficScene, 0, 23, TRUE);
    RECT area{};
    display->GetMapArea(0, &area);
    if (!m_pRtmRecords || m_nRtmCount <= 0) {
        g_MugStage.SetObjectVisible(kTrafficScene, 0, 23, FALSE);
        return;
    }
    RECT stamp{};
    g_MugStage.GetObjectRect(kTrafficScene, 0, 23, &stamp);
    const int w = stamp.right - stamp.left;
    const int h = stamp.bottom - stamp.top;
    // An icon over the car's mark is left out while the car passes it: the car stays in sight.
    RECT car{};
    const bool carShown = CarMarkOnScreen(&car);
    for (int i = 0; i < m_nRtmCount; ++i) {
        const RtmRecord& r = m_pRtmRecords[i];
        if (r.kind == 0 || !PtInRect(&area, POINT{r.lon, r.lat}))
            continue;
        const LonLat position{r.lon, r.lat};
        POINT pt{};
        if (!display->MapToScreen(0, &position, &pt))
            continue;
        g_MugStage.SetObjectImageIndex(kTrafficScene, 0, 23, static_cast<BYTE>(r.kind <= 3 ? r.kind - 1 : 3));
        const int left = pt.x - w / 2;
        const int top = pt.y - h / 2 - kIconRaise;
        const RECT icon{left, top, left + w, top + h};
        RECT both{};
        if (carShown && IntersectRect(&both, &icon, &car))
            continue;
        g_MugStage.SetObjectRect(kTrafficScene, 0, 23, left, top, left + w, top + h);
        g_MugStage.DrawObjectEx(hdc, nullptr, kTrafficScene, 0, 23, 0);
    }
    g_MugStage.SetObjectVisible(kTrafficScene, 0, 23, FALSE);
}

// The route traffic report ("경로교통상황안내", 0, 3, 5 or 10 minutes) of the voice block in force.
void CMainFrame::InitTimerRefreshRtmOnRoute()
{
    if (m_nTrafficMode == kTrafficModeNone)
        return;
    const BYTE* voice = g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)));
    const int minutes = voice[VOICE_TRAFFIC_REPORT];
    m_nRtmOnRouteCount = minutes ? minutes * 60 : -1;
    DebugLog(u"**InitTimerRefreshRtmOnRoute(%d)\n", m_nRtmOnRouteCount);
}

int CMainFrame::RtmRouteResearchOnRoute()
{
    IRouteGuide* guide = g_Modules.RouteGuide();
    if (m_nTrafficMode == kTrafficModeNone || !RouteSelected() || m_bRtmAccessBusy || !guide)
        return 0;
    DebugLog(u"RtmRouteResearchOnRoute(pRg->SetRTMInfo)\n");
    guide->SetRTMInfo(1);
    return 1;
}

int CMainFrame::PlayRtmAheadCue()
{
    if (m_nTrafficMode == kTrafficModeNone || !RouteSelected())
        return 0;
    BYTE block[CRGData::kBlockSize];
    if (CopyCurrentSnapshot(block)) {
        const char16_t* prompts = u"CT00070CT00067";
        switch (block[RG_TRAFFIC_KIND]) {
        case 1: prompts = u"CT00064CT00067"; break;
        case 2: prompts = u"CT00065CT00067"; break;
        case 3: prompts = u"CT00066CT00067"; break;
        default: break;
        }
        IVoiceGuide* voice = g_Modules.Voice();
        if (voice && voice->IsBusy() == 0)
            voice->PlayPrompt(prompts);
    }
    SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, ROUTE_REQ_NEW_GOAL, kTrafficRouteOption);
    return 1;
}

int CMainFrame::PtInRtmInMapSelected(int x, int y)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || m_rtmMapSelected.lon == 0 || m_rtmMapSelected.lat == 0)
        return 0;
    const LonLat position{m_rtmMapSelected.lon, m_rtmMapSelected.lat};
    POINT pt{};
    if (!display->MapToScreen(0, &position, &pt))
        return 0;
    if (std::abs(x - pt.x) > 21 || std::abs(y + kIconRaise - pt.y) > 25)
        return 0;
    DebugLog(u"*PtInRtmInMapSelected: Set m_nCurSearchDetailByRtm SEARCH_DETAIL_RTM_INMAP\n");
    m_nCurSearchDetailByRtm = SEARCH_DETAIL_RTM_INMAP;
    return 1;
}

int CMainFrame::GetGuideRtmData()
{
    DebugLog(u"GetGuideRtmData() 경로상 발생한 RTM Data를 얻어온다. \n");
    m_bRtmOnRouteGuide = 1;
    BYTE block[CRGData::kBlockSize];
    if (!CopyCurrentSnapshot(block))
        return 0;
    const std::int32_t lon = static_cast<std::int32_t>(GetLE32(block + RG_TRAFFIC_POS));
    const std::int32_t lat = static_cast<std::int32_t>(GetLE32(block + RG_TRAFFIC_POS + 4));
    m_rtmOnRoute = RtmRecord{};
    m_rtmOnRouteLinks.clear();
    for (int i = 0; m_pRtmRecords && i < m_nRtmCount; ++i) {
        const RtmRecord& r = m_pRtmRecords[i];
        if (r.lon != lon || r.lat != lat)
            continue;
        CopyRtmRecord(m_rtmOnRoute, m_rtmOnRouteText, m_rtmOnRouteLinks, r);
        m_nRtmOnRouteIndex = i;
        DebugLog(u" ==Match RtmOnRoute Total_%d,Idx_%d,Type_%d,Lon_%d,Lat_%d\n", m_nRtmCount, i, r.kind, r.lon, r.lat);
        return 1;
    }
    return 0;
}

int CMainFrame::GetSearchRtmRecord(RtmRecord* out)
{
    DebugLog(u"*GetSearchRtmRecord()\n");
    if (m_nCurSearchDetailByRtm == SEARCH_DETAIL_RTM_INMAP) {
        if (out)
            *out = m_rtmMapSelected;
        return m_nRtmMapSelectedIndex;
    }
    if (m_nCurSearchDetailByRtm == kSearchDetailOnRoute) {
        if (out)
            *out = m_rtmOnRoute;
        return m_nRtmOnRouteIndex;
    }
    return -1;
}

// The ticker's current item (1-based) of the array it shows; an index outside the array copies
// nothing and gives -1.
int CMainFrame::GetSearchTickerRtmRecord(RtmRecord* out)
{
    DebugLog(u"*GetSearchTickerRtmRecord()\n");
    if (!m_pRtmRecords || m_nTickerIndex < 1 || m_nTickerIndex > m_nRtmCount)
        return -1;
    if (out)
        *out = m_pRtmRecords[m_nTickerIndex - 1];
    return m_nTickerIndex - 1;
}

int CMainFrame::GetSearchTickerNwsRecord(NwsRecord* out)
{
    DebugLog(u"*GetSearchTickerNwsRecord()\n");
    if (!m_pNwsRecords || m_nTickerIndex < 1 || m_nTickerIndex > m_nNwsCount)
        return -1;
    if (out)
        *out = m_pNwsRecords[m_nTickerIndex - 1];
    return m_nTickerIndex - 1;
}

void CMainFrame::ArmPeriodicResearch()
{
    if (m_nTrafficMode == kTrafficModeNone)
        return;
    const BYTE setting = g_Profile.Byte(PS_ROUTEOPT, kRouteOptResearch);
    const bool trafficNow = (m_nTrafficMode != 2 && m_nTrafficMode != 3) || m_bTrafficNow;
    if (setting != 0 && RouteView().firstRouteType == 7 && m_bGuidanceOn && trafficNow)
        m_nTrafficResearchCount = setting * 50;
    else
        m_nTrafficResearchCount = -1;
}

int CMainFrame::CheckTpegData(int shortcutId)
{
    const char16_t* missing = nullptr;
    switch (shortcutId) {
    case 300: missing = m_nRtmCount > 0 ? nullptr : u"유고 데이터가 없습니다."; break;
    case 301: missing = m_nNwsCount > 0 ? nullptr : u"뉴스 데이터가 없습니다."; break;
    case 310: missing = g_Modules.HasTpegData(1) ? nullptr : u"추천맛집 데이터가 없습니다."; break;
    case 311: missing = g_Modules.HasTpegData(2) ? nullptr : u"추천여행 데이터가 없습니다."; break;
    case 312: missing = g_Modules.HasTpegData(3) ? nullptr : u"칼럼 데이터가 없습니다."; break;
    case 470: missing = m_nFuelPriceCount > 0 ? nullptr : u"유가정보 데이터가 없습니다."; break;
    case 295: missing = g_Profile.SoiCount() > 0 ? nullptr : u"등록된 관심구간이 없습니다."; break;
    default: break;
    }
    if (missing) {
        MsgBoxDoModal(g_pMsgBox, missing, u"TPEG", 3, 0);
    }
    if (m_pCurMenu)
        m_pCurMenu->Redraw();
    else if (!(m_nScreenState == 1 && !m_bMenuMapView)) {
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
    }
    return missing ? 0 : 1;
}

namespace {

LonLat MarkerPosition(const BYTE* markers, int index)
{
    const BYTE* m = markers + static_cast<std::size_t>(index) * kMarkerSize;
    return LonLat{static_cast<std::int32_t>(GetLE32(m + 7)), static_cast<std::int32_t>(GetLE32(m + 11))};
}

bool MarkerHit(IMapDisplay* display, const BYTE* markers, int index, int x, int y)
{
    const LonLat position = MarkerPosition(markers, index);
    POINT pt{};
    return display->MapToScreen(0, &position, &pt) && std::abs(x - pt.x) <= 25 && std::abs(y + kIconRaise - pt.y) <= 25;
}

} // namespace

int CMainFrame::HitTestPoliceMarker(int x, int y)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || m_nMenuImage != 3 || m_bMenuMapView || m_bPoliceUpdating ||
        display->GetLevel(0, nullptr) < kPoliceLevel || m_bOverView != 0 || m_nScreenState != 0 ||
        m_bSimulationStart)
        return 0;
    m_nSelPoliceMarker = -1;
    if (!m_pPoliceMarkers || m_nPoliceMarkers <= 0)
        return 0;
    for (int i = 0; i < m_nPoliceMarkers; ++i)
        if (MarkerHit(display, reinterpret_cast<const BYTE*>(m_pPoliceMarkers), i, x, y)) {
            m_nSelPoliceMarker = i;
            return 1;
        }
    return 0;
}

int CMainFrame::IsPoliceMarkerHit(int x, int y)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || m_nSelPoliceMarker < 0 || !m_pPoliceMarkers || m_nSelPoliceMarker >= m_nPoliceMarkers)
        return 0;
    return MarkerHit(display, reinterpret_cast<const BYTE*>(m_pPoliceMarkers), m_nSelPoliceMarker, x, y) ? 1 : 0;
}
