// The route-progress strip of the map screen (MapMenu group 9): where the car is, and how far and
// how long it still has to go. Every four seconds (m_nAnimPhase 0-3, then 4-7) the strip turns
// from the goal's figures and the district to the next waypoint's figures and the road name,
// where those exist. The figures come from one copy of the current guidance snapshot per draw.
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/OwnerDrawTable.h"
#include "modules/CModules.h"
#include "modules/TextFit.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "platform/Text.h"

#include <cstring>
#include <iterator>

namespace {

constexpr const char16_t* kRouteProgressScene = u"MapMenu";
constexpr int kStripGroup = 9;
constexpr BYTE kNoGuidedRoute = 255;
constexpr BYTE kStateNoTime = 11;            // guidance state without a time
constexpr DWORD kScreenArrivalTime = 60;     // Screen byte: 1 the arrival time instead of the time left
constexpr DWORD kVoiceSpeakRemaining = 76;   // voice block byte: the time left is spoken
constexpr int kSpeakStep = 15;               // minutes
constexpr int kSpokenGoal = 3, kSpokenWaypoint = 4;
constexpr std::size_t kRoadNameUnits = 48;   // the snapshot's road name: 96 bytes

bool WaypointPhase(BYTE phase) { return phase >= 4 && phase <= 7; }

void Append(char16_t* text, std::size_t units, const char16_t* more)
{
    const std::size_t have = u16len(text);
    if (have + 1 < units)
        CMainFrame::CopyBounded(text + have, units - have, more);
}

bool ArrivalTimeShown() { return g_Profile.Byte(PS_SCREEN, kScreenArrivalTime) != 0; }

} // namespace

void CMainFrame::FormatProgressDistance(DWORD metres, char16_t* text, std::size_t units)
{
    if (metres < 1000) {
        u16snprintf(text, units, u"%dm", static_cast<int>(metres));
        return;
    }
    const float k = static_cast<float>(metres) * 0.001f;
    if (k < 1000.0f)
        u16snprintf(text, units, u"%0.1fkm", static_cast<double>(k));
    else
        u16snprintf(text, units, u"%dkm", static_cast<int>(metres / 1000));
}

int CMainFrame::GetRemainDistanceTexts(const BYTE* snapshot, char16_t* both, char16_t* remainSlash, char16_t* remain,
                                       char16_t* total, int* waypoint)
{
    const FrameRouteView route = RouteView();
    if (route.selectedRoute == kNoGuidedRoute)
        return 0;
    DWORD T = route.firstRouteLength;
    int w = -1;
    if (WaypointPhase(m_nAnimPhase) && !route.noWaypointFigures) {
        w = g_Navi.m_nNextWaypoint;
        if (waypoint)
            *waypoint = w;
        if (w != -1)
            T = w >= 0 && w < static_cast<int>(std::size(route.waypointDistance)) ? route.waypointDistance[w] : 0;
    }
    if (T == 0)
        return 0;
    DWORD R = T;
    if (snapshot) {
        if (m_bSimulationStart && m_nSimulationType == 1) {
            // Fast simulated driving may run past the route's length: nothing is left then.
            const DWORD driven = g_Navi.DrivenDistance() / 1000;
            R = driven < T ? T - driven : 0;
        } else if (w != -1) {
            NextTurnRecord next{};
            if (IRouteGuide* guide = g_Modules.RouteGuide())
                guide->GetNextTurn(&next);
            R = next.dwWord[0];
        } else {
            std::memcpy(&R, snapshot + CRGData::RG_REMAIN_DISTANCE, sizeof R);
        }
        if (R == 0)
            R = T;
    }
    char16_t r[kProgressTextUnits], t[kProgressTextUnits];
    FormatProgressDistance(R, r, std::size(r));
    FormatProgressDistance(T, t, std::size(t));
    if (both)
        u16snprintf(both, kProgressNameUnits, u"%s/%s", r, t);
    if (remainSlash)
        u16snprintf(remainSlash, kProgressTextUnits, u"%s/", r);
    if (remain)
        CopyBounded(remain, kProgressTextUnits, r);
    if (total)
        CopyBounded(total, kProgressTextUnits, t);
    return 1;
}

