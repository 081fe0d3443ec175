// The route summary's sections: taking them from the route-guidance engine once per entry, the
// list that the fold flags and show-all let through, its rows, and the sections to avoid.
#include "menus/route/CMenuRouteSummary.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kMinorKind = 10;
constexpr int kMinorMark = 13;       // the icon frame that marks a minor road
constexpr int kLastKindFrame = 12;   // kinds past the strip show its last frame
constexpr std::size_t kNameUnits = 50;

int KindOf(const RouteSectionRecord& r) { return r.byKind & 0x1F; }
int WaypointOf(const RouteSectionRecord& r) { return r.byKind >> 5; }

// A fixed name field of the record as a string, at most its 50 units.
std::u16string Name(const char16_t (&field)[50])
{
    std::size_t n = 0;
    while (n < kNameUnits && field[n])
        ++n;
    return std::u16string(field, n);
}

// A text cut into a 50-unit field: 49 units and the terminator.
void SectionsCopyField(char16_t* field, const std::u16string& text)
{
    u16ncpy(field, kNameUnits, text.c_str(), kNameUnits - 1);
    field[kNameUnits - 1] = 0;
}

} // namespace

int CMenuRouteSummary::FoldIndex(int kind, int waypoint)
{
    const int f = kind == SECTION_START ? 0 : kind == SECTION_WAYPOINT ? waypoint + 1 : -1;
    return f >= 0 && f < kLegs ? f : -1;
}

bool CMenuRouteSummary::IsListed(int k) const
{
    const RouteSectionRecord& r = m_Records[static_cast<std::size_t>(k)];
    if (!m_bShowAll && KindOf(r) >= kMinorKind)
        return false;
    if (m_abFold[0] && k >= 1 && k < m_anLegEnds[0])
        return false;
    if (m_nLegCount >= 2)
        for (int j = 1; j < kLegs; ++j)
            if (m_abFold[j] && m_anLegEnds[j - 1] < k && k < m_anLegEnds[j])
                return false;
    return true;
}

void CMenuRouteSummary::SectionTexts(const RouteSectionRecord& r, std::u16string& first, std::u16string& second)
{
    const int kind = KindOf(r);
    const double km = r.dwLength / 1000.0;
    const std::u16string from = Name(r.szFrom), to = Name(r.szTo);
    char16_t text[160] = {};
    first = Name(r.szName);
    if (kind == SECTION_HIGHWAY || kind == SECTION_CITY_HIGHWAY) {
        if (r.byFromFlag && !r.byToFlag)
            u16snprintf(text, std::size(text), u"(%s-) [%0.2f km]", from.c_str(), km);
        else if (!r.byFromFlag && r.byToFlag)
            u16snprintf(text, std::size(text), u"(-%s) [%0.2f km]", to.c_str(), km);
        else
            u16snprintf(text, std::size(text), u"(%s-%s) [%0.2f km]", from.c_str(), to.c_str(), km);
    } else if (kind == SECTION_NATIONAL || kind == SECTION_PROVINCIAL) {
        u16snprintf(text, std::size(text), u"[%0.2f km]", km);
    } else if (kind == SECTION_ENTRY || kind == SECTION_EXIT) {
        u16snprintf(text, std::size(text), u"(%s->%s)", from.c_str(), to.c_str());
    } else if (kind >= kMinorKind) {
        first = Name(r.szOther);
        u16snprintf(text, std::size(text), u"[%0.2f km]", km);
    }
    second = text;
}

void CMenuRouteSummary::BuildSectionList(bool showAll)
{
    m_Items.clear();
    BeginFrameWait();
    const RoutePoint* start = g_RP.GetStart();
    const RoutePoint* goal = g_RP.GetGoal();
    const char16_t* startName = start->szName[0] ? start->szName : start->szAddr[0] ? start->szAddr : u"(출발지)";
    const char16_t* goalName = goal->szName[0] ? goal->szName : goal->szAddr[0] ? goal->szAddr : u"(목적지)";
    IRouteGuide* guide = g_Modules.RouteGuide();
    if (!m_bRecordsTaken && guide) {
        m_bRecordsTaken = true;
        const int n = std::clamp(guide->GetSectionCount(), 0, 0xFFFF);
        m_Records.assign(static_cast<std::size_t>(n), RouteSectionRecord{});
        BYTE minor = 0;
        const int filled = n ? guide->GetSectionInfo(m_Records.data(), static_cast<WORD>(n), startName, goalName,
                                                     m_anLegEnds, &m_nLegCount, &minor)
                             : 0;
        // The engine's count is believed only as far as the records handed to it.
        m_Records.resize(static_cast<std::size_t>(std::clamp(filled, 0, n)));
        if (m_bFirstBuild && m_nLegCount > 1)
            for (int f = 0; f <= m_nLegCount && f < kLegs; ++f)
                m_abFold[f] = 1;
    }
    m_bShowAll = showAll ? 1 : 0;
    std::u16string names;
    LonLat goalPos{};
    const bool haveGoal = g_RP.GetGoalPos(&goalPos) != 0;
    for (int k = 0; k < static_cast<int>(m_Records.size()); ++k) {
        RouteSectionRecord& r = m_Records[static_cast<std::size_t>(k)];
        if (m_bFirstBuild)
            r.byAvoid = 0;
        if (!IsListed(k))
            continue;
        SectionItem item;
        SectionTexts(r, item.first, item.second);
        item.section = k;
        item.kind = KindOf(r);
        item.waypoint = WaypointOf(r);
        const bool last = k + 1 == static_cast<int>(m_Records.size());
        item.place.lon = last && haveGoal ? goalPos.lon : r.lon;
        item.place.lat = last && haveGoal ? goalPos.lat : r.lat;
        SectionsCopyField(item.place.szName, item.first);
        SectionsCopyField(item.place.szAddr, item.second);
        item.place.dwAddrCode = static_cast<DWORD>(k);
        item.place.dwCategory = static_cast<DWORD>(item.kind);
        item.place.dwFlags = item.kind == SECTION_WAYPOINT ? static_cast<DWORD>(item.waypoint) : 0;
        names += (names.empty() ? u"" : u"|") + item.first;
        m_Items.push_back(std::move(item));
    }
    if (m_nTop >= static_cast<int>(m_Items.size()))
        m_nTop = 0;
    m_bFirstBuild = 0;
    DebugLog(u"{MenuRouteSummary} sections %d listed %d: %s\n", static_cast<int>(m_Records.size()),
             static_cast<int>(m_Items.size()), names.c_str());
    EndFrameWait();
}

