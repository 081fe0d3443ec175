#include "menus/search/CMenuSearchUnity.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/PoiFormat.h"
#include "base/TextUtil.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kUnityUserDataMask = 0x2F;
constexpr DWORD kCloseAllMask = 31999, kCloseTrafficMask = 31744;
constexpr int kLastHiddenGroup = 18;
constexpr int kSetOf[CMenuSearchUnity::kTabs] = {0, 0, 2, 0, 0, 0};
// The row's destination cell: its code becomes the cell's third user value (the row's event
// parameter).
constexpr int kDestinationButton = CMenuSearchUnity::EV_DESTINATION;
constexpr int kMetresPerKm = 1000;
constexpr BYTE kDrawPanel = 1, kDrawSelect = 2, kDrawInfo = 4;

ISearch* UnityEngine() { return g_Modules.Search(); }

bool EndsWith(const char16_t* text, const char16_t* tail)
{
    const std::u16string t = text, e = tail;
    return t.size() >= e.size() && t.compare(t.size() - e.size(), e.size(), e) == 0;
}

// The initial consonant of a Hangul syllable as U+1100..U+1112, 0 for other characters.
char16_t InitialOf(char16_t c)
{
    return c >= 0xAC00 && c <= 0xD7A3 ? static_cast<char16_t>(0x1100 + (c - 0xAC00) / 588) : 0;
}

bool SameChar(char16_t word, char16_t name)
{
    if (word >= 0x1100 && word <= 0x1112)
        return InitialOf(name) == word || name == word;
    if (word >= 0x3131 && word <= 0x314E) {
        // The compatibility consonants map onto the initial jamo in their own order.
        static constexpr char16_t kCompat[19] = {u'ㄱ', u'ㄲ', u'ㄴ', u'ㄷ', u'ㄸ', u'ㄹ', u'ㅁ', u'ㅂ', u'ㅃ', u'ㅅ',
                                                 u'ㅆ', u'ㅇ', u'ㅈ', u'ㅉ', u'ㅊ', u'ㅋ', u'ㅌ', u'ㅍ', u'ㅎ'};
        for (int i = 0; i < 19; ++i)
            if (kCompat[i] == word)
                return InitialOf(name) == 0x1100 + i || name == word;
        return name == word;
    }
    return word == name;
}

} // namespace

CMenuSearchUnity::CMenuSearchUnity()
{
    m_nMenuId = MENUID_SEARCH_UNITY;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kTitleGroup;
    m_pMapPreview = &m_MapPreview;
    InitSearchRequest(&m_PlaceInfo);
    InitSearchItem(&m_PointDetail);
    m_InfoList.SetRowsPerPage(kInfoRows);
}

void CMenuSearchUnity::Release()
{
    // Every tab's rows, as Leave frees them.
    for (auto& rows : m_aRows)
        rows.clear();
    m_AddrRows.clear();
    m_Points.clear();
    DropCourseData(true);
    m_Path.clear();
    FreePointDetail();
    FreePopupPicture();
    m_Pictures.Free();
}

std::u16string CMenuSearchUnity::DistanceLine(DWORD metres, const char16_t* address)
{
    char16_t line[96] = {};
    if (metres < static_cast<DWORD>(kMetresPerKm))
        u16snprintf(line, std::size(line), u"[%dm] %s", static_cast<int>(metres), address ? address : u"");
    else
        u16snprintf(line, std::size(line), u"[%.2fkm] %s", metres / static_cast<double>(kMetresPerKm),
                    address ? address : u"");
    return line;
}

std::vector<BYTE> CMenuSearchUnity::MarkKeywordMatches(const char16_t* name, const std::u16string& first,
                                                       const std::u16string& second)
{
    const std::u16string text = name ? name : u"";
    std::vector<BYTE> mask(text.size(), 0);
    // The name without its parentheses, with the index of each kept character.
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != u'(' && text[i] != u')')
            kept.push_back(i);
    for (const std::u16string* word : {&first, &second}) {
        if (word->empty())
            continue;
        for (std::size_t start = 0; start + word->size() <= kept.size(); ++start) {
            bool hit = true;
            for (std::size_t k = 0; hit && k < word->size(); ++k)
                hit = SameChar((*word)[k], text[kept[start + k]]);
            if (hit)
                for (std::size_t k = 0; k < word->size(); ++k)
                    mask[kept[start + k]] = 1;
        }
    }
    return mask;
}

void CMenuSearchUnity::ResetSearchState()
{
    std::fill(std::begin(m_anCount), std::end(m_anCount), 0);
    std::fill(std::begin(m_abSearched), std::end(m_abSearched), 0);
    std::fill(std::begin(m_anTop), std::end(m_anTop), 0);
    std::fill(std::begin(m_anFocus), std::end(m_anFocus), 0);
    m_bResearch = m_bAltFlag = m_bFilterMode = 0;
    m_bPhoneAllowed = 1;
    m_nSubMenu = 0;
    m_nAltButton = 2;
    m_bExtendedDone = 0;
    m_nViewState = 0;
    m_nSortOrder = 1;
    std::fill(std::begin(m_aRegion), std::end(m_aRegion), RegionRecord{});
    std::fill(std::begin(m_aGenre), std::end(m_aGenre), GenreFilterRecord{});
    for (int tab = 0; tab < kTabs; ++tab) {
        m_aszRegionName[tab][0] = 0;
        u16cpy(m_aszGenreName[tab], kNameUnits, kAllGenres);
        std::fill(std::begin(m_adwMyZoneCode[tab]), std::end(m_adwMyZoneCode[tab]), 0);
    }
    std::fill(std::begin(m_adwRegionCode), std::end(m_adwRegionCode), 0);
    std::fill(std::begin(m_adwGenreCode), std::end(m_adwGenreCode), 0);
    m_dwTelCode = CModules::GetTelAreaAdminCode(g_Profile.Byte(PS_SEARCH, 0), m_szTelProvince, kNameUnits);
    m_bCombinedPending = 0;
    m_bFirstSearch = 0;
}

