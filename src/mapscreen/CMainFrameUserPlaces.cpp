// Places that are not search results: the user points the map keeps (and sends to another
// program), the user speed camera's popup, the quick-place panel, the nearby-facility panel, the
// car's place information, the selected point's flag, the favourite-category buttons and the
// markers another program sends.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/SearchRecords.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "modules/IMapDisplay.h"
#include "modules/ISearch.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kMaxUserPoints = 2000;
constexpr int kMarkerLevel = 5;
constexpr int kPoliceRaise = 20;   // external markers stand this far above their point
constexpr int kPoliceKinds = 3;    // kinds 0 (car), 1 and 2; others are not drawn or hit

} // namespace

// ---- User points ----

void CMainFrame::ClearMyPoint()
{
    for (UserPointItem* item : m_lstUserPoint)
        delete item;
    m_lstUserPoint.clear();
}

int CMainFrame::LoadMyPoint()
{
    ClearMyPoint();
    ISearch* search = g_Modules.Search();
    const DWORD db = g_Modules.m_hUserData;
    if (!db || !search)
        return 0;
    SearchItemRecord record{};
    InitSearchItem(&record);
    search->UserPointOpenList(db, 0);
    const int count = search->UserPointListCount(db);
    for (int i = 0; i < count; ++i) {
        ClearSearchItem(&record);
        search->UserPointListGetItem(db, &record);
        auto* item = new (std::nothrow) UserPointItem{};
        if (item) {
            item->icon = record.bytes[12];
            std::memcpy(&item->lon, &record.bytes[4], 4);
            std::memcpy(&item->lat, &record.bytes[8], 4);
            // A name that fills all 32 units keeps 31 and is terminated.
            u16ncpy(item->name, std::size(item->name), reinterpret_cast<const char16_t*>(&record.bytes[44]), 31);
            m_lstUserPoint.push_back(item);
        }
        search->UserPointListNext(db);
    }
    ClearSearchItem(&record);
    search->UserPointListClose(db);
    return 1;
}

// The user-point names to the program that asked for them: u32 32 (units per name), u32 n, then
// n names of 32 UTF-16 units, zero-padded (copy-data code 2026). The program that asked gets its
// answer even when there are no names (a count of 0), so it never waits for one.
void CMainFrame::SendMyPointNames(HWND receiver)
{
    if (receiver != m_hTextTableWnd.load())
        SetReceiver(m_hTextTableWnd, receiver);
    std::vector<char16_t> names(m_lstUserPoint.size() * kNameUnits, u'\0');
    std::size_t row = 0;
    for (const UserPointItem* item : m_lstUserPoint) {
        u16ncpy(&names[row * kNameUnits], kNameUnits, item->name, kNameUnits);
        ++row;
    }
    SendTextTable(WM_USER_MYPOINT_NAMES, kNameUnits, static_cast<DWORD>(row), names.empty() ? nullptr : names.data());
}

void CMainFrame::RegisterUserCamera(int)
{
    ISearch* search = g_Modules.Search();
    const DWORD db = g_Modules.m_hUserData;
    if (search) {
        search->UserPointOpenList(db, 0);
        const int count = search->UserPointListCount(db);
        // The list is closed whatever the count says.
        search->UserPointListClose(db);
        if (count >= kMaxUserPoints) {
            char16_t text[96] = {};
            u16snprintf(text, std::size(text), u"등록지점은 %d개까지 등록할 수 있습니다.\n다른 등록지점을 삭제하십시오.",
                        kMaxUserPoints);
            AskMsgBox(text, MSGBOX_BTN_CONFIRM, 0);
            RedrawScreen(FALSE);
            return;
        }
    }
    if (!(m_bSimulationStart && g_RP.m_nActiveRoute != kNoRoute) && m_nGpsLevel > 4) {
        AskMsgBox(u"GPS 수신 중에만\n등록하실 수 있습니다.", MSGBOX_BTN_CONFIRM, 0);
        RedrawScreen(FALSE);
        return;
    }
    if (!m_bCarSync) {
        AskMsgBox(u"현위치 상태에서만\n입력이 가능합니다.", MSGBOX_BTN_CONFIRM, 0);
        RedrawScreen(FALSE);
        return;
    }
    g_MugStage.SetGroupVisible(kMapMenu, 25, TRUE);
    g_MugStage.SetGroupExclusive(kMapMenu, 25, TRUE);
    g_MugStage.SetObjectRangeSelect(kMapMenu, 25, 4, 16, FALSE);
    g_MugStage.SetObjectSelect(kMapMenu, 25, 3, TRUE);
    g_MugStage.SetObjectSelect(kMapMenu, 25, 16, TRUE);
    m_nUserCamKind = 0;
    m_nUserCamSpeed = 0;
    RedrawScreen(FALSE);
}