void CMenuRouteSummary::FillSectionRows(bool bind)
{
    const int count = static_cast<int>(m_Items.size());
    int written = 0;
    for (int row = 0; row < kRowsPerPage && m_nTop + row < count; ++row) {
        const SectionItem& item = m_Items[static_cast<std::size_t>(m_nTop + row)];
        MugListRowDesc desc;
        desc.textCount = item.second.empty() ? 1 : 2;
        desc.group = kListGroup;
        u16cpy(desc.scene, std::size(desc.scene), m_szScene);
        const int frame = std::min(item.kind - 1, kLastKindFrame);
        if (item.kind >= kMinorKind) {
            desc.imageColumnCount = 2;
            desc.columnImage[0] = kMinorMark;
            desc.columnImage[1] = frame;
        } else {
            desc.imageColumnCount = frame >= 0 ? 1 : 0;
            desc.columnImage[0] = frame >= 0 ? frame : 255;
        }
        MugListRowRecord record;
        record.row = row;
        record.buttonsShown = 1;
        const bool avoidable = (item.kind >= SECTION_HIGHWAY && item.kind <= SECTION_PROVINCIAL) || item.kind >= kMinorKind;
        const int fold = FoldIndex(item.kind, item.waypoint);
        record.buttons[0] = avoidable ? CELL_AVOID : 0;
        record.buttons[1] = fold >= 0 ? (m_abFold[fold] ? CELL_FOLDED : CELL_OPEN) : 0;
        const char16_t* texts[2] = {item.first.c_str(), item.second.c_str()};
        SetListRow(&desc, texts, &record, 0);
        // The avoid box ticked by the record's mark; the fold button marked while its leg is open.
        const int base = row * 5;
        g_MugStage.SetObjectCheck(m_szScene, kListGroup, base + 3,
                                  avoidable && m_Records[static_cast<std::size_t>(item.section)].byAvoid ? TRUE : FALSE);
        g_MugStage.SetObjectCheck(m_szScene, kListGroup, base + 4, fold >= 0 && !m_abFold[fold] ? TRUE : FALSE);
        ++written;
    }
    ClearListRows(m_szScene, kListGroup, written);
    const int shown = m_nSelected - m_nTop;
    SetFocusListObject(m_szScene, kListGroup, shown >= 0 && shown < written ? shown : -1);
    if (!bind)
        g_MugStage.RedrawList(m_szScene, kListGroup, 0, kRowsPerPage - 1, 0);
    if (m_nSelected < count) {
        PreviewItem(m_nSelected);
    } else if (count > 0) {
        m_nSelected = 0;
        PreviewItem(0);
        SetFocusListObject(m_szScene, kListGroup, m_nTop == 0 ? 0 : -1);
    }
}

void CMenuRouteSummary::UpdateRowButtons()
{
    const int count = static_cast<int>(m_Items.size());
    for (int row = 0; row < kRowsPerPage && m_nTop + row < count; ++row) {
        const SectionItem& item = m_Items[static_cast<std::size_t>(m_nTop + row)];
        g_MugStage.SetObjectCheck(m_szScene, kListGroup, row * 5 + 3,
                                  m_Records[static_cast<std::size_t>(item.section)].byAvoid ? TRUE : FALSE);
    }
}

void CMenuRouteSummary::AvoidSections()
{
    std::vector<DWORD> marked;
    for (std::size_t k = 0; k < m_Records.size(); ++k)
        if (m_Records[k].byAvoid == 1)
            marked.push_back(static_cast<DWORD>(k));
    m_nAvoidCount = static_cast<int>(marked.size());
    if (marked.empty()) {
        ShowMessage(0, 0, MSGBOX_BTN_CONFIRM, 0, kNothingTickedText, 0);
        return;
    }
    std::u16string list;
    for (DWORD k : marked)
        list += (list.empty() ? u"" : u",") + Utf8ToUtf16(std::to_string(k));
    DebugLog(u"{MenuRouteSummary} avoid %s\n", list.c_str());
    if (g_pFrame) {
        g_pFrame->FreeRouteLinkList();
        g_pFrame->FreeRouteIdList();
        g_pFrame->AllocRouteIdList(m_nAvoidCount);
        if (auto* ids = static_cast<DWORD*>(g_pFrame->m_pRouteIds))
            std::copy(marked.begin(), marked.end(), ids);
    }
    m_Items.clear();
    m_MapPreview.Hide();
    Post(CMD_MENU_EXIT, kActAvoidSections);
}