int CMainFrame::GetRemainTimeText(const BYTE* snapshot, char16_t* text, int waypoint)
{
    if (RouteView().selectedRoute == kNoGuidedRoute || !snapshot || snapshot[CRGData::RG_EVENT_KIND] == kStateNoTime)
        return 0;
    int m = 0;
    if (waypoint == -1) {
        WORD minutes = 0;
        std::memcpy(&minutes, snapshot + CRGData::RG_REMAIN_MINUTES, sizeof minutes);
        m = minutes;
    } else {
        RemainingRecord remaining{};
        if (IRouteGuide* guide = g_Modules.RouteGuide())
            guide->GetRemaining(&remaining);
        m = static_cast<int>(remaining.dwMinutes);
    }
    // Each quarter hour of the time left is spoken once per target.
    const int mode = static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE));
    if (g_Profile.VoiceBlock(mode)[kVoiceSpeakRemaining] && m % kSpeakStep == 0) {
        IVoiceGuide* voice = g_Modules.Voice();
        int& last = waypoint == -1 ? m_nLastSpokenGoalMinutes : m_nLastSpokenWaypointMinutes;
        if (voice && voice->CanPlay() && m != last) {
            voice->PlayRemaining(0, m, waypoint == -1 ? kSpokenGoal : kSpokenWaypoint);
            last = m;
        }
    }
    if (!ArrivalTimeShown()) {
        u16snprintf(text, kProgressTextUnits, u"%2d시간%02d분", m / 60, m % 60);
        return 1;
    }
    SYSTEMTIME now{};
    g_Gps.GetLocalTime(&now);
    // No arrival clock from a time the receiver never gave: dashes, and no AM/PM mark.
    const bool known = IsGpsClockKnown(now);
    g_MugStage.SetObjectVisible(kRouteProgressScene, kStripGroup, 13, known ? TRUE : FALSE);
    if (!known) {
        u16snprintf(text, kProgressTextUnits, u"--:--");
        return 1;
    }
    const ArrivalClock arrival = ArrivalAt(now.wHour, now.wMinute, m);
    g_MugStage.SetObjectImageIndex(kRouteProgressScene, kStripGroup, 13, arrival.pm ? 1 : 0);
    u16snprintf(text, kProgressTextUnits, u"%02d:%02d", arrival.hour, arrival.minute);
    return 1;
}

// The clock m minutes after hour:minute, on a twelve-hour face (12 stays 12, 13 shows 1).
CMainFrame::ArrivalClock CMainFrame::ArrivalAt(int hour, int minute, int m)
{
    const int s = minute + m % 60;
    const int h = (hour + m / 60 + s / 60) % 24;
    return ArrivalClock{h >= 13 ? h - 12 : h, s % 60, h >= 12};
}

int CMainFrame::GetCurrentRoadName(const BYTE* snapshot, char16_t* text)
{
    if (!WaypointPhase(m_nAnimPhase) || !snapshot)
        return 0;
    char16_t name[kRoadNameUnits + 1] = {};
    std::memcpy(name, snapshot + CRGData::RG_ROAD_NAME, kRoadNameUnits * sizeof(char16_t));
    if (!name[0])
        return 0;
    Append(text, kProgressNameUnits, name);
    return 1;
}

int CMainFrame::AppendAdminName(char16_t* text)
{
    char16_t name[kProgressNameUnits] = {};
    if (!g_Modules.GetAdminName(LonLat{m_ptMapCursor.x, m_ptMapCursor.y}, name, std::size(name)) || !name[0])
        return 0;
    Append(text, kProgressNameUnits, name);
    return 1;
}

