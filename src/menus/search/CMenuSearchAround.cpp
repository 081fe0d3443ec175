#include "menus/search/CMenuSearchAround.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/Geometry.h"
#include "base/PoiFormat.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/SearchRecords.h"
#include "base/SearchRows.h"
#include "menus/search/AroundMenuParts.h"
#include "modules/CModules.h"
#include "modules/IMapData.h"
#include "modules/IMapDisplay.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr DWORD kAroundOpenMask = 0x2C, kAroundCloseMask = 0x7CFF;
constexpr DWORD kAroundListOffset = 24; // the three around tabs in the SearchAround section
constexpr DWORD kAroundNoCategory = 0xFFFFFFFF;
constexpr int kAroundNoIcon = 100;
constexpr int kUserPointName = 44, kUserPointDistance = 14;

ISearch* AroundEngine() { return g_Modules.Search(); }

// The fixed tabs of codes 0-5 and 9: kind, category, caption.
struct AroundFixedTab {
    int code, kind, category;
    const char16_t* caption;
};
constexpr AroundFixedTab kAroundFixedTabs[] = {
    {0, 0, -1, u"주유소"},
    {1, 1, -1, u"충전소"},
    {2, 2, -1, u"주차장"},
    {3, 3, -1, u"병원"},
    {4, CMenuSearchAround::KIND_AROUND_DB, 0, u"테마"},
    {5, CMenuSearchAround::KIND_USER_POINTS, -1, u"등록지점"},
    {9, CMenuSearchAround::KIND_AROUND_DB, CMenuSearchAround::kRestaurantCode, u"맛집"},
};

// The ground's note beside an empty tab (ui/MENU_SEARCH_AROUND.ui group 0 object 1).
constexpr int kEmptyNote = 1;

// "%dKm" from 1000 m, else "%dm": the radius as its button reads.
void RadiusText(int radius, char16_t* out, std::size_t units)
{
    if (radius >= 1000)
        u16snprintf(out, units, u"%dKm", radius / 1000);
    else
        u16snprintf(out, units, u"%dm", radius);
}

// The subject particle after a word: 이 after a final consonant, else 가.
const char16_t* SubjectParticle(const char16_t* word)
{
    const std::size_t n = u16len(word);
    const char16_t last = n ? word[n - 1] : 0;
    return last >= 0xAC00 && last <= 0xD7A3 && (last - 0xAC00) % 28 != 0 ? u"이" : u"가";
}

void CategoryName(int code, char16_t* out, std::size_t units)
{
    out[0] = 0;
    PoiCategoryRecord record{};
    if (ISearch* s = AroundEngine(); s && g_Modules.m_hPoiDb)
        s->PoiGetCategoryName(g_Modules.m_hPoiDb, &record, kPoiCategoryNameUnits, static_cast<DWORD>(code));
    u16snprintf(out, units, u"%s", record.szName);
}

} // namespace

CMenuSearchAround::CMenuSearchAround()
    : AroundListMenu(MENUID_SEARCH_AROUND, kScene, u"주변검색", kTitleGroup, kGroundGroup, kRowGroup, kPageGroup)
{
}

void CMenuSearchAround::ClearRows()
{
    for (auto& rows : m_aRows)
        rows.clear();
}

// ---- Tabs ----

CMenuSearchAround::AroundTab CMenuSearchAround::MakeTab(int code, int category)
{
    AroundTab tab{};
    for (const AroundFixedTab& f : kAroundFixedTabs)
        if (f.code == code) {
            tab.nKind = f.kind;
            tab.nCategory = f.category;
            u16cpy(tab.szCaption, std::size(tab.szCaption), f.caption);
            tab.byFuelType = code == 1 ? 4 : 0;
            return tab;
        }
    if (code == KIND_POI_CATEGORY) {
        m_bSmallRadius = 1;
        if (category > 0) {
            tab.nKind = KIND_POI_CATEGORY;
            tab.nCategory = category;
            CategoryName(category, tab.szCaption, std::size(tab.szCaption));
        } else {
            tab.nKind = KIND_AROUND_DB;
            tab.nCategory = kRestaurantCode;
            u16cpy(tab.szCaption, std::size(tab.szCaption), u"맛집");
        }
        return tab;
    }
    tab.nKind = KIND_OTHER;
    tab.nCategory = code;
    CategoryName(code, tab.szCaption, std::size(tab.szCaption));
    return tab;
}