// ---- Entry and the searches ----

void CMenuSearchUnity::Enter(LPARAM input)
{
    m_pInput = reinterpret_cast<CMenuSearchUnityInput*>(input);
    MenuBase::Enter(input);
    if (!m_pInput)
        return;
    ISearch* s = UnityEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    m_nSortOrder = 1;
    m_bDrawn = m_bReady = 0;
    m_nPendingDraw = 0;
    m_nAltButton = s && (s->PoiGetState(poi) & 2) ? 2 : 0;
    ResetSearchState();
    ReadReference();
    m_nScope = m_pInput->m_nFilterItem;
    m_bDropOpen = 0;
    m_nScopeFlags = kScopeNation | kScopeMyZone | kScopeRegion;
    SetScopeMode(m_pInput->m_bRegionFilter ? 1 : 0, 1);
    m_bMyZone = m_pInput->m_bMyZone;
    m_bEasyRoute = m_pInput->m_nEntryMode == 1 ? 1 : 0;
    if (m_bEasyRoute)
        SetListHeader(u"쉬운 길찾기", u"검색어입력", u"", u"");
    else
        SetListHeader(u"검색", u"통합검색", u"", u"");
    u16cpy(m_szKeyword, std::size(m_szKeyword), m_pInput->Keyword().c_str());
    OpenUserData(kUnityUserDataMask);
    BeginFrameWait();
    m_bBusy = 1;
    const DWORD* parse = m_pInput->m_anParse;
    using In = CMenuSearchUnityInput;
    if (parse[In::PARSE_ADDRESS]) {
        if (EndsWith(m_szKeyword, u"맛집") && !parse[In::PARSE_STATION])
            m_nCurTab = 3;
        else if (parse[In::PARSE_LOT])
            m_nCurTab = 4;
        else
            m_nCurTab = 0;
        m_nViewState = m_nCurTab;
        if (!m_bRegionFilter)
            ApplyMyZoneRegions(m_nCurTab);
        RunTabSearch(m_nCurTab);
    } else {
        const int digits = static_cast<int>(m_pInput->m_Phone.local.size()) + (m_pInput->m_Phone.areaCode ? 1 : 0);
        m_bNumeric = m_pInput->IsNumericInput() && !parse[In::PARSE_AREA] ? 1 : 0;
        m_anCount[0] = static_cast<int>(m_pInput->m_anCounts[0]);
        m_anCount[1] = static_cast<int>(m_pInput->m_anCounts[1]);
        for (int tab = 0; tab < kTabs; ++tab) {
            if (tab == 1 && m_bNumeric && digits < 4) {
                m_bPhoneAllowed = 0;
                continue;
            }
            // Nothing by name while the engine holds a replacement: the alternative search runs
            // (as its header button would) in place of the plain one.
            if (tab == 0 && m_anCount[0] == 0 && m_nAltButton == 2) {
                m_nCurTab = 0;
                AltSearch();
                continue;
            }
            m_nCurTab = tab;
            if (!m_bRegionFilter)
                ApplyMyZoneRegions(tab);
            m_aRows[tab].clear();
            RunTabSearch(tab);
        }
        m_nCurTab = 0;
        for (int tab = 0; tab < kTabs; ++tab)
            if (m_anCount[tab] > 0) {
                m_nCurTab = tab;
                break;
            }
        if (m_nCurTab == 1 && !m_bPhoneAllowed)
            m_nCurTab = 0;
        m_nViewState = m_nCurTab;
        if (m_anCount[m_nCurTab] == 0 && m_anCount[0] == 0 && s) {
            char16_t alt[64] = {};
            s->PoiGetAltKeyword(poi, m_szKeyword, alt, std::size(alt));
            if (alt[0]) {
                u16cpy(m_szKeyword, std::size(m_szKeyword), alt);
                RerunNameSearch(0, 0);
            }
        }
    }
    m_bBusy = 0;
    FillScopeList();
    FillTabPage(m_nCurTab, true);
    EndFrameWait();
    m_Path = m_szKeyword;
    UpdateView();
    UpdateHeaderFlags();
    UpdateHeaderButtons();
    ShowTabs(1, 1);
    if (m_anCount[m_nCurTab] > 0) {
        m_nPendingDraw = kDrawPanel | kDrawSelect | kDrawInfo;
        FocusRow(0);
        DrawGetvars();
    } else {
        FocusRow(-1);
        m_MapPreview.ClearPlace();
        DebugLog(u"{MenuSearchUnity} nothing found for \"%s\"\n", m_szKeyword);
    }
}