// The caption of a quick-place shortcut button: the shortcut bar's name of its command, broken over
// two lines for the four whose names are too wide for the button.
std::u16string CMainFrame::QuickPlaceCaption(int command)
{
    switch (command) {
    case 33: return u"PHOTO\nGO";
    case 35: return u"라디오\n주파수";
    case 36: return u"지하철\n노선도";
    case 294: return u"기타\n광역시";
    default: {
        char16_t name[32] = {};
        GetShortcutName(command, name);
        return name;
    }
    }
}

int CMainFrame::CountQuickPlacePoints(int place)
{
    static constexpr const char16_t* kPlaces[] = {u"우리집", u"회사", u"관심지"};
    ISearch* search = g_Modules.Search();
    if (place < 0 || place >= 3 || !search || !g_Modules.m_hUserData)
        return 0;
    search->UserPointOpenSpecial(g_Modules.m_hUserData, kPlaces[place], 1, 255);
    const int count = search->UserPointListCount(g_Modules.m_hUserData);
    search->UserPointListClose(g_Modules.m_hUserData);
    return count;
}

void CMainFrame::ShowQuickPlaces(int show)
{
    if (!show) {
        g_MugStage.SetGroupExclusive(kMapMenu, 20, FALSE);
        g_MugStage.SetGroupVisible(kMapMenu, 20, FALSE);
        return;
    }
    g_MugStage.SetGroupExclusive(kMapMenu, 20, TRUE);
    g_MugStage.SetGroupVisible(kMapMenu, 20, TRUE);
    for (int i = 0; i < 3; ++i)
        g_MugStage.SetObjectEnable(kMapMenu, 20, 1 + i, CountQuickPlacePoints(i) != 0 ? TRUE : FALSE);
    for (int n = 0; n < 3; ++n) {
        const std::int32_t word = g_Profile.GetI32(PS_MISC, 4 + 4 * n);
        if (word == -1) {
            g_MugStage.SetObjectEnable(kMapMenu, 20, 4 + n, FALSE);
            g_MugStage.SetObjectText(kMapMenu, 20, 4 + n, u"");
        } else {
            g_MugStage.SetObjectEnable(kMapMenu, 20, 4 + n, TRUE);
            const int command = m_pActiveMenu ? m_pActiveMenu->GetCommandAt(word) : -1;
            g_MugStage.SetObjectText(kMapMenu, 20, 4 + n, QuickPlaceCaption(command).c_str());
        }
    }
}

// ---- Nearby facilities and the car's place ----