void CMenuSearchAround::BuildTabs(int single)
{
    m_nTabCount = 0;
    for (auto& rows : m_aRows)
        rows.clear();
    if (single && m_pRequest) {
        m_aTabs[m_nTabCount++] = MakeTab(m_pRequest->nKind, static_cast<int>(m_pRequest->dwCategory));
        return;
    }
    const BYTE* list = g_Profile.Section(PS_SEARCHAROUND) + kAroundListOffset;
    for (int i = 0; i < kMaxTabs; ++i) {
        const DWORD code = GetLE32(list + 4 * i);
        if (code == kAroundNoCategory)
            break;
        m_aTabs[m_nTabCount++] = MakeTab(static_cast<int>(code), 0);
    }
}

int CMenuSearchAround::GetRadius(int code, int index) const
{
    static constexpr int kSmall[3] = {300, 500, 1000}, kLarge[3] = {1000, 2000, 3000};
    index = std::clamp(index, 0, 2);
    const bool small = code == KIND_POI_CATEGORY || (code != kLargeRadiusCode && m_bSmallRadius);
    return small ? kSmall[index] : kLarge[index];
}

// ---- Searches ----

void CMenuSearchAround::StartPreSearch()
{
    BeginFrameWait();
    const DWORD start = GetTickCount();
    for (int t = 0; t < m_nTabCount; ++t)
        if (t != m_nCurTab)
            SearchTab(t, true);
    if (m_nCurTab < m_nTabCount)
        SearchTab(m_nCurTab, false);
    if (m_nCurTab < m_nTabCount && m_aTabs[m_nCurTab].nCount > 0 && !m_aRows[m_nCurTab].empty())
        m_Place = m_aRows[m_nCurTab].front();
    EndFrameWait();
    DebugLog(u"StartPreSearch(Type %d)(Time %d)\n", m_nCurTab < m_nTabCount ? m_aTabs[m_nCurTab].nKind : -1,
             static_cast<int>(GetTickCount() - start));
}

void CMenuSearchAround::StartSearch()
{
    BeginFrameWait();
    const DWORD start = GetTickCount();
    if (m_nCurTab < m_nTabCount)
        SearchTab(m_nCurTab, false);
    if (m_nCurTab < m_nTabCount && m_aTabs[m_nCurTab].nCount > 0 && !m_aRows[m_nCurTab].empty())
        m_Place = m_aRows[m_nCurTab].front();
    EndFrameWait();
    DebugLog(u"StartSearch(Type %d)(Time %d)\n", m_nCurTab < m_nTabCount ? m_aTabs[m_nCurTab].nKind : -1,
             static_cast<int>(GetTickCount() - start));
}

void CMenuSearchAround::SearchTab(int tab, bool pre)
{
    switch (m_aTabs[tab].nKind) {
    case KIND_USER_POINTS: SearchUserPoints(tab); break;
    case KIND_AROUND_DB: SearchAroundDb(tab, pre); break;
    default: SearchPoi(tab, pre); break;
    }
    DebugLog(u"{MenuSearchAround} tab %d %s %d\n", tab, m_aTabs[tab].szCaption, m_aTabs[tab].nCount);
}

