// The route choice: the titles and summary texts of each alternative (MapMenu group 7, group 8
// its compact form), the comparison table (m_RouteAltInfo, which the comparison panel draws) that
// flags the shortest, fastest and cheapest alternatives, and the route-option check boxes of group 6 (at most three ticked; option 6 only
// together with option 1).
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "mapscreen/LivingMapConst.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSummaryUnits = 64;

// Detour labels by the detour range code of the route record: 1, 3, 5.
const char16_t* DetourLabel(DWORD code, bool fullWidth)
{
    switch (code) {
    case 1: return fullWidth ? u"우회１" : u"우회1";
    case 3: return fullWidth ? u"우회２" : u"우회2";
    case 5: return fullWidth ? u"우회３" : u"우회3";
    default: return nullptr;
    }
}

DWORD ActiveDetourCode()
{
    // The choice and its slot under one hold of the points' lock.
    CRouteSearch::PointGuard guard(g_RP);
    const BYTE chosen = g_RP.m_nActiveRoute;
    const BYTE active = chosen < 3 ? chosen : 0;
    return g_RP.GetRouteFigures(active).option.DetourKind();
}

void TypeName(int alternative, char16_t* name)
{
    name[0] = 0;
    CRouteSearch::GetRouteTypeName(g_RP.RouteGetType(static_cast<DWORD>(alternative)), name);
}

} // namespace

// A detour taken from the route choice moves to slot 0 with the type of the route it replaced and
// its own detour kind; the selection's low half (8) tells it from that route, whose record may carry
// the kind the detour request gave it. A re-route keeps the detour's options and its avoided roads.
const char16_t* CMainFrame::GuidedDetourLabel(bool fullWidth) const
{
    // The route counts and slot 0 under one hold of the points' lock.
    CRouteSearch::PointGuard guard(g_RP);
    if ((m_nRouteSetFlags & 0xFFFF) != ROUTE_TYPE_DETOUR || g_RP.m_nRouteCount != 1 || g_RP.m_nPrevRoute != 0)
        return nullptr;
    return DetourLabel(g_RP.GetRouteFigures(0).option.DetourKind(), fullWidth);
}

void CMainFrame::FillRouteChoiceTexts()
{
    SetRouteInfoTitle(0);
    // While the alternatives are compared side by side, the first keeps its own type name.
    const bool comparing = g_MugStage.IsGroupVisible(kMapMenu, 8);
    static constexpr int kRowFirst[3] = {8, 13, 18};
    for (int i = 0; i < 3; ++i) {
        if (g_RP.RouteGetType(static_cast<DWORD>(i)) == 0)
            continue;
        char16_t title[16] = {};
        TypeName(i, title);
        if (i == 0 && GuidedDetourLabel(true)) {
            u16cpy(title, std::size(title), GuidedDetourLabel(true));
        } else if (i == 0 && !m_bOverViewAlt && m_nRouteRequest == ROUTE_REQ_AVOID_SECTIONS && !comparing) {
            u16cpy(title, std::size(title), u"현재");
        } else if (i == 1 && m_bOverViewAlt) {
            if (const char16_t* label = DetourLabel(ActiveDetourCode(), true))
                u16cpy(title, std::size(title), label);
        } else if (i == 1 && m_nRouteRequest == ROUTE_REQ_AVOID_SECTIONS) {
            u16cpy(title, std::size(title), u"회피");
        }
        char16_t length[kSummaryUnits] = {}, length2[kSummaryUnits] = {}, time[kSummaryUnits] = {},
                 s1[kSummaryUnits] = {}, s2[kSummaryUnits] = {}, toll[kSummaryUnits] = {},
                 entry[kSummaryUnits] = {}, exit[kSummaryUnits] = {};
        g_RP.GetRouteSummary(i, length, length2, time, s1, s2, toll, entry, exit);
        const int o = kRowFirst[i];
        g_MugStage.SetObjectText(kMapMenu, 7, o, title);
        g_MugStage.SetObjectText(kMapMenu, 7, o + 1, length);
        g_MugStage.SetObjectText(kMapMenu, 7, o + 2, time);
        g_MugStage.SetObjectText(kMapMenu, 7, o + 3, toll);
    }
}

void CMainFrame::ShowRouteChoiceLabel(int alternative, int full)
{
    const int group = full == 0 && g_MugStage.IsGroupVisible(kMapMenu, 8) ? 8 : 7;
    char16_t text[16] = {};
    if (m_bOverViewAlt && alternative != 0) {
        const DWORD code = alternative >= 0 && alternative < 3
                               ? g_RP.m_RouteRecord[alternative].option.DetourKind()
                               : 0;
        const char16_t* label = DetourLabel(code, false);
        if (!label)
            return;
        u16cpy(text, std::size(text), label);
    } else if (const char16_t* detour = alternative == 0 ? GuidedDetourLabel(false) : nullptr) {
        u16cpy(text, std::size(text), detour);
    } else {
        TypeName(alternative >= 0 && alternative < 3 ? alternative : 0, text);
    }
    g_MugStage.SetObjectText(kMapMenu, group, 3, text);
}

