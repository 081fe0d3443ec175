// The driving-information panel (MapMenu group 27): the trip's driven distance as odometer digits,
// maximum and average speed, the trip's start, the departure time, the elapsed and the driving
// time, the goal with its remaining distance and the waypoints. It opens from a tap on the car
// mark (mode 1) or at the arrival (mode 2, only while Function byte 17 allows it).
#include "app/CMainFrame.h"
#include "base/AdCheckFile.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/ISearch.h"
#include "modules/IVoiceGuide.h"
#include "modules/TextFit.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char16_t* kDriveInfoScene = u"MapMenu";
constexpr DWORD kFunctionArrivalPanel = 17;
constexpr int kPartnerShift = 127;
constexpr int kWaypointRowWidth = 492;
constexpr int kNameWidth = 220, kNameFontSize = 21;
constexpr int kAdCategory = 5;
constexpr DWORD kPartnerNear = 1000, kPartnerFar = 2500;
constexpr int kPartnerKind = 3;

// Rectangles of objects 3..21 relative to the frame's top-left: with a route, and without.
struct DriveInfoBox {
    int left, top, right, bottom;
};
constexpr DriveInfoBox kWithRoute[19] = {
    {20, 14, 380, 44},   {400, 14, 540, 40},  {400, 50, 540, 74},  {400, 80, 540, 104}, {20, 120, 270, 144},
    {290, 120, 540, 144}, {20, 152, 270, 176}, {290, 152, 540, 176}, {20, 190, 512, 214}, {20, 190, 512, 214},
    {20, 190, 512, 214}, {20, 190, 512, 214}, {20, 190, 512, 214}, {20, 218, 512, 242}, {20, 218, 512, 242},
    {20, 218, 512, 242}, {20, 218, 512, 242}, {20, 218, 512, 242}, {20, 48, 380, 76},
};
constexpr DriveInfoBox kWithoutRoute[19] = {
    {20, 14, 380, 44},   {400, 14, 540, 40},  {400, 50, 540, 74},  {400, 80, 540, 104}, {20, 120, 270, 144},
    {290, 120, 540, 144}, {20, 152, 270, 176}, {290, 152, 540, 176}, {0, 0, 0, 0},       {0, 0, 0, 0},
    {0, 0, 0, 0},         {0, 0, 0, 0},        {0, 0, 0, 0},        {0, 0, 0, 0},        {0, 0, 0, 0},
    {0, 0, 0, 0},         {0, 0, 0, 0},        {0, 0, 0, 0},        {20, 48, 380, 76},
};

RECT DriveInfoRect(int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kDriveInfoScene, 27, object, &r);
    return r;
}

void DriveInfoText(int object, const char16_t* text) { g_MugStage.SetObjectText(kDriveInfoScene, 27, object, text); }

void ShiftPanel(int dx)
{
    g_MugStage.MoveObjectPosEx2(kDriveInfoScene, 27, 0, 2, dx, 0);
    g_MugStage.MoveObjectPosEx2(kDriveInfoScene, 27, 22, 26, dx, 0);
}

// "%02luh %02lum" of minutes.
void HoursMinutes(char16_t* out, std::size_t cap, std::uint64_t minutes)
{
    u16snprintf(out, cap, u"%02luh %02lum", static_cast<unsigned long>(minutes / 60),
                static_cast<unsigned long>(minutes % 60));
}

void DateTime(char16_t* out, std::size_t cap, int y, int mo, int d, int h, int mi)
{
    u16snprintf(out, cap, u"%04d.%02d.%02d %02d:%02d", y, mo, d, h, mi);
}

// The partner area put away: hidden, the panel back in its place and the partner entry closed.
void ClearPartner(CMainFrame& f)
{
    g_MugStage.SetObjectRangeVisible(kDriveInfoScene, 27, 27, 34, FALSE);
    if (f.m_bDriveInfoAd) {
        ShiftPanel(kPartnerShift);
        f.m_bDriveInfoAd = 0;
    }
    f.CloseDriveInfoPartner();
}