void CMenuSearchAround::SearchPoi(int tab, bool pre)
{
    AroundTab& t = m_aTabs[tab];
    m_aRows[tab].clear();
    m_anTop[tab] = 0;
    ISearch* s = AroundEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    if (!s || !poi) {
        t.nCount = 0;
        return;
    }
    if (m_bResort) {
        if (m_nSortMode == 1)
            s->PoiSortByName(poi);
        else
            s->PoiSortByDistance(poi);
        s->PoiSetFilter(poi, 0);
    } else {
        s->PoiResetFilter(poi);
        s->PoiClearCategories(poi);
        if (t.nCategory == -1) {
            // Every code of the kind's group up to its first 0: the group's count of fuel
            // stations names its first five brands only, and the other brands' stations are
            // stations too.
            DWORD codes[kPoiCodesPerGroup] = {};
            BYTE count = 0;
            g_Modules.GetPoiCodeGroup(static_cast<DWORD>(t.nKind), codes, &count);
            for (int i = 0; i < kPoiCodesPerGroup && codes[i] != 0; ++i)
                s->PoiAddCategory(poi, codes[i]);
        } else {
            s->PoiAddCategory(poi, static_cast<DWORD>(t.nCategory));
        }
        t.nCount = std::max(0, s->PoiSearchAround(poi, m_lCenterLon, m_lCenterLat,
                                                  static_cast<WORD>(GetRadius(t.nCategory, m_nRadiusIndex)), 1, 1));
        // The search hands its places by distance; the order the sort key names is the one shown.
        if (m_nSortMode == 1)
            s->PoiSortByName(poi);
        else
            s->PoiSortByDistance(poi);
    }
    if (!pre)
        FillPage(tab);
}

void CMenuSearchAround::SearchAroundDb(int tab, bool pre)
{
    AroundTab& t = m_aTabs[tab];
    ISearch* s = AroundEngine();
    const DWORD around = g_Modules.m_hAroundDb;
    m_aRows[tab].clear();
    m_anTop[tab] = 0;
    if (!s || !around) {
        t.nCount = 0;
        return;
    }
    if (m_bResort) {
        if (m_nSortMode == 0)
            s->AroundSortByDistance(around);
        else
            s->AroundSortByName(around);
        s->AroundSetPageSize(around, 4);
        s->AroundEndSearch(around, 0);
    } else {
        s->AroundBegin(around);
        s->AroundReset(around);
        s->AroundSetCategory(around, static_cast<DWORD>(t.nCategory));
        t.nCount = std::max(0, s->AroundSearch(around, m_lCenterLon, m_lCenterLat,
                                               static_cast<WORD>(GetRadius(t.nCategory, m_nRadiusIndex)), 1, 1, 0));
        if (m_nSortMode == 1)
            s->AroundSortByName(around);
        else
            s->AroundSortByDistance(around);
        s->AroundSetPageSize(around, 4);
    }
    if (!pre)
        FillPage(tab);
}

void CMenuSearchAround::SearchUserPoints(int tab)
{
    // The user points keep their order whatever the sort: a sort toggle leaves them as they are.
    if (m_bResort)
        return;
    AroundTab& t = m_aTabs[tab];
    std::vector<PlaceRecord>& rows = m_aRows[tab];
    rows.clear();
    m_anTop[tab] = 0;
    t.nCount = 0;
    ISearch* s = AroundEngine();
    if (!s || !g_Modules.m_hUserData)
        return;
    const DWORD list = s->UserPointSearchAround(g_Modules.m_hUserData, m_lCenterLon, m_lCenterLat,
                                                static_cast<WORD>(GetRadius(t.nCategory, m_nRadiusIndex)), 1);
    if (!list)
        return;
    const int count = s->UserPointListCount(list);
    for (int i = 0; i < count; ++i) {
        UserPointRecord item{};
        InitSearchItem(&item);
        if (!s->UserPointListGetItem(list, &item))
            break;
        PlaceRecord place{};
        place.lon = static_cast<LONG>(GetLE32(item.bytes + 4));
        place.lat = static_cast<LONG>(GetLE32(item.bytes + 8));
        place.dwDistance = GetLE32(item.bytes + kUserPointDistance);
        const auto* name = reinterpret_cast<const char16_t*>(item.bytes + kUserPointName);
        char16_t text[33] = {};
        std::copy_n(name, 32, text);
        u16snprintf(place.szName, std::size(place.szName), u"%s", text);
        char16_t address[kAdminNameUnits] = {};
        g_Modules.GetAddressOfPos(LonLat{place.lon, place.lat}, address, std::size(address));
        u16snprintf(place.szAddr, std::size(place.szAddr), u"%s", address);
        rows.push_back(place);
        if (!s->UserPointListNext(list))
            break;
    }
    s->UserPointListClose(list);
    t.nCount = static_cast<int>(rows.size());
}

