// Copy-data queries and their replies, the receiver registrations and the police-marker list.
// A posted reply goes to the sender's window (none without one); a copy-data reply is sent to it
// with the main window as wParam and waits a bounded time for a peer that does not answer.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/CopyDataTable.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/SearchRows.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "platform/Registry.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <new>

namespace {

constexpr DWORD kScreenGuideLayout = 53; // Screen: "안내화면배치" (file byte 89)
// The trip distance (metres) a guidance snapshot carries with the distance to the next point.
constexpr std::size_t kSnapshotTripDistance = 24;

LonLat PositionOf(const BYTE* data)
{
    return LonLat{static_cast<std::int32_t>(GetLE32(data)), static_cast<std::int32_t>(GetLE32(data + 4))};
}

// The district name of a position into a 100-byte text; false when the position has none.
bool AdminName(const LonLat& position, char16_t (&name)[kNameReplySize / 2])
{
    IMapData* map = g_Modules.MapData();
    if (!map)
        return false;
    const DWORD code = g_Modules.GetAdminCode(position);
    if (code == 0)
        return false;
    char16_t text[kAdminNameUnits] = {};
    if (map->GetAdminName(code, text) <= 0)
        return false;
    std::memcpy(name, text, sizeof name - sizeof(char16_t));
    name[kNameReplySize / 2 - 1] = 0;
    return true;
}

} // namespace

LRESULT CMainFrame::OnCdGetSpeed(const CopyDataRequest&)
{
    if (m_nFirstFixCountdown > 0)
        return 0;
    Broadcast(BM_NOTIFY_SPEED, static_cast<int>(m_nCarSpeed));
    return 1;
}

LRESULT CMainFrame::OnCdGetTotalDistance(const CopyDataRequest& request)
{
    DWORD km = g_Profile.OdometerBase();
    BYTE snapshot[CRGData::kBlockSize];
    const int current = g_Navi.CurRGIndex();
    if (current >= 0 && current < kRGDataRing && g_Navi.RGData(current).CopyOut(snapshot))
        km += GetLE32(snapshot + kSnapshotTripDistance) / 1000;
    else if (m_nFirstFixCountdown <= 0)
        return 0; // after the first fix a total needs a snapshot
    DebugLog(u"WM_USER_GET_TOTDIST => 회신, 누적거리(Km):%d\n", static_cast<int>(km));
    CopyDataPost(request.sender, WM_USER_TOTDIST_REPLY, km, 0);
    return 1;
}