void CMenuSearchUnity::RunTabSearch(int tab)
{
    ISearch* s = UnityEngine();
    m_aRows[tab].clear();
    int count = 0;
    const DWORD poi = g_Modules.m_hPoiDb;
    DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
    using In = CMenuSearchUnityInput;
    if (s && parse && (poi || tab == 1 || tab == 3 || tab == 5)) {
        switch (tab) {
        case 0:
            s->PoiCancelSearch(poi);
            s->PoiClearCategories(poi);
            ApplyRegionFilter(0);
            if (m_adwGenreCode[0])
                s->PoiAddCategory(poi, m_adwGenreCode[0]);
            if (parse[In::PARSE_ADDRESS]) {
                // Stations; else an area and the rest inside it (-1: the rest is a lot number,
                // which the address tab serves; the names then take every word anywhere).
                int r = 0;
                if (parse[In::PARSE_STATION]) {
                    r = s->PoiUnityNext(poi, m_szKeyword);
                    if (r == 0)
                        parse[In::PARSE_STATION] = 0;
                } else {
                    r = s->PoiSearchAll(poi, g_Modules.m_hAddressDb, g_Modules.m_hAroundDb, m_szKeyword);
                    if (r == -1)
                        s->PoiUnitySetFilter(poi, 1, m_szKeyword);
                    else
                        m_bCombinedPending = 1;
                }
                if (parse[In::PARSE_LOT]) {
                    count = std::max(r, 0);
                } else {
                    SortTab(0);
                    count = s->PoiGetCount(poi, 0);
                }
                if (count == 0 && m_bCombinedPending && !m_bFilterMode)
                    count = PlainNameSearch();
                break;
            }
            // In filter mode the name search held stands (the filters narrow it when it is
            // counted), unless a re-search runs or it is the first search under a region taken
            // over from the keyword screen.
            if (!m_bFilterMode || m_bResearch || m_bFirstSearch) {
                m_bFirstSearch = 0;
                count = s->PoiUnitySearch(poi, static_cast<int>(m_bAltFlag), m_szKeyword);
            } else {
                count = m_anCount[0];
            }
            if (count == 0 && m_nAltButton == 1 &&
                ((!m_bExtendedDone && !m_bFilterMode) || (m_bFilterMode && m_bExtendedDone))) {
                BeginFrameWait();
                count = s->PoiUnityGetCount(poi, m_szKeyword);
                EndFrameWait();
                if (count > 0 && g_pFrame)
                    g_pFrame->PlaySoundCueDirect(kCueFallback);
                m_bExtendedDone = 1;
            }
            SortTab(0);
            count = s->PoiGetCount(poi, 0);
            break;
        case 1:
            count = SearchPhoneTab();
            break;
        case 2:
            s->PoiCancelSearch(poi);
            s->PoiClearCategories(poi);
            ApplyRegionFilter(2);
            if (m_adwGenreCode[2])
                s->PoiAddCategory(poi, m_adwGenreCode[2]);
            if (!m_bFilterMode)
                s->PoiUnityGetTotal(poi, m_szKeyword);
            SortTab(2);
            count = s->PoiGetCount(poi, 2);
            break;
        case 3:
            count = SearchThemeTab();
            break;
        case 4:
            count = SearchAddressTab();
            break;
        case 5:
            count = SearchPointTab();
            break;
        default:
            break;
        }
    }
    m_anCount[tab] = count;
    m_abSearched[tab] = 1;
    m_anTop[tab] = 0;
    DebugLog(u"{MenuSearchUnity} tab %d count %d\n", tab, count);
    FillTabPage(tab, tab == m_nCurTab);
}

void CMenuSearchUnity::FillTabPage(int tab, bool draw)
{
    if (m_bBusy || tab < 0 || tab >= kTabs)
        return;
    std::vector<PlaceRecord>& rows = m_aRows[tab];
    rows.clear();
    ISearch* s = UnityEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    const int want = std::min(kRowsPerPage, m_anCount[tab] - m_anTop[tab]);
    if (tab != 0 && tab != 2)
        ReadOtherPage(tab);
    else if (s && want > 0) {
        const int set = kSetOf[tab];
        if (s->PoiSeek(poi, m_anTop[tab], set)) {
            while (static_cast<int>(rows.size()) < want) {
                PoiSearchRecord record{};
                record.byAddrKind = 2;
                if (!s->PoiGetItem(poi, &record, set))
                    break;
                PlaceRecord place{};
                FormatPoiRecord(&place, &record);
                rows.push_back(place);
                if (!s->PoiMoveNext(poi, set))
                    break;
            }
        }
    }
    if (!draw)
        return;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        DrawRow(tab, r, true);
    ClearListRows(m_szScene, ListGroup(tab), static_cast<int>(rows.size()));
}

void CMenuSearchUnity::DrawRow(int tab, int row, bool highlight)
{
    const PlaceRecord& place = m_aRows[tab][static_cast<std::size_t>(row)];
    MugListRowDesc desc;
    desc.textCount = tab == 4 ? 1 : 2;
    desc.group = ListGroup(tab);
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    const std::u16string second = DistanceLine(place.dwDistance, place.szAddr);
    // A telephone row of a number search reads "number : name".
    char16_t label[PlaceRecord::NAME_UNITS + PlaceRecord::TEL_UNITS + 4] = {};
    if (tab == 1 && m_bNumeric)
        u16snprintf(label, std::size(label), u"%s : %s", place.szTel, place.szName);
    else
        u16cpy(label, std::size(label), place.szName);
    const char16_t* texts[2] = {label, second.c_str()};
    MugListRowRecord record;
    record.row = row;
    record.buttonsShown = 1;
    record.buttons[0] = kDestinationButton;
    RowLook(tab, place, row, desc, record);
    using In = CMenuSearchUnityInput;
    const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
    if (highlight && tab == 0 && parse && parse[In::PARSE_ADDRESS] && !parse[In::PARSE_STATION] &&
        !parse[In::PARSE_AREA]) {
        const std::u16string keyword = m_szKeyword;
        const std::size_t blank = keyword.find(u' ');
        const std::vector<BYTE> mask =
            MarkKeywordMatches(place.szName, keyword.substr(0, blank),
                               blank == std::u16string::npos ? u"" : keyword.substr(blank + 1));
        SetListRowEx(&desc, texts, &record, mask.data(), 0);
    } else {
        SetListRow(&desc, texts, &record, 0);
    }
    DebugLog(u"{MenuSearchUnity} row %d %s\n", m_anTop[tab] + row, label);
}

void CMenuSearchUnity::RedrawPage()
{
    for (int group : {10, 12, 14})
        ClearListRows(m_szScene, group, 0);
    for (int r = 0; r < static_cast<int>(m_aRows[m_nCurTab].size()); ++r)
        DrawRow(m_nCurTab, r, false);
    FocusRow(-2);
}

// ---- Paging ----

void CMenuSearchUnity::GoToRow(int index)
{
    if (index < 0 || index >= m_anCount[m_nCurTab])
        return;
    m_anTop[m_nCurTab] = index - index % kRowsPerPage;
    FillTabPage(m_nCurTab, true);
    FocusRow(-2);
    Redraw();
}