void CMenuSearchAround::FillPage(int tab)
{
    std::vector<PlaceRecord>& rows = m_aRows[tab];
    rows.clear();
    ISearch* s = AroundEngine();
    const bool around = m_aTabs[tab].nKind == KIND_AROUND_DB;
    const DWORD db = around ? g_Modules.m_hAroundDb : g_Modules.m_hPoiDb;
    const int want = std::min(kRowsPerPage, m_aTabs[tab].nCount - m_anTop[tab]);
    if (!s || !db || want <= 0)
        return;
    const int placed = around ? s->AroundSeek(db, m_anTop[tab], 0) : s->PoiSeek(db, m_anTop[tab], 0);
    if (!placed)
        return;
    while (static_cast<int>(rows.size()) < want) {
        PoiSearchRecord record{};
        record.byAddrKind = 2;
        if (around ? s->AroundGetItem(db, &record, 0) : s->PoiGetItem(db, &record, 0)) {
            PlaceRecord place{};
            FormatPoiRecord(&place, &record);
            if (around)
                FormatPoiPhone(&place, &record);
            rows.push_back(place);
        }
        if (!(around ? s->AroundMoveNext(db, 0) : s->PoiMoveNext(db, 0)))
            break;
    }
}

// ---- Rows ----

std::u16string CMenuSearchAround::DistanceText(DWORD metres)
{
    char16_t text[24] = {};
    if (metres >= 1000)
        u16snprintf(text, std::size(text), u"[%.2fkm]", metres * 0.001);
    else
        u16snprintf(text, std::size(text), u"[%dm]", static_cast<int>(metres));
    return text;
}

int CMenuSearchAround::DirectionSector(LONG lon, LONG lat) const
{
    return SectorFrom(m_lCenterLon, m_lCenterLat, m_nHeading, lon, lat);
}

int CMenuSearchAround::SectorFrom(LONG centerLon, LONG centerLat, int heading, LONG lon, LONG lat)
{
    int degrees = static_cast<int>(GetDirectionAngle(centerLon, centerLat, lon, lat)) - heading;
    if (degrees < 0)
        degrees += 360;
    return std::clamp(degrees % 360 / 10, 0, 35);
}

void CMenuSearchAround::ShowListPage(int tab, int pageFlag, int redraw)
{
    if (tab < 0 || tab >= m_nTabCount)
        return;
    const bool points = m_aTabs[tab].nKind == KIND_USER_POINTS;
    const std::vector<PlaceRecord>& rows = m_aRows[tab];
    const int top = m_anTop[tab];
    const int visible = std::min(kRowsPerPage, m_aTabs[tab].nCount - top);
    std::vector<const char16_t*> names;
    for (int i = 0; i < visible; ++i)
        if (const std::size_t item = static_cast<std::size_t>(points ? top + i : i); item < rows.size())
            names.push_back(rows[item].szName);
    BeginListPage(m_aTabs[tab].nCount, top, names, m_nFocus);
    int written = 0;
    for (int i = 0; i < visible; ++i) {
        const std::size_t item = static_cast<std::size_t>(points ? top + i : i);
        if (item >= rows.size())
            break;
        const PlaceRecord& place = rows[item];
        MugListRowDesc desc = PlaceRowDesc(place, kAroundNoIcon, DirectionSector(place.lon, place.lat));
        desc.textCount = 2;
        if (points) {
            // The user points show no category icon.
            desc.columnImage[0] = 255;
            desc.columnImageIsIcon[0] = 0;
        }
        const std::u16string distance = DistanceText(place.dwDistance);
        const char16_t* texts[2] = {place.szName, distance.c_str()};
        MugListRowRecord record;
        record.row = i;
        record.buttonsShown = 1;
        record.buttons[0] = EV_DESTINATION;
        // Places of the around database with details carry the detail mark.
        record.buttons[1] = m_aTabs[tab].nKind == KIND_AROUND_DB && place.byPlainPoint == 0 ? EV_DETAIL : 0;
        SetListRow(&desc, texts, &record, 0);
        ++written;
    }
    EndListPage(written, redraw);
    (void)pageFlag;
}