LRESULT CMainFrame::OnCdGetMapPos(const CopyDataRequest& request)
{
    LonLat position{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCursorPos(0, &position);
    CopyDataPost(request.sender, WM_USER_MAP_POS_REPLY, static_cast<WPARAM>(static_cast<DWORD>(position.lon)),
                 position.lat);
    return 1;
}

LRESULT CMainFrame::OnCdGetGuideLayout(const CopyDataRequest& request)
{
    CopyDataPost(request.sender, WM_USER_GUIDE_LAYOUT_REPLY, g_Profile.Byte(PS_SCREEN, kScreenGuideLayout), 0);
    return 1;
}

LRESULT CMainFrame::OnCdGetScreenState(const CopyDataRequest& request)
{
    CopyDataPost(request.sender, WM_USER_SCREEN_STATE_REPLY, m_nScreenState, 0);
    return 1;
}

LRESULT CMainFrame::OnCdGetRoutePointName(const CopyDataRequest& request)
{
    const bool start = request.code == WM_USER_GET_START_NAME;
    char16_t text[kNameReplySize / 2] = {};
    GetRoutePointText(start ? 0 : 1, text);
    text[kNameReplySize / 2 - 1] = 0;
    CopyDataSend(request.sender, start ? WM_USER_START_NAME_REPLY : WM_USER_GOAL_NAME_REPLY, text, kNameReplySize,
                 m_hWnd);
    return 1;
}

LRESULT CMainFrame::OnCdGetCarAngle(const CopyDataRequest& request)
{
    const int heading = g_Navi.GetCurrentPosition().heading / 10; // the navigation thread writes m_CurPos
    DebugLog(u"WM_EXTERNAL_CAR_ANGEL(차량각도):%d\n", heading);
    CopyDataPost(request.sender, WM_USER_CAR_ANGLE_REPLY, static_cast<WPARAM>(heading), 0);
    return 1;
}

LRESULT CMainFrame::OnCdGetAddress(const CopyDataRequest& request)
{
    const LonLat position = PositionOf(request.data);
    char16_t name[kNameReplySize / 2] = {};
    PoiSearchRecord row{};
    if (m_pCurMenu)
        PostCommand(CMD_MENU_EXIT, 0);
    int found = 0;
    ISearch* search = g_Modules.Search();
    const DWORD db = g_Modules.m_hPoiDb;
    if (search && db) {
        search->PoiClearCategories(db);
        search->PoiAddCategory(db, 0);
        found = search->PoiSearchAround(db, position.lon, position.lat, 100, 1, 1);
        if (found > 0 && !search->PoiGetItem(db, 0, &row))
            found = 0;
        search->PoiClearCategories(db);
    }
    if (found > 0) {
        static_assert(sizeof row.szName == kAddressPoiReplySize);
        CopyDataSend(request.sender, WM_USER_ADDRESS_REPLY, &row, kAddressPoiReplySize, m_hWnd);
    } else {
        // The district without its province, or "행정계" outside every district.
        g_Modules.GetAdminName(position, name, std::size(name));
        CopyDataSend(request.sender, WM_USER_ADDRESS_REPLY, name, kNameReplySize, m_hWnd);
    }
    RedrawMap(0);
    return 1;
}

LRESULT CMainFrame::OnCdGetCursorPos(const CopyDataRequest& request)
{
    // While a menu shows its preview map, the cursor the driver sees is that map's.
    const POINT& cursor = m_pCurMenu && m_bMenuMapView ? m_ptMenuMapCursor : m_ptMapCursor;
    CopyDataPost(request.sender, WM_USER_CURSOR_POS_REPLY, static_cast<WPARAM>(static_cast<DWORD>(cursor.x)),
                 cursor.y);
    return 1;
}

LRESULT CMainFrame::OnCdGetDeviceId(const CopyDataRequest& request)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\DIZERE\\PRODUCT", 0, 0, &key) != ERROR_SUCCESS) {
        DebugLog(u"{Container}Open key failed\n");
        return 0;
    }
    BYTE id[kDeviceIdReplySize] = {};
    DWORD type = 0;
    DWORD size = sizeof id - sizeof(char16_t); // the text stays terminated
    const LONG result = RegQueryValueEx(key, u"DEVICEID", nullptr, &type, id, &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) {
        DebugLog(u"{Container}Query value failed\n");
        return 0;
    }
    std::memset(id + size, 0, sizeof id - size);
    CopyDataSend(request.sender, WM_USER_DEVICE_ID_REPLY, id, kDeviceIdReplySize, m_hWnd);
    return 1;
}

LRESULT CMainFrame::OnCdGetRouteState(const CopyDataRequest& request)
{
    CopyDataPost(request.sender, WM_USER_ROUTE_STATE_REPLY, static_cast<WPARAM>(GetRouteCount()), 0);
    return 1;
}

LRESULT CMainFrame::OnCdGetRouteDistTime(const CopyDataRequest& request)
{
    DWORD metres = 0, time = 0;
    if (!request.sender || !HasRouteType() || !GetRouteDistTime(&metres, &time))
        return 0;
    BYTE reply[kDistTimeReplySize];
    PutLE32(reply, metres);
    PutLE32(reply + 4, time);
    CopyDataSend(request.sender, WM_USER_ROUTE_DISTTIME_REPLY, reply, sizeof reply, m_hWnd);
    return 1;
}

LRESULT CMainFrame::OnCdGetGuideVoice(const CopyDataRequest&)
{
    Broadcast(BM_NOTIFY_GUIDE_VOICE, GuideVoiceByte() != 0 ? 1 : 0);
    return 1;
}

LRESULT CMainFrame::OnCdGetAdminName(const CopyDataRequest& request)
{
    char16_t name[kNameReplySize / 2] = {};
    if (!AdminName(PositionOf(request.data), name))
        std::memcpy(name, u"행정계", sizeof u"행정계");
    // This reply names no sender window.
    CopyDataSend(request.sender, WM_USER_ADMIN_NAME_REPLY, name, kNameReplySize, nullptr);
    return 1;
}