int CMenuSearchUnity::PageUp()
{
    if (m_anTop[m_nCurTab] < kRowsPerPage)
        return -1;
    GoToRow(m_anTop[m_nCurTab] - kRowsPerPage);
    return m_anTop[m_nCurTab];
}

int CMenuSearchUnity::PageDown()
{
    if (m_anTop[m_nCurTab] + kRowsPerPage >= m_anCount[m_nCurTab])
        return -1;
    GoToRow(m_anTop[m_nCurTab] + kRowsPerPage);
    return m_anTop[m_nCurTab];
}

// ---- Selection and hand-over ----

void CMenuSearchUnity::SelectRow(int)
{
    const int index = m_anFocus[m_nCurTab] - m_anTop[m_nCurTab];
    const std::vector<PlaceRecord>& rows = m_aRows[m_nCurTab];
    if (index >= 0 && index < static_cast<int>(rows.size())) {
        m_Place = rows[static_cast<std::size_t>(index)];
        m_Place.dwRowIndex = static_cast<DWORD>(m_anFocus[m_nCurTab]);
        m_bDetailFlag = m_Place.byAttr[2] || m_Place.byAttr[3] || m_Place.byAttr[5] ? 1 : 0;
        // A course result is no goal: its points are.
        if (m_nViewState != 7)
            m_bCourseFlag = m_Place.dwCategory == kCourseCategory && m_Place.byAttr[1] ? 1 : 0;
        // The row's course for the map screen (a picture's mark 255 is none).
        if (!m_bEasyRoute && m_nViewState != 7) {
            m_nCourseCount = m_Place.byAttr[1] == 255 ? 0 : m_Place.byAttr[1];
            if (g_pFrame)
                g_pFrame->m_nCourseCount = m_nCourseCount;
        }
        DebugLog(u"{MenuSearchUnity} row %d %s\n", m_anFocus[m_nCurTab], m_Place.szName);
    }
    if (m_nViewState != 7)
        HideDetailPopup();
    m_MapPreview.SetInfoMode(m_bEasyRoute ? 4 : m_bDetailFlag ? 1 : 0);
    if (index >= 0 && index < static_cast<int>(rows.size()) && m_anCount[m_nCurTab] > 0)
        m_MapPreview.SetPlace(&m_Place);
}

void CMenuSearchUnity::FocusRow(int row)
{
    const int group = ListGroup(m_nCurTab);
    if (row == -1) {
        SetFocusListObject(m_szScene, group, -1);
        return;
    }
    if (row == 0) {
        m_anFocus[m_nCurTab] = m_anTop[m_nCurTab];
        SetFocusListObject(m_szScene, group, 0);
        SelectRow(0);
        return;
    }
    const int shown = m_anFocus[m_nCurTab] - m_anTop[m_nCurTab];
    SetFocusListObject(m_szScene, group, shown >= 0 && shown < kRowsPerPage ? shown : -1);
}

void CMenuSearchUnity::SetDestinationFromRow(int row)
{
    const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
    if (parse && parse[CMenuSearchUnityInput::PARSE_LOT])
        return;
    const std::vector<PlaceRecord>& rows = m_aRows[m_nCurTab];
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    m_anFocus[m_nCurTab] = m_anTop[m_nCurTab] + row;
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_NOP_190), 0);
    m_bDetailShown = 0;
    m_Destination = rows[static_cast<std::size_t>(row)];
    m_Destination.dwRowIndex = static_cast<DWORD>(m_anFocus[m_nCurTab]);
    if (g_pFrame)
        g_pFrame->PlaySoundCue(kCueDestination);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Destination));
}

void CMenuSearchUnity::RowBadges(const PlaceRecord& place, int badges[2])
{
    constexpr BYTE kPicture = 255;
    badges[0] = badges[1] = 0;
    int n = 0;
    if (place.byAttr[0])
        badges[n++] = kBadgeTheme;
    if (place.byAttr[1])
        badges[n] = place.byAttr[1] == kPicture ? kBadgePicture : kBadgeCourse;
}

std::u16string CMenuSearchUnity::RecentEntryName(const char16_t* place, const char16_t* course, bool coursePoint)
{
    constexpr std::size_t kMaxUnits = 50, kFrame = 3, kPointCut = 46;
    const std::u16string name = place ? place : u"";
    if (!coursePoint)
        return name;
    const std::u16string courseName = course ? course : u"";
    if (courseName.size() + kFrame >= kMaxUnits)
        return courseName;
    std::u16string point = name;
    if (courseName.size() + point.size() + kFrame >= kMaxUnits)
        point.resize(kPointCut - courseName.size());
    return courseName + u" [" + point + u"]";
}

void CMenuSearchUnity::ShowOnMap()
{
    const int tab = m_nCurTab;
    const int row = m_anFocus[tab] - m_anTop[tab];
    if (row < 0 || row >= static_cast<int>(m_aRows[tab].size()))
        return;
    m_Place = m_aRows[tab][static_cast<std::size_t>(row)];
    m_Place.dwRowIndex = static_cast<DWORD>(m_anFocus[tab]);
    const int areaCode = CModules::GetProvinceAreaCode(static_cast<DWORD>(m_nTelProvince));
    if (tab == 1 && m_Place.szTel[0] && areaCode > 0) {
        char16_t phone[sizeof(PlaceRecord::szTel) / sizeof(char16_t)] = {};
        u16snprintf(phone, std::size(phone), u"0%d-%s", areaCode, m_Place.szTel);
        u16cpy(m_Place.szTel, std::size(m_Place.szTel), phone);
    }
    // A point of an open course is kept under the course's name: the course row is the tab's
    // current row (the course views keep it).
    constexpr BYTE kCourseMode = 6;
    constexpr int kMaxCoursePoints = 254;
    const bool coursePoint = m_nCourseMode == kCourseMode && m_nCourseCount >= 1 && m_nCourseCount <= kMaxCoursePoints;
    const std::u16string name = RecentEntryName(m_Place.szName, m_aRows[tab][static_cast<std::size_t>(row)].szName,
                                                coursePoint);
    if (coursePoint)
        u16cpy(m_Place.szName, std::size(m_Place.szName), name.c_str());
    if (ISearch* s = UnityEngine(); s && g_Modules.m_hRecentDb) {
        SYSTEMTIME clock{};
        g_Gps.GetLocalTime(&clock);
        s->RecentAdd(g_Modules.m_hRecentDb, m_Place.szTel, m_Place.lon, m_Place.lat, m_Place.dwCategory,
                     m_Place.dwAddrCode, 0, name.c_str(), static_cast<DWORD>(SystemTimeToSeconds(clock)),
                     m_Place.dwFlags);
    }
    if (m_bEasyRoute) {
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MAP_GOTO_POINT_EX), reinterpret_cast<LPARAM>(&m_Place));
        return;
    }
    LoadCoursePoints(m_aRows[tab][static_cast<std::size_t>(row)]);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    m_MapPreview.GoToPlace(1);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MAP_SHOW_PLACE), reinterpret_cast<LPARAM>(&m_Place));
}