void CMenuSearchAround::ShowTabs(int rebuild)
{
    aroundmenu::ShowTabs(m_szScene, kTabGroup, m_aTabs, kMaxTabs, m_nTabCount, m_nCurTab, rebuild != 0);
    const BOOL enable = m_nCurTab < m_nTabCount && m_aTabs[m_nCurTab].nKind == KIND_USER_POINTS ? FALSE : TRUE;
    for (int object = 2; object <= 5; ++object)
        g_MugStage.SetObjectEnable(m_szScene, kOptionGroup, object, enable);
}

void CMenuSearchAround::ShowCurrentPlace()
{
    const bool empty = m_nCurTab >= m_nTabCount || m_aTabs[m_nCurTab].nCount <= 0;
    ShowEmptyNote(empty);
    if (empty) {
        m_nFocus = -1;
        SetFocusListObject(m_szScene, kRowGroup, -1);
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
        m_MapPreview.GoToPlace(0);
        m_MapPreview.ClearPlace();
        m_nPreviewFlags = kPreviewFirstRow;
        return;
    }
    const bool points = m_aTabs[m_nCurTab].nKind == KIND_USER_POINTS;
    if (!(m_nPreviewFlags & kPreviewFirstRow)) {
        SetFocusListObject(m_szScene, kRowGroup, m_nFocus - m_anTop[m_nCurTab]);
        m_MapPreview.SetPlace(&m_Place);
    } else {
        m_nFocus = m_anTop[m_nCurTab];
        const std::vector<PlaceRecord>& rows = m_aRows[m_nCurTab];
        const std::size_t first = static_cast<std::size_t>(points ? m_anTop[m_nCurTab] : 0);
        if (first < rows.size()) {
            m_Place = rows[first];
            m_MapPreview.SetPlace(&m_Place);
        }
        SetFocusListObject(m_szScene, kRowGroup, 0);
    }
    m_MapPreview.SetInfoMode(m_nEntryMode == 1 ? 4 : 0);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
    m_nPreviewFlags = kPreviewFirstRow;
}

void CMenuSearchAround::ShowEmptyNote(bool empty)
{
    char16_t text[96] = {};
    if (empty && m_nCurTab < m_nTabCount) {
        const AroundTab& tab = m_aTabs[m_nCurTab];
        if (tab.nKind == KIND_USER_POINTS) {
            u16snprintf(text, std::size(text), u"%s%s 없습니다.", tab.szCaption, SubjectParticle(tab.szCaption));
        } else {
            char16_t radius[16] = {};
            RadiusText(GetRadius(tab.nCategory, m_nRadiusIndex), radius, std::size(radius));
            u16snprintf(text, std::size(text), u"반경 %s 안에\n%s%s 없습니다.", radius, tab.szCaption,
                        SubjectParticle(tab.szCaption));
        }
        DebugLog(u"{MenuSearchAround} empty tab %d\n", m_nCurTab);
    }
    g_MugStage.SetObjectText(m_szScene, kGroundGroup, kEmptyNote, text);
}