LRESULT CMainFrame::OnCdGetDayNight(const CopyDataRequest& request)
{
    CopyDataPost(request.sender, WM_USER_DAYNIGHT_REPLY, m_bDisplayNight ? 1 : 0, 0);
    return 1;
}

void CMainFrame::SetReceiver(std::atomic<HWND>& slot, HWND to)
{
    if (to)
        HoldSenderWindow(to, TRUE);
    if (HWND old = slot.exchange(to))
        HoldSenderWindow(old, FALSE);
}

HWND CMainFrame::LiveReceiver(std::atomic<HWND>& slot, const char16_t* what)
{
    HWND to = slot.load();
    if (!to || IsWindow(to))
        return to;
    if (slot.compare_exchange_strong(to, nullptr))
        DebugLog(u"[OnCopyData] the %s receiver's window is gone: dropped\n", what);
    return nullptr;
}

LRESULT CMainFrame::OnCdRegisterReceiver(const CopyDataRequest& request)
{
    switch (request.code) {
    case WM_USER_REGISTER_LISTENER:
        SetReceiver(m_hGpsTextReceiver, request.sender);
        break;
    case WM_USER_UNREGISTER_LISTENER:
        SetReceiver(m_hGpsTextReceiver, nullptr);
        break;
    case WM_USER_REGISTER_POS_RECEIVER:
        if (request.sender)
            SetReceiver(m_hPosReceiver, request.sender);
        break;
    case WM_USER_RG_INFO:
        SetReceiver(m_hRgInfoReceiver, request.sender);
        break;
    case WM_USER_NAVI_INFO:
        SetReceiver(m_hNaviInfoReceiver, request.sender);
        break;
    case WM_USER_GET_MYPOINT_NAMES:
        SetReceiver(m_hTextTableWnd, request.sender);
        if (request.sender)
            SendMyPointNames(request.sender);
        break;
    default:
        return 0;
    }
    return 1;
}

LRESULT CMainFrame::OnCdPoliceCommand(const CopyDataRequest& request)
{
    if (!request.data)
        return 0;
    m_bPoliceUpdating = 1;
    delete[] m_pPoliceMarkers;
    m_pPoliceMarkers = nullptr;
    m_nPoliceMarkers = 0;
    m_nSelPoliceMarker = -1;
    if (request.size < kPoliceHeadSize) {
        DebugLog(u"WM_USER_POLICE_COMMAND Short(%d)\n", static_cast<int>(request.size));
        return 0;
    }
    const int count = GetLE16(request.data);
    if (count > kPoliceMaxMarkers) {
        DebugLog(u"WM_USER_POLICE_COMMAND Over Count(%d)\n", count);
        return 0;
    }
    // The list must hold every record its count announces.
    if (kPoliceHeadSize + static_cast<DWORD>(count) * sizeof(PoliceMarkerRecord) > request.size) {
        DebugLog(u"WM_USER_POLICE_COMMAND Short(%d) for Count(%d)\n", static_cast<int>(request.size), count);
        return 0;
    }
    auto* markers = new (std::nothrow) PoliceMarkerRecord[count > 0 ? count : 1];
    if (!markers)
        return 0;
    std::memcpy(static_cast<void*>(markers), request.data + kPoliceHeadSize, count * sizeof(PoliceMarkerRecord));
    m_pPoliceMarkers = markers;
    m_nPoliceMarkers = count;
    m_bPoliceUpdating = 0;
    return 1;
}

LRESULT CMainFrame::SendTextTable(DWORD code, DWORD columns, DWORD rows, const char16_t* cells)
{
    const HWND to = LiveReceiver(m_hTextTableWnd, u"text table");
    if (!to)
        return 0;
    const std::size_t units = static_cast<std::size_t>(rows) * columns;
    const std::size_t size = (units + 4) * 2;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]());
    if (!buffer)
        return 0;
    PutLE32(buffer.get(), columns);
    PutLE32(buffer.get() + 4, rows);
    if (cells)
        std::memcpy(buffer.get() + 8, cells, units * 2);
    return CopyDataSend(to, code, buffer.get(), static_cast<DWORD>(size), m_hWnd);
}