void CMenuSearchUnity::DrawGetvars()
{
    if (m_nViewState == 4)
        return;
    m_bReady = 1;
    if (!m_nPendingDraw || m_bDrawn)
        return;
    if (m_nPendingDraw & kDrawPanel) {
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
        m_MapPreview.Show(m_szScene, 0, 0);
    }
    if (m_nPendingDraw & kDrawSelect)
        SelectRow(m_nViewState == 5 ? 1 : 0);
    if (m_nPendingDraw & kDrawInfo) {
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
        m_MapPreview.ShowInfo();
    }
    m_bDrawn = 1;
    DebugLog(u">> DrawGetvars!\n");
}

void CMenuSearchUnity::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                    int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                    DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    const COLORREF c = (state & kDisabled) ? COLORREF{0xAEAEAE} : (state & kPressed) ? COLORREF{0} : COLORREF{0xFFFFFF};
    // The tabs are dark in every state but disabled: their captions stay white while pressed.
    const COLORREF tab = (state & kDisabled) ? COLORREF{0xAEAEAE} : COLORREF{0xFFFFFF};
    if (group == kDetailGroup || group == kPictureGroup) {
        DrawDetailItem(group, object, RECT{left, top, right, bottom}, text, c);
        return;
    }
    if ((group == kHeaderGroup && object == 3) || (group == kScopeGroup && object == kScopeHead))
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 23, 0, 17, 0);
    else if (group == kHeaderGroup && object == 4) // the title, on the dark header
        g_pFrame->DrawTextBoxFit(text, left + 15, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 28, 0, 16, 0);
    else if (group == kTabGroup)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, tab, tab, 18, 0, 17, 0);
    else if (group == kScopeGroup) // dark on the drop-down's light keys
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 20, 0, 17, 0);
}

// ---- Views ----

void CMenuSearchUnity::UpdateView()
{
    if (m_nViewState == 6) {
        // The shared detail page of a theme place or a registered point.
        DebugLog(u"{MenuSearchUnity} view %d\n", m_nViewState);
        ShowNoResultNote();
        m_MapPreview.GoToPlace(0);
        if (m_nCurTab == 3) {
            ShowPlaceInfoPage();
            LoadPlacePictures();
        } else {
            ShowPointDetailPage();
        }
        Redraw();
        return;
    }
    g_MugStage.SetGroupRangeVisible(m_szScene, 1, kLastHiddenGroup, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, kTitleGroup, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, kScopeGroup, TRUE);
    FillScopeList();
    ShowTitle();
    g_MugStage.SetGroupVisible(m_szScene, kHeaderGroup, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, kTabGroup, TRUE);
    // The theme or course view takes the list's place.
    const int list = m_nViewState == 7 ? kCourseGroup : ListGroup(m_nCurTab);
    g_MugStage.SetGroupVisible(m_szScene, list, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, list + 1, TRUE);
    DebugLog(u"{MenuSearchUnity} view %d\n", m_nViewState);
    Redraw();
}

void CMenuSearchUnity::ShowTitle()
{
    const char16_t* title = m_Path.empty() ? m_szKeyword : m_nCurTab == 0 || !m_pInput ? m_Path.c_str() : nullptr;
    std::u16string keyword;
    if (u16cmp(m_aszGenreName[m_nCurTab], kAllGenres) != 0 && m_aszGenreName[m_nCurTab][0]) {
        keyword = std::u16string(m_szKeyword) + u"(" + m_aszGenreName[m_nCurTab] + u")";
        title = keyword.c_str();
    } else if (!title) {
        keyword = m_pInput->Keyword();
        title = keyword.c_str();
    }
    char16_t shown[80] = {};
    JamoToCompat(title, shown, std::size(shown));
    g_MugStage.SetObjectText(m_szScene, kHeaderGroup, 4, shown);
}

void CMenuSearchUnity::ShowTabs(int select, int rebuild)
{
    ShowTitle();
    for (int tab = 0; tab < kTabs; ++tab) {
        if (rebuild) {
            // The telephone tab without results names the province searched.
            char16_t name[kNameUnits + 2] = {};
            if (tab == 1 && m_anCount[1] <= 0 && m_szTelProvince[0])
                u16snprintf(name, std::size(name), u"☎%s", m_szTelProvince);
            else
                u16cpy(name, std::size(name), kTabNames[tab]);
            // An open theme or course view counts its places on the first tab, none on the others.
            const int count = m_nViewState != 7 ? m_anCount[tab] : tab == 0 ? static_cast<int>(m_CourseItems.size()) : 0;
            char16_t caption[kNameUnits + 12] = {};
            u16snprintf(caption, std::size(caption), u"%s\n(%d)", name, count);
            g_MugStage.SetObjectText(m_szScene, kTabGroup, tab, caption);
        }
        const int marked = m_nViewState == 7 ? 0 : m_nCurTab;
        g_MugStage.SetObjectCheck(m_szScene, kTabGroup, tab, tab == marked ? TRUE : FALSE);
    }
    if (select && m_nViewState == 7 && !m_CourseItems.empty())
        m_MapPreview.SetPlace(&m_CourseItems[0]);
    else if (select && m_anCount[m_nCurTab] > 0 && !m_aRows[m_nCurTab].empty())
        m_MapPreview.SetPlace(&m_aRows[m_nCurTab][0]);
    ShowNoResultNote();
    Redraw();
}