// ---- Paging ----

void CMenuSearchAround::GoToIndex(int index)
{
    if (m_nCurTab >= m_nTabCount || index < 0 || index >= m_aTabs[m_nCurTab].nCount)
        return;
    m_anTop[m_nCurTab] = index - index % kRowsPerPage;
    if (m_aTabs[m_nCurTab].nKind != KIND_USER_POINTS)
        FillPage(m_nCurTab);
    ShowListPage(m_nCurTab, 1, 1);
}

// ---- Life ----

void CMenuSearchAround::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    OpenUserData(kAroundOpenMask);
    EnterList(param);
}

void CMenuSearchAround::ResetEntry()
{
    m_nFocus = -1;
    m_bResort = m_bSmallRadius = 0;
    m_nRadiusIndex = 0;
    m_nSortMode = 1;
}

void CMenuSearchAround::Leave()
{
    LeaveList(kAroundCloseMask);
}

void CMenuSearchAround::UpdateView(int full)
{
    if (full) {
        g_MugStage.SetGroupRangeVisible(m_szScene, kOptionGroup, kTitleGroup, TRUE);
        g_MugStage.SetObjectEnable(m_szScene, kOptionGroup, 6, m_bSingle ? FALSE : TRUE);
    }
    for (int object = 2; object <= 4; ++object) {
        const int radius = GetRadius(m_nCurTab < m_nTabCount ? m_aTabs[m_nCurTab].nCategory : 0, object - 2);
        char16_t text[16] = {};
        RadiusText(radius, text, std::size(text));
        g_MugStage.SetObjectText(m_szScene, kOptionGroup, object, text);
    }
    // The chosen radius is the selected button: its caption is written black on the light face.
    g_MugStage.SetObjectRangeSelect(m_szScene, kOptionGroup, 2, 4, FALSE);
    g_MugStage.SetObjectSelect(m_szScene, kOptionGroup, m_nRadiusIndex + 2, TRUE);
    g_MugStage.SetObjectText(m_szScene, kOptionGroup, 5, m_nSortMode == 1 ? u"명칭순" : u"거리순");
    if (m_nView == 1) {
        ShowEmptyNote(false);
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
        m_MapPreview.GoToPlace(0);
        m_Detail.LoadPhotos(*this);
        DrawDetailInfo();
    }
    Redraw();
}

void CMenuSearchAround::DrawDetailInfo() { m_Detail.Show(*this, u"주변검색"); }

void CMenuSearchAround::OpenDetail(int row)
{
    if (!m_Detail.Load(m_anTop[m_nCurTab] + row))
        return;
    m_nView = 1;
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    m_MapPreview.GoToPlace(0);
    UpdateView(0);
    m_Place = m_aRows[m_nCurTab][static_cast<std::size_t>(row)];
}

void CMenuSearchAround::ShowMessage(int kind, int, int button1, int, const char16_t* text, int timeout)
{
    aroundmenu::ShowNotice(kind, 0, button1, text, timeout);
}

void CMenuSearchAround::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                     int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                     DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16, kSelected = 64;
    // The radii and the sort key: grey while disabled, else white, black while pressed and, for
    // the radii, while chosen (the radius in use is selected).
    const bool radius = group == kOptionGroup && object >= 2 && object <= 4;
    const COLORREF c = (state & kDisabled)                                       ? COLORREF{0xAEAEAE}
                       : (state & kPressed) || (radius && (state & kSelected)) ? COLORREF{0}
                                                                                 : COLORREF{0xFFFFFF};
    const COLORREF tab = (state & kDisabled) ? COLORREF{0xAEAEAE} : COLORREF{0xFFFFFF};
    if (group == kOptionGroup && object == 1)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 20, 0, 17, 0);
    // Centred across from the top of the caption's box: the scene lowers the boxes of these buttons
    // (ui/MENU_SEARCH_AROUND.ui) so that each caption stands in the middle, clear of the ring of
    // the chosen radius.
    else if (radius)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 26, 0, 273, 0);
    else if (group == kOptionGroup && (object == 5 || object == 6))
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 23, 0, 17, 1);
    else if (group == kTabGroup)
        // The caption's two lines (name, count) a few pixels down from the tab's top: drawn from
        // its very top, the focus ring crossed the name's first strokes.
        // White while pressed too: the tab faces are dark in every frame but the disabled one.
        g_pFrame->DrawTextBox(text, left, top + aroundmenu::kTabCaptionInset, right, bottom, tab, tab, 18, 0, 17, 0);
    else if (group == kGroundGroup && object == kEmptyNote)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 26, 0, 17, 0);
}