// A partner place near the map position, drawn at random from the around database's partner
// places (1000 m, else 2500 m): its place information and picture in objects 27..34 with the panel
// shifted left, its partner entry opened from Korea.gpu and its notice played. Nothing found or no
// entry for the place clears the area.
void ShowPartner(CMainFrame& f)
{
    MugStage& s = g_MugStage;
    s.SetObjectRangeVisible(kDriveInfoScene, 27, 27, 34, FALSE);
    ISearch* search = g_Modules.Search();
    IMapDisplay* display = g_Modules.Display();
    if (!search || !display || g_Profile.Byte(PS_FUNCTION, kFunctionArrivalPanel) != 1) {
        ClearPartner(f);
        return;
    }
    LonLat at{};
    DWORD extra = 0;
    display->GetCursorPos(0, &at, &extra);
    const DWORD db = g_Modules.m_hAroundDb;
    int count = 0;
    for (DWORD radius : {kPartnerNear, kPartnerFar}) {
        search->AroundSearch(db, at.lon, at.lat, radius, 1, 1, kPartnerKind);
        count = search->AroundSetPageSize(db, kPartnerKind);
        if (count > 0)
            break;
    }
    if (count <= 0) {
        ClearPartner(f);
        return;
    }
    if (!f.m_pfnDriveInfoRand) {
        f.m_pfnDriveInfoRand = [] { return std::rand(); };
        if (!f.m_bDriveInfoRandSeeded) {
            std::srand(GetTickCount());
            f.m_bDriveInfoRandSeeded = 1;
        }
    }
    const int index = count > 1 ? f.m_pfnDriveInfoRand() % count : 0;
    search->AroundSeek(db, index, 0);
    // The place information of the picked row, as if its marker were selected.
    const int selected = f.m_nSearchMarkerSel;
    f.m_nSearchMarkerSel = index;
    f.LookupPlaceInfo(0);
    f.m_nSearchMarkerSel = selected;
    s.SetObjectRangeVisible(kDriveInfoScene, 27, 27, 34, TRUE);
    if (!f.m_bDriveInfoAd) {
        ShiftPanel(-kPartnerShift);
        f.m_bDriveInfoAd = 1;
    }
    PoiSearchRecord row{};
    search->AroundGetItem(db, index, &row);
    const std::u16string path = u16format(u"%s\\Korea.gpu", g_Profile.DataFolder());
    f.CloseDriveInfoPartner();
    PartnerEntryRecord entry{};
    if (!search->AroundFindCamera(db, &entry, path.c_str(), row.dwDetailIndex) || entry.hEntry == 0) {
        DebugLog(u"[driveinfo] no partner entry for place %u\n", row.dwDetailIndex);
        f.m_hDriveInfoAd = entry.hEntry;
        ClearPartner(f);
        return;
    }
    f.m_hDriveInfoAd = entry.hEntry;
    f.m_nDriveInfoAdId = entry.dwId;
    f.m_bDriveInfoAdCounted = 0;
    DebugLog(u"[driveinfo] partner %u at place %u\n", entry.dwId, row.dwDetailIndex);
    if (f.m_bSoundMuted != 1)
        if (IVoiceGuide* voice = g_Modules.Voice()) {
            entry.audio[sizeof entry.audio - 1] = 0;
            int length = 0;
            while (length + 1 < static_cast<int>(sizeof entry.audio) - 1 &&
                   (entry.audio[length] != 0 || entry.audio[length + 1] != 0))
                length += 2;
            if (length > 0)
                voice->PlayCameraWarning(entry.audio, length);
        }
}

} // namespace

// The partner place of the arrival panel: its statistics record is written once, its entry closed.
void CMainFrame::CloseDriveInfoPartner()
{
    if (m_nDriveInfoAdId != 0 && !m_bDriveInfoAdCounted) {
        BYTE record[6] = {};
        PutLE32(record, m_nDriveInfoAdId);
        g_AdCheck.AddRecord(kAdCategory, record);
    }
    ReleaseDriveInfoPartner();
}

// The partner place's entry goes back to the search engine, uncounted.
void CMainFrame::ReleaseDriveInfoPartner()
{
    m_nDriveInfoAdId = 0;
    m_bDriveInfoAdCounted = 0;
    if (m_hDriveInfoAd) {
        if (ISearch* search = g_Modules.Search())
            search->AroundCameraOp(g_Modules.m_hAroundDb, reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_hDriveInfoAd)));
        m_hDriveInfoAd = 0;
    }
}