int CMainFrame::FillRouteCompareTexts()
{
    std::memset(m_RouteAltInfo, 0, sizeof m_RouteAltInfo);
    if (g_RP.m_nRouteCount == 0)
        return 0;
    const int n = std::min<int>(g_RP.m_nRouteCount, 3);
    for (int i = 0; i < n; ++i) {
        RouteAltInfo& e = m_RouteAltInfo[i];
        char16_t length[kSummaryUnits] = {}, time[kSummaryUnits] = {}, start[kSummaryUnits] = {},
                 goal[kSummaryUnits] = {}, toll[kSummaryUnits] = {}, entry[kSummaryUnits] = {},
                 exit[kSummaryUnits] = {};
        g_RP.GetRouteSummary(i, length, nullptr, time, start, goal, toll, entry, exit);
        if (g_RP.m_RouteRecord[i].dwToll == 0)
            u16cpy(toll, kSummaryUnits, u"무료");
        u16cpy(e.type, std::size(e.type), GetRouteTypeLabel(i).c_str());
        u16cpy(e.distance, std::size(e.distance), length);
        u16cpy(e.time, std::size(e.time), time);
        u16cpy(e.toll, std::size(e.toll), toll);
        u16cpy(e.start, std::size(e.start), start);
        u16cpy(e.goal, std::size(e.goal), goal);
        u16cpy(e.entryIc, std::size(e.entryIc), entry);
        u16cpy(e.exitIc, std::size(e.exitIc), exit);
    }
    DWORD least[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    auto value = [](int i, int k) {
        const RouteRecord& r = g_RP.m_RouteRecord[i];
        return k == 0 ? r.dwLength : k == 1 ? r.dwTime : r.dwToll;
    };
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            least[k] = std::min(least[k], value(i, k));
    for (int i = 0; i < n; ++i) {
        RouteAltInfo& e = m_RouteAltInfo[i];
        e.bestDistance = value(i, 0) == least[0] ? 1 : 0;
        e.bestTime = value(i, 1) == least[1] ? 1 : 0;
        e.bestToll = value(i, 2) == least[2] ? 1 : 0;
        DebugLog(u"{MainFrame} 경로비교 %d [%s] [%s] [%s] [%s] best %d%d%d\n", i, e.type, e.distance, e.time, e.toll,
                 static_cast<int>(e.bestDistance), static_cast<int>(e.bestTime), static_cast<int>(e.bestToll));
    }
    return 1;
}

void CMainFrame::ToggleRouteTypeCheck(BYTE object, DWORD set)
{
    if (object < 21 || object > 27)
        return;
    int* flags = set ? m_anRouteTypeWanted : m_anRouteTypeShown;
    int& count = set ? m_nRouteTypeCount : m_nRouteTypeShownCount;
    const int option = object - 20; // 1..7
    auto setBox = [](int opt, bool enable) {
        g_MugStage.SetObjectEnable(kMapMenu, 6, 20 + opt, enable ? TRUE : FALSE);
        g_MugStage.SetObjectEnable(kMapMenu, 6, 5 + opt, enable ? TRUE : FALSE);
    };
    if (!flags[option - 1]) {
        if (count >= 3)
            return;
        if (option == 6 && !flags[0])
            return;
        g_MugStage.SetObjectSelect(kMapMenu, 6, object, TRUE);
        flags[option - 1] = 1;
        ++count;
        if (count >= 3) {
            for (int opt = 1; opt <= 7; ++opt)
                if (!flags[opt - 1])
                    setBox(opt, false);
        } else if (option == 1) {
            setBox(6, true);
        }
        return;
    }
    g_MugStage.SetObjectSelect(kMapMenu, 6, object, FALSE);
    flags[option - 1] = 0;
    count = std::max(0, count - 1);
    if (count == 2)
        for (int opt = 1; opt <= 7; ++opt)
            if (!flags[opt - 1])
                setBox(opt, opt != 6 || flags[0]);
    if (option == 1) {
        if (flags[5]) {
            flags[5] = 0;
            if (!set)
                m_anRouteTypeWanted[5] = 0;
            count = std::max(0, count - 1);
            g_MugStage.SetObjectSelect(kMapMenu, 6, 26, FALSE);
        }
        setBox(6, false);
    }
}