void CMainFrame::DrawRouteProgressItem(const OwnerDrawItem& item)
{
    const RECT& rc = item.rc;
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    const BYTE* snapshot = index >= 0 && index < static_cast<int>(std::size(g_Navi.m_RGData)) &&
                                   g_Navi.RGData(index).CopyOut(block) == 1
                               ? block
                               : nullptr;
    switch (item.object) {
    case 5: {
        char16_t name[kProgressNameUnits] = {};
        if (GetCurrentRoadName(snapshot, name)) {
            g_MugStage.SetObjectImageIndex(kRouteProgressScene, kStripGroup, 10, 1);
        } else {
            AppendAdminName(name);
            g_MugStage.SetObjectImageIndex(kRouteProgressScene, kStripGroup, 10, 0);
        }
        g_MugStage.SetObjectVisible(kRouteProgressScene, kStripGroup, 10, TRUE);
        char16_t shortened[kFitUnits] = {};
        const int r = FitTextInRange(g_Modules.Graphics(), 18, 0, rc.left, rc.right, shortened, std::size(shortened),
                                     name, 1);
        DrawTextBox(r == 0 ? name : shortened, rc.left, rc.top, rc.right, rc.bottom, 0xFFFFFF, 0xFFFFFF, 18, 0, 0x10,
                    1);
        return;
    }
    case 6: {
        char16_t both[kProgressNameUnits] = {}, slash[kProgressTextUnits] = {}, remain[kProgressTextUnits] = {},
                 total[kProgressTextUnits] = {};
        int waypoint = -1;
        if (!GetRemainDistanceTexts(snapshot, both, slash, remain, total, &waypoint))
            return;
        // The flag or goal mark (object 11) is drawn after this object in the group's order.
        g_MugStage.SetObjectImageIndex(kRouteProgressScene, kStripGroup, 11, waypoint != -1 ? 1 : 0);
        char16_t time[kProgressTextUnits] = {};
        const bool arrival = ArrivalTimeShown();
        const int produced = GetRemainTimeText(snapshot, time, waypoint);
        g_MugStage.SetObjectText(kRouteProgressScene, kStripGroup, arrival ? 8 : 9, produced ? time : u"");
        // The AM/PM mark goes with an arrival clock: the time's text shows or hides it (not before
        // the receiver gave the time); without a text it goes too.
        if (waypoint == -1 && arrival && !produced)
            g_MugStage.SetObjectVisible(kRouteProgressScene, kStripGroup, 13, FALSE);
        DrawTextBox(both, rc.left, rc.top, rc.right, rc.bottom, 0xFFFFFF, 0xFFFFFF, 21, 0, 0x10, 1);
        return;
    }
    case 8:
        DrawTextBox(item.text, rc.left, rc.top, rc.right, rc.bottom, 0xFFFFFF, 0xFFFFFF, 22, 0, 0x11, 1);
        return;
    case 9: {
        if (RouteView().routeCount > 0) {
            DrawTextBox(item.text, rc.left, rc.top, rc.right, rc.bottom, 0xFFFFFF, 0, 17, 0, 0x11, 1);
            return;
        }
        // Without a route: the driving time since the first fix, whole hours without a wrap.
        SYSTEMTIME gps{};
        g_Gps.GetLocalTime(&gps);
        char16_t text[kProgressTextUnits] = u"00시간00분";
        const std::int64_t now = SystemTimeToSeconds(gps);
        const std::int64_t start = SystemTimeToSeconds(m_stTripStart);
        if (gps.wYear != 0 && now >= start) {
            const auto minutes = static_cast<std::uint32_t>((now - start) / 60);
            u16snprintf(text, std::size(text), u"%02lu시간%02lu분", minutes / 60, minutes % 60);
        }
        DrawTextBox(text, rc.left, rc.top, rc.right, rc.bottom, 0xFFFFFF, 0, 17, 0, 0x10, 1);
        return;
    }
    default:
        return;
    }
}