void CMainFrame::UpdateDriveInfoPanel(int show, int mode, int refreshPartner)
{
    MugStage& s = g_MugStage;
    if (!show || (mode == 2 && g_Profile.Byte(PS_FUNCTION, kFunctionArrivalPanel) == 0)) {
        m_bDriveInfoPanel = 0;
        s.SetGroupVisible(kDriveInfoScene, 27, FALSE);
        m_nDriveInfoRoute = 0;
        CloseDriveInfoPartner();
        return;
    }
    m_bDriveInfoPanel = 1;
    s.SetGroupVisible(kDriveInfoScene, 27, TRUE);
    const int waypointCount = g_RP.m_nWaypointCount;
    const int routeCount = g_RP.m_nRouteCount;
    m_nDriveInfoRoute = waypointCount | routeCount << 16;
    // 1. The partner area: a new partner place on refresh, else hidden with the panel back in place.
    if (refreshPartner)
        ShowPartner(*this);
    else
        ClearPartner(*this);
    // 2. Layout: the frame with or without route, the fixed rectangles of objects 3..21.
    const bool withRoute = waypointCount != 0 || routeCount != 0;
    s.SetObjectVisible(kDriveInfoScene, 27, 0, withRoute);
    s.SetObjectVisible(kDriveInfoScene, 27, 2, !withRoute);
    s.SetObjectRangeVisible(kDriveInfoScene, 27, 3, 21, TRUE);
    s.SetObjectVisible(kDriveInfoScene, 27, 4, FALSE);
    if (!withRoute) {
        s.SetObjectRangeVisible(kDriveInfoScene, 27, 11, 20, FALSE);
        s.SetObjectVisible(kDriveInfoScene, 27, 1, FALSE);
    }
    const RECT frame = DriveInfoRect(withRoute ? 0 : 2);
    const DriveInfoBox* boxes = withRoute ? kWithRoute : kWithoutRoute;
    for (int i = 0; i < 19; ++i)
        s.SetObjectRect(kDriveInfoScene, 27, 3 + i, frame.left + boxes[i].left, frame.top + boxes[i].top,
                        frame.left + boxes[i].right, frame.top + boxes[i].bottom);
    const RECT four = DriveInfoRect(4);
    s.SetObjectRangeDragOrigin(kDriveInfoScene, 27, 22, 26, four.left, four.top);
    // 3. The trip's figures.
    TripStatsRecord stats{};
    BYTE average = 0, maximum = 0;
    DWORD metres = 0;
    if (IRouteGuide* guide = g_Modules.RouteGuide())
        guide->GetTripStats(&stats, &average, &maximum, &metres, 0);
    char16_t text[64];
    // 4. Waypoint columns.
    if (withRoute && stats.dwPointCount >= 1) {
        const int count = static_cast<int>(stats.dwPointCount);
        const int width = count >= 2 && count <= 5 ? kWaypointRowWidth / count : 0;
        const RECT names = DriveInfoRect(11), values = DriveInfoRect(16);
        for (int n = 0; n < 5; ++n) {
            s.SetObjectRect(kDriveInfoScene, 27, 11 + n, names.left + n * width, names.top, names.left + (n + 1) * width,
                            names.bottom);
            s.SetObjectRect(kDriveInfoScene, 27, 16 + n, values.left + n * width, values.top, values.left + (n + 1) * width,
                            values.bottom);
        }
        s.SetObjectImageIndex(kDriveInfoScene, 27, 1, static_cast<BYTE>(count - 1));
        s.SetObjectVisible(kDriveInfoScene, 27, 1, TRUE);
        IGraphics* g = g_Modules.Graphics();
        for (int n = 0; n < 5; ++n) {
            const RoutePoint* w = g_RP.GetWaypoint(n);
            if (!w || !w->byValid) {
                DriveInfoText(11 + n, u"");
                DriveInfoText(16 + n, u"");
                s.SetObjectVisible(kDriveInfoScene, 27, 16 + n, FALSE);
                continue;
            }
            const char16_t* name = w->szName[0] ? w->szName : w->szAddr;
            char16_t fitted[kFitUnits];
            if (g && EllipsizeText(g, kNameFontSize, 0, kNameWidth, fitted, kFitUnits, name, 1) == 1)
                name = fitted;
            DriveInfoText(11 + n, name);
            const DWORD d = stats.dwWaypointMetres[n];
            if (mode == 1 && d < 1000000 && d != 0xFFFFFFFFu) {
                u16snprintf(text, 64, u"%0.1f", d / 1000.0);
                DriveInfoText(16 + n, text);
            } else {
                DriveInfoText(16 + n, u"");
                s.SetObjectVisible(kDriveInfoScene, 27, 16 + n, FALSE);
            }
        }
    }
    // 5. The goal and what remains to it.
    const RoutePoint* goal = g_RP.GetGoal();
    const bool hasGoal = withRoute && goal && goal->byValid;
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    const bool snapshot = index >= 0 && index < kRGDataRing && g_Navi.RGData(index).CopyOut(block) == 1;
    if (!hasGoal) {
        DriveInfoText(3, u"");
        DriveInfoText(21, u"");
    } else {
        DriveInfoText(3, goal->szName[0] ? goal->szName : goal->szAddr);
        const DWORD remain = snapshot ? GetLE32(block + CRGData::RG_REMAIN_DISTANCE) : 0;
        if (remain >= 1000)
            u16snprintf(text, 64, u"%0.1f km", remain / 1000.0);
        else
            u16snprintf(text, 64, u"%d m", static_cast<int>(remain));
        DriveInfoText(21, text);
    }
    // 6. The odometer.
    if (metres >= 1000) {
        u16snprintf(text, 64, u"%0.2f km", metres / 1000.0);
        s.SetObjectImageIndex(kDriveInfoScene, 27, 22, static_cast<BYTE>(metres / 100000 % 10));
        s.SetObjectImageIndex(kDriveInfoScene, 27, 23, static_cast<BYTE>(metres % 100000 / 10000));
        s.SetObjectImageIndex(kDriveInfoScene, 27, 24, static_cast<BYTE>(metres % 10000 / 1000));
        s.SetObjectImageIndex(kDriveInfoScene, 27, 25, static_cast<BYTE>(metres % 1000 / 100));
    } else {
        u16snprintf(text, 64, u"%d m", static_cast<int>(metres));
        for (int o = 22; o <= 24; ++o)
            s.SetObjectImageIndex(kDriveInfoScene, 27, o, 0);
        s.SetObjectImageIndex(kDriveInfoScene, 27, 25, static_cast<BYTE>(metres / 100));
    }
    DriveInfoText(4, text);
    // 7. Speeds.
    u16snprintf(text, 64, u"%d km/h", maximum);
    DriveInfoText(5, text);
    u16snprintf(text, 64, u"%d km/h", average);
    DriveInfoText(6, text);
    // 8. The trip's start.
    DateTime(text, 64, m_stTripStart.wYear, m_stTripStart.wMonth, m_stTripStart.wDay, m_stTripStart.wHour,
             m_stTripStart.wMinute);
    DriveInfoText(7, text);
    // 9..11. Departure, elapsed and driving time from the GPS clock.
    SYSTEMTIME gps{};
    g_Gps.GetLocalTime(&gps);
    const std::int64_t now = gps.wYear ? SystemTimeToSeconds(gps) : 0;
    if (hasGoal && now > 0) {
        KstTm tm{};
        SecondsToKstTm(&tm, static_cast<std::uint32_t>(now - static_cast<std::int64_t>(stats.dwMinutes) * 60));
        DateTime(text, 64, tm.year, tm.month, tm.day, tm.hour, tm.minute);
        DriveInfoText(8, text);
    } else {
        DriveInfoText(8, u"");
    }
    const std::int64_t start = m_stTripStart.wYear ? SystemTimeToSeconds(m_stTripStart) : 0;
    if (now > 0 && start > 0 && now >= start) {
        HoursMinutes(text, 64, static_cast<std::uint64_t>(now - start) / 60);
        DriveInfoText(9, text);
    } else {
        DriveInfoText(9, u"");
    }
    if (hasGoal) {
        HoursMinutes(text, 64, stats.dwMinutes);
        DriveInfoText(10, text);
    } else {
        DriveInfoText(10, u"");
    }
}