void CMenuSearchUnity::ShowNoResultNote()
{
    const bool none = m_nViewState <= 5 && m_nCurTab >= 0 && m_nCurTab < kTabs && m_anCount[m_nCurTab] <= 0;
    g_MugStage.SetObjectVisible(m_szScene, kGroundGroup, kNoResultNote, none ? TRUE : FALSE);
}

void CMenuSearchUnity::UpdateHeaderFlags()
{
    const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
    using In = CMenuSearchUnityInput;
    const bool variant = parse && (parse[In::PARSE_ALT_USED] || parse[In::PARSE_REGION_USED]);
    const BYTE altOnOff = m_bAltFlag ? 1 : 2;
    switch (m_nViewState) {
    case 0:
        m_nSortOrder = parse && parse[In::PARSE_STATION] ? 0 : 1;
        m_nAltButton = (parse && parse[In::PARSE_ADDRESS]) || variant || m_bExtendedDone ? 0 : altOnOff;
        m_bReSearchEnabled = parse && parse[In::PARSE_STATION] && EndsWith(m_szKeyword, u"맛집") ? 0 : 1;
        break;
    case 1:
        m_nSortOrder = 1;
        m_nAltButton = 0;
        m_bReSearchEnabled = 1;
        break;
    case 3:
        m_nSortOrder = 1;
        m_nAltButton = (parse && (parse[In::PARSE_AREA] || parse[In::PARSE_ADDRESS])) || variant || m_bExtendedDone
                           ? 0
                           : altOnOff;
        m_bReSearchEnabled = 0;
        break;
    case 4:
    case 7:
        m_nSortOrder = 0;
        m_nAltButton = 0;
        m_bReSearchEnabled = 0;
        break;
    case 6:
        break;
    default: // 2 and 5
        m_nSortOrder = 1;
        m_nAltButton = 0;
        m_bReSearchEnabled = 0;
        break;
    }
}

void CMenuSearchUnity::UpdateHeaderButtons()
{
    const bool results = m_anCount[m_nCurTab] > 0;
    g_MugStage.SetObjectVisible(m_szScene, kHeaderGroup, 3, m_nSortOrder && results ? TRUE : FALSE);
    g_MugStage.SetObjectText(m_szScene, kHeaderGroup, 3, m_nSortOrder == 2 ? u"명칭순" : u"거리순");
    g_MugStage.SetObjectVisible(m_szScene, kHeaderGroup, 2, m_nAltButton ? TRUE : FALSE);
    g_MugStage.SetObjectImageIndex(m_szScene, kHeaderGroup, 2, m_nAltButton == 1 ? 3 : 0);
    g_MugStage.SetObjectEnable(m_szScene, kHeaderGroup, 1, m_bReSearchEnabled ? TRUE : FALSE);
}

bool CMenuSearchUnity::CheckPhoneTabAllowed()
{
    if (m_bPhoneAllowed)
        return true;
    m_nCurTab = m_nViewState = 0;
    return false;
}

void CMenuSearchUnity::EmptyTab()
{
    m_MapPreview.ClearPlace();
    FocusRow(-1);
    ClearListRows(m_szScene, ListGroup(m_nCurTab), 0);
    m_MapPreview.GoToPlace(0);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
}

void CMenuSearchUnity::ShowTab(int tab)
{
    if (tab < 0 || tab >= kTabs)
        return;
    if (tab == 1 && !m_bPhoneAllowed) {
        CheckPhoneTabAllowed();
        ShowTabs(1, 0);
        MsgBoxDoModal(g_pMsgBox, kPhoneTooShort, nullptr, MSGBOX_BTN_CONFIRM, 0);
        Redraw();
    } else {
        m_nCurTab = m_nViewState = tab;
        HideDetailPopup();
        UpdateHeaderFlags();
        UpdateHeaderButtons();
        UpdateView();
        const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
        const bool area = parse && parse[CMenuSearchUnityInput::PARSE_AREA] && tab != 1;
        BeginFrameWait();
        if (tab == 1 && !m_abSearched[1] && m_anCount[1] > 0) {
            if (!m_bRegionFilter)
                ApplyMyZoneRegions(1);
            RunTabSearch(1);
        }
        if (tab == 4 && m_anCount[4] > 0 && g_Modules.m_hAddressDb && UnityEngine())
            UnityEngine()->AddrSeekNameResult(g_Modules.m_hAddressDb, 0);
        if (m_anCount[tab] > 0 && tab <= 4)
            RecountTab(tab, m_bMyZone || area ? 1 : 0);
        else if (m_anCount[tab] > 0)
            FillTabPage(tab, true);
        if (tab == 4 && m_anCount[4] > 0) {
            m_MapPreview.ClearPlace();
            m_MapPreview.GoToPlace(0);
        }
        if (m_anCount[tab] <= 0)
            EmptyTab();
        EndFrameWait();
        ShowTabs(1, 0);
    }
    if (m_anCount[m_nCurTab] > 0) {
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
        if (m_nCurTab != 4) {
            FocusRow(0);
            m_MapPreview.ShowInfo();
        }
    }
    Redraw();
}

// ---- Events ----