int CMainFrame::FindNearestFacilities()
{
    delete[] m_pNearbyResults;
    m_pNearbyResults = new (std::nothrow) BYTE[6 * sizeof(PoiSearchRecord)];
    if (m_pNearbyResults) {
        std::memset(m_pNearbyResults, 0, 6 * sizeof(PoiSearchRecord));
        for (int i = 0; i < 6; ++i)
            m_pNearbyResults[i * sizeof(PoiSearchRecord) + 138] = 2;
    }
    // Rows a search before this one wrote would otherwise stay beside fewer places found now.
    g_MugStage.ClearObjectRangeText(kMapMenu, 28, 2, 7);
    LonLat at{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCursorPos(0, &at);
    static constexpr DWORD kCategories[3] = {60323, 70104, 60306};
    static constexpr DWORD kRadii[] = {1000, 2000, 3000, 5000, 10000, 20000};
    int last = 0;
    for (int c = 0; c < 3; ++c)
        for (DWORD radius : kRadii) {
            last = FillNearestFacilityRows(at.lon, at.lat, radius, kCategories[c], 2 * c);
            if (last != 0)
                break;
        }
    // A row is a key that guides to its place: a row without a place is not shown.
    for (int object = 2; object <= 7; ++object) {
        char16_t text[4] = {};
        g_MugStage.GetObjectText(kMapMenu, 28, object, text, 4);
        g_MugStage.SetObjectVisible(kMapMenu, 28, object, text[0] != 0);
    }
    return last;
}

void CMainFrame::ShowCarPlaceInfo()
{
    if (IsMsgBoxVisible() || IsWaitPopupVisible())
        return;
    g_Modules.OpenAroundSearchData();
    ClearSearchMarkers();
    g_MugStage.SetGroupVisible(kMapMenu, 18, FALSE);
    g_MugStage.SetObjectRangeVisible(kMapMenu, 18, 0, 46, FALSE);
    m_nSearchMode = 2;
    m_nSearchKind = 4;
    m_nCarPlaceId = 0;
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index >= 0 && index < kRGDataRing && g_Navi.RGData(index).CopyOut(block) == 1)
        m_nCarPlaceId = GetLE32(block + CRGData::RG_CAR_PLACE_ID);
    delete[] m_pSearchResults;
    m_pSearchResults = new (std::nothrow) PoiSearchRecord[1];
    if (!m_pSearchResults) {
        m_nSearchCount = 0;
        return;
    }
    std::memset(static_cast<void*>(m_pSearchResults), 0, sizeof(PoiSearchRecord));
    m_pSearchResults[0].byAddrKind = 2;
    m_nSearchCount = 1;
    m_nSearchMarkerSel = 0;
    LookupPlaceInfo(1);
    PoiSearchRecord& row = m_pSearchResults[0];
    u16ncpy(row.szName, 32, m_PlaceInfo.text0, 32);
    row.lon = static_cast<LONG>(m_PlaceInfo.field328);
    row.lat = static_cast<LONG>(m_PlaceInfo.field332);
    ZoomRectAnimation(RECT{-1, -1, 1, 1}, m_rcMarkerTarget[0], 30);
    g_MugStage.SetGroupVisible(kMapMenu, 18, TRUE);
    g_MugStage.SetObjectRangeVisible(kMapMenu, 18, 0, 7, TRUE);
    g_MugStage.SetObjectRangeEnable(kMapMenu, 18, 4, 7, TRUE);
    if (m_bSimulationStart) {
        g_MugStage.SetObjectEnable(kMapMenu, 18, 4, FALSE);
        g_MugStage.SetObjectRangeEnable(kMapMenu, 18, 6, 7, FALSE);
    }
    POINT pt{};
    const LonLat at{row.lon, row.lat};
    IMapDisplay* display = g_Modules.Display();
    g_MugStage.SetObjectVisible(kMapMenu, 0, 25, display && display->MapToScreen(0, &at, &pt) == 1 ? TRUE : FALSE);
    RedrawMap(0);
}

// ---- Selected point and favourite-category buttons ----