// ---- Events ----

int CMenuSearchAround::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME: FrameEvent(index); break;
    case EV_TAB: ChooseTab(index); break;
    case EV_OPTION:
        if (index == 0) {
            m_nView = 2;
            ShowEmptyNote(false);
            g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
            m_MapPreview.Hide();
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_SEARCH_AROUND_CLASS), 0);
        } else if (index >= 1 && index <= 3) {
            if (index - 1 != m_nRadiusIndex) {
                m_nRadiusIndex = index - 1;
                StartPreSearch();
                ShowListPage(m_nCurTab, 0, 0);
                ShowTabs(1);
                UpdateView(0);
                m_nPreviewFlags = kPreviewFirstRow;
                ShowCurrentPlace();
            } else {
                UpdateView(0);
            }
        } else if (index == 4) {
            m_nSortMode = m_nSortMode ? 0 : 1;
            m_bResort = 1;
            StartPreSearch();
            ShowListPage(m_nCurTab, 0, 0);
            m_bResort = 0;
            UpdateView(0);
            m_nPreviewFlags = kPreviewFirstRow;
            ShowCurrentPlace();
        }
        break;
    case EV_ROW:
        if (!PageEvent(index, param) && m_nCurTab < m_nTabCount && index >= 0 && index < kRowsPerPage) {
            const bool points = m_aTabs[m_nCurTab].nKind == KIND_USER_POINTS;
            const std::size_t item = static_cast<std::size_t>(points ? m_anTop[m_nCurTab] + index : index);
            const std::vector<PlaceRecord>& rows = m_aRows[m_nCurTab];
            if (item >= rows.size())
                break;
            m_nFocus = m_anTop[m_nCurTab] + index;
            if (param == EV_DESTINATION) {
                aroundmenu::PostDestination(m_hOwner, &m_Destination, rows[item], u"MenuSearchAround");
            } else if (param == EV_DETAIL) {
                SetFocusListObject(m_szScene, kRowGroup, index);
                OpenDetail(static_cast<int>(item));
            } else {
                m_Place = rows[item];
                SetFocusListObject(m_szScene, kRowGroup, index);
                m_MapPreview.SetPlace(&m_Place);
                DebugLog(u"{MenuSearchAround} row %d %s\n", m_nFocus, m_Place.szName);
            }
        }
        break;
    default: {
        if (group == EV_PREVIEW && index == 0)
            m_bDetailMode = 0;
        const bool points = m_nCurTab < m_nTabCount && m_aTabs[m_nCurTab].nKind == KIND_USER_POINTS;
        const int item = points ? m_nFocus : m_nFocus - (m_nCurTab < m_nTabCount ? m_anTop[m_nCurTab] : 0);
        const std::vector<PlaceRecord>* rows = m_nCurTab < m_nTabCount ? &m_aRows[m_nCurTab] : nullptr;
        const PlaceRecord* focused =
            rows && item >= 0 && item < static_cast<int>(rows->size()) ? &(*rows)[static_cast<std::size_t>(item)] : nullptr;
        m_Detail.OnEvent({*this, m_MapPreview, m_Place, focused, m_szScene, kGroundGroup, 0}, index, param, group);
        break;
    }
    }
    Redraw();
    return -1;
}