int CMenuSearchUnity::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    if (group != EV_SCOPE)
        CloseScopeList();
    if (DetailEvent(index, param, group)) {
        Redraw();
        return -1;
    }
    switch (group) {
    case EV_SCOPE:
        ToggleScopeList();
        return -1;
    case EV_SCOPE_ROW:
        ChooseScope(index);
        return -1;
    case EV_FRAME:
        m_Path.clear();
        if (m_pInput) {
            m_pInput->m_nSearchOrigin = 0;
            m_pInput->m_anParse[CMenuSearchUnityInput::PARSE_ALT_USED] = 0;
            m_pInput->m_anParse[CMenuSearchUnityInput::PARSE_REGION_USED] = 0;
        }
        ResetCommonList();
        // Leaving for the map, the main menu or the hub stops the place's audio guide.
        if (index >= 1 && index <= 3)
            StopPlaceAudio(index != 3);
        if (index == 0 && m_nViewState == 6)
            BackFromDetailPage();
        else if (index == 0 && m_nViewState == 7)
            BackFromCourseView();
        else if (index == 0)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 3);
        else if (index == 1)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        else if (index == 2)
            GoMenu(MENUID_MAIN, 0);
        else if (index == 3)
            m_bEasyRoute ? GoMenu(MENUID_EASYMODE, 0) : GoMenu(MENUID_SEARCH_MAIN, 1005);
        break;
    case EV_AGAIN: {
        if (m_pInput) {
            const DWORD* parse = m_pInput->m_anParse;
            using In = CMenuSearchUnityInput;
            const bool plain = m_anCount[0] > 0 && !parse[In::PARSE_LOT] && !parse[In::PARSE_AREA] &&
                               !parse[In::PARSE_STATION] && !parse[In::PARSE_ALT_USED] && !m_bExtendedDone;
            m_pInput->m_nSearchOrigin = plain ? 1 : 0;
        }
        m_nSubMenu = 3;
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
        m_MapPreview.GoToPlace(0);
        const int level = g_pFrame && g_pFrame->m_nMenuDepth > 0 ? g_pFrame->m_nMenuDepth - 1 : 0;
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_GOTO_LEVEL, static_cast<WORD>(level)),
                    MENUID_SEARCH_UNITY);
        break;
    }
    case EV_HEADER:
        if (index == 1 && m_nAltButton)
            AltSearch();
        else if (index == 2)
            OpenGenreFilter();
        else if (index == 0 && m_nSortOrder) {
            m_nSortOrder = m_nSortOrder == 1 ? 2 : 1;
            SortResults(1);
            m_anTop[m_nCurTab] = 0;
            FillTabPage(m_nCurTab, true);
            UpdateHeaderButtons();
            ShowTabs(1, 0);
            FocusRow(0);
        }
        break;
    case EV_TAB:
        // In a theme or course view the first tab stands for the view.
        if (m_nViewState == 7 && index == 0) {
            g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
            m_MapPreview.ShowInfo();
            break;
        }
        if (m_nViewState == 7)
            CloseCourseView();
        ShowTab(index);
        break;
    case EV_COURSE_HEADER:
        if (param == kThemeKind || param == kCourseKind)
            CloseCourseFromHeader();
        break;
    case EV_COURSE_ROW:
        if (m_nViewState == 7)
            CourseEvent(index, param);
        break;
    case EV_ROW:
        if (index == EV_PAGE_UP)
            PageUp();
        else if (index == EV_PAGE_DOWN)
            PageDown();
        else if (index == EV_PAGE_N || index == EV_PAGE_N + 1)
            GoToRow((param - 1) * kRowsPerPage);
        else if (index == EV_DESTINATION)
            SetDestinationFromRow(param);
        else if (param == EV_DESTINATION)
            SetDestinationFromRow(index);
        else if (param == kBadgeTheme || param == kBadgeCourse)
            OpenCourseFromRow(index, param);
        else if (param == kBadgePicture)
            OpenPicturePopup(index);
        else if (param == kPlaceInfoCell && m_nCurTab == 3)
            OpenPlaceInfo(index);
        else if (param == kPlaceInfoCell && m_nCurTab == 5)
            OpenPointDetail(index);
        else if (index >= 0 && index < static_cast<int>(m_aRows[m_nCurTab].size())) {
            m_anFocus[m_nCurTab] = m_anTop[m_nCurTab] + index;
            if (HandOnRow(index, true))
                break;
            SelectRow(0);
            SetFocusListObject(m_szScene, ListGroup(m_nCurTab), index);
            g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
            m_MapPreview.ShowInfo();
        }
        break;
    case EV_PREVIEW:
        m_nViewState = m_nCurTab;
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
        m_MapPreview.ShowInfo();
        break;
    case EV_INFO:
        if (index == 2) {
            const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
            const int row = m_anFocus[m_nCurTab] - m_anTop[m_nCurTab];
            if (parse && (parse[CMenuSearchUnityInput::PARSE_STATION] || parse[CMenuSearchUnityInput::PARSE_LOT])) {
                HandOnRow(row, false);
            } else {
                m_nCourseCount = m_bEasyRoute ? 0 : m_Place.byAttr[1];
                ShowOnMap();
            }
        } else if (index == 1 && !m_Place.IsEmpty() && !m_bCourseFlag) {
            m_Destination = m_Place;
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION),
                        reinterpret_cast<LPARAM>(&m_Destination));
        }
        break;
    default:
        break;
    }
    Redraw();
    return -1;
}