void CMainFrame::DrawSelectedPointMark()
{
    IMapDisplay* display = g_Modules.Display();
    IGraphics* g = g_Modules.Graphics();
    if (!display || !g || !m_pCurMenu || m_bMenuMapView || m_ptSelected.lon == 0 || m_ptSelected.lat == 0 ||
        m_bMapPress)
        return;
    if (m_bSimulationStart && m_nSearchMode == 2)
        return;
    if (std::llabs(std::int64_t{m_ptSelected.lon} - m_ptMapCursor.x) <= 2 && std::llabs(std::int64_t{m_ptSelected.lat} - m_ptMapCursor.y) <= 2)
        return;
    const LonLat at{m_ptSelected.lon, m_ptSelected.lat};
    POINT pt{};
    if (display->MapToScreen(0, &at, &pt) != 1)
        return;
    RECT r{};
    g_MugStage.GetObjectRect(kMapMenu, 0, 4, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    pt.y -= h / 2;
    if (pt.x < 1 || pt.x > 799 || pt.y < 1 || pt.y > 479)
        return;
    g_MugStage.SetObjectRect(kMapMenu, 0, 4, pt.x - w / 2, pt.y - h / 2, pt.x - w / 2 + w, pt.y - h / 2 + h);
    g_MugStage.SetObjectVisible(kMapMenu, 0, 4, TRUE);
    HDC hdc = g->GetDrawDC();
    HDC memdc = CreateCompatibleDC(hdc);
    g_MugStage.DrawObjectEx(hdc, memdc, kMapMenu, 0, 4, 0);
    DeleteDC(memdc);
    g_MugStage.SetObjectVisible(kMapMenu, 0, 4, FALSE);
    g_MugStage.StepObjectImageIndex(kMapMenu, 0, 4, 1);
}

BYTE CMainFrame::GetPoiCategoryButton(int code)
{
    static constexpr struct {
        int code;
        BYTE object;
    } kButtons[] = {{0, 2},      {1, 3},      {4, 18},     {10200, 15}, {10300, 17}, {10500, 16},
                    {20100, 10}, {20200, 11}, {20600, 12}, {20800, 13}, {50102, 7},  {50108, 19},
                    {50205, 6},  {50351, 4},  {50600, 5},  {60306, 14}, {60900, 9},  {70200, 8}};
    for (const auto& b : kButtons)
        if (b.code == code)
            return b.object;
    return 255;
}

// ---- External markers ----

void CMainFrame::DrawPoliceMarkers(HDC hdc)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || !hdc || m_nMenuImage != 3 || m_bPoliceUpdating || m_nScreenState == 1 ||
        display->GetLevel(0, nullptr) < kMarkerLevel || !m_pPoliceMarkers || m_nPoliceMarkers <= 0)
        return;
    RECT area{};
    display->GetMapArea(0, &area);
    g_MugStage.SetObjectRangeVisible(kMapMenu, 0, 37, 39, TRUE);
    // A marker over the car's mark is left out while the car passes it, as the incident icons are.
    RECT car{};
    const bool carShown = CarMarkOnScreen(&car);
    HDC memdc = CreateCompatibleDC(hdc);
    for (int i = 0; i < m_nPoliceMarkers; ++i) {
        const PoliceMarkerRecord& m = m_pPoliceMarkers[i];
        if (m.kind >= kPoliceKinds || !PtInRect(&area, POINT{m.lon, m.lat}))
            continue;
        const LonLat at{m.lon, m.lat};
        POINT pt{};
        if (display->MapToScreen(0, &at, &pt) != 1)
            continue;
        const int object = 37 + m.kind;
        if (m.kind == 0)
            SetCarIconStyle(static_cast<int>(m.icon), static_cast<BYTE>(m.image));
        RECT r{};
        g_MugStage.GetObjectRect(kMapMenu, 0, object, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int left = pt.x - w / 2, top = pt.y - h / 2 - kPoliceRaise;
        const RECT marker{left, top, left + w, top + h};
        RECT both{};
        if (carShown && IntersectRect(&both, &marker, &car))
            continue;
        g_MugStage.SetObjectRect(kMapMenu, 0, object, left, top, left + w, top + h);
        g_MugStage.DrawObjectEx(hdc, memdc, kMapMenu, 0, object, 0);
        // The label of 16 units is used as a text of at most 16 characters, always terminated. It
        // lies at an odd byte of the packed record, so its bytes are copied rather than read as
        // characters in place.
        char16_t label[17] = {};
        std::memcpy(label, reinterpret_cast<const BYTE*>(&m) + offsetof(PoliceMarkerRecord, label), 16 * sizeof(char16_t));
        DrawLabelBox(m.kind, pt.x, top, label);
    }
    DeleteDC(memdc);
    g_MugStage.SetObjectRangeVisible(kMapMenu, 0, 37, 39, FALSE);
}

int CMainFrame::OnPoliceMarkerTap(int x, int y)
{
    if (m_nSelPoliceMarker < 0 || !m_pPoliceMarkers || m_nSelPoliceMarker >= m_nPoliceMarkers ||
        m_pPoliceMarkers[m_nSelPoliceMarker].kind >= kPoliceKinds || !IsPoliceMarkerHit(x, y))
        return 0;
    PlaySoundCue(0);
    PostBroadcast(BM_NOTIFY_1055, static_cast<LPARAM>(m_pPoliceMarkers[m_nSelPoliceMarker].id));
    m_bMapPress = 0;
    m_nSelPoliceMarker = -1;
    return 1;
}