void CMenuSearchUnity::OnReturn(LPARAM result)
{
    OpenUserData(kUnityUserDataMask);
    MenuBase::OnReturn(result);
    if (m_bEasyRoute)
        SetListHeader(u"쉬운 길찾기", u"검색어입력", u"", u"");
    else
        SetListHeader(u"검색", u"통합검색", u"", u"");
    DropCourseData(false);
    // The easy-route road hands back what its preview chose, not a filter record.
    if (m_bEasyRoute && (result == kEasyGoalChosen || result == kEasyBack)) {
        EasyRouteReturn(result);
        return;
    }
    m_bDrawn = m_bReady = 0;
    m_nPendingDraw = 0;
    m_bBusy = 1;
    ReadReference();
    bool searched = false;
    if (result == 0) {
        for (int group : {10, 12, 14})
            SetFocusListObject(m_szScene, group, -1);
        if (m_nSubMenu != SUB_KEYWORD)
            m_nSubMenu = SUB_NONE;
    } else if (m_nSubMenu == SUB_REGION || m_nSubMenu == SUB_GENRE) {
        // The filter's record is taken once: the filter menu is forgotten with it, so that a later
        // return's small value (a 1 or 2 handed back from a screen above) is never read as one.
        const int filter = m_nSubMenu;
        m_nSubMenu = SUB_NONE;
        if (filter == SUB_REGION)
            TakeRegionFilter(*reinterpret_cast<const RegionRecord*>(result));
        else
            TakeGenreFilter(*reinterpret_cast<const GenreFilterRecord*>(result));
        searched = true;
    }
    if (m_pInput && m_pInput->m_nSearchOrigin == 2 && m_nSubMenu == SUB_KEYWORD) {
        std::fill(std::begin(m_anCount), std::end(m_anCount), 0);
        m_nCurTab = m_nViewState = 0;
        u16cpy(m_szKeyword, std::size(m_szKeyword), m_pInput->Keyword().c_str());
        m_Path = m_Path.empty() ? std::u16string(m_szKeyword) : m_Path + u"▶" + m_szKeyword;
        RerunNameSearch(0, 2);
        m_nSubMenu = SUB_NONE;
        m_pInput->m_anParse[CMenuSearchUnityInput::PARSE_ADDRESS] = 0;
        searched = true;
    }
    m_bBusy = 0;
    if (m_pInput) {
        u16cpy(m_pInput->m_szScopeName, std::size(m_pInput->m_szScopeName), m_aszRegionName[m_nCurTab]);
        m_pInput->SetRegionFilter(&m_aRegion[m_nCurTab], m_adwRegionCode[m_nCurTab]);
    }
    if (m_nViewState != 7 && m_anCount[m_nCurTab] <= 0)
        SelectFirstNonEmptyTab();
    UpdateView();
    UpdateHeaderFlags();
    UpdateHeaderButtons();
    FillScopeList();
    if (searched)
        FillTabPage(m_nCurTab, true);
    else
        RedrawPage();
    ShowTabs(0, 1);
    if (m_anCount[m_nCurTab] <= 0) {
        m_MapPreview.SetInfoMode(0);
        m_MapPreview.ClearPlace();
    } else {
        m_nPendingDraw = kDrawPanel | kDrawSelect | kDrawInfo;
        FocusRow(searched ? 0 : -2);
        DrawGetvars();
    }
    // A station keyword whose stations are gone is a station keyword no more.
    DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
    if (parse && parse[CMenuSearchUnityInput::PARSE_STATION] && UnityEngine() &&
        UnityEngine()->PoiUnityNext(g_Modules.m_hPoiDb, m_szKeyword) == 0)
        parse[CMenuSearchUnityInput::PARSE_STATION] = 0;
    // The business popup shown last comes back with the screen.
    if (m_bDetailShown && m_nViewState != 6 && m_nViewState != 7)
        ShowItemDetail(0);
}

void CMenuSearchUnity::EasyRouteReturn(LPARAM result)
{
    if (result == kEasyGoalChosen) {
        // The goal is chosen: the keyword screen goes too, back to the easy-mode screen.
        if (m_bFilterMode)
            SetScopeMode(0, 0);
        for (int i = 0; i < 2; ++i)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), kEasyGoalChosen);
        return;
    }
    if (m_nViewState == 6) {
        UpdateView();
        SetCommonButtonState(m_bPoiAudioOn ? TRUE : FALSE);
        return;
    }
    m_nPendingDraw = 0;
    m_bDrawn = m_bReady = 0;
    UpdateView();
    RedrawPage();
    ShowTabs(1, 0);
}

void CMenuSearchUnity::StopPlaceAudio(bool off)
{
    if (off)
        m_bPoiAudioOn = 0;
    if (IVoiceGuide* v = g_Modules.Voice())
        v->StopPoiAudio(1);
}

void CMenuSearchUnity::Leave()
{
    // The place's audio guide does not outlive the screen.
    StopPlaceAudio(true);
    // The frame knows the drop-down open by its clicks: left open, its next press in the scene
    // would reach the keyword screen as a key.
    m_bDropOpen = 0;
    if (g_pFrame)
        g_pFrame->m_bUnityGroup18Open = 0;
    // A detail page or popup open goes with the screen.
    if (m_nViewState == 6) {
        ResetCommonList();
        m_nViewState = 0;
    }
    FreeCommonThumbs();
    m_Pictures.Free();
    FreePointDetail();
    FreePopupPicture();
    m_bDetailShown = 0;
    for (auto& rows : m_aRows)
        rows.clear();
    DropCourseData(true);
    m_Path.clear();
    g_MugStage.SetObjectVisible(m_szScene, kGroundGroup, kNoResultNote, FALSE);
    MenuBase::Leave();
    m_MapPreview.Hide();
    m_Place = PlaceRecord{};
    m_AddrRows.clear();
    m_Points.clear();
    if (ISearch* s = UnityEngine()) {
        const DWORD poi = g_Modules.m_hPoiDb, tel = g_Modules.m_hTelDb;
        s->PoiCancelSearch(poi);
        s->PoiClearCategories(poi);
        if (tel) {
            s->TelUnityFirst(tel);
            s->TelUnityNext(tel);
        }
        s->PoiEndSearch(poi);
        if (tel)
            s->TelEndSearch(tel);
        if (g_Modules.m_hAroundDb)
            s->AroundCancel(g_Modules.m_hAroundDb);
        if (g_Modules.m_hUserData)
            s->UserPointCloseGroup(g_Modules.m_hUserData, g_Profile.PointGroup());
    }
    CloseUserData(kCloseAllMask);
    CloseUserData(kCloseTrafficMask);
}
