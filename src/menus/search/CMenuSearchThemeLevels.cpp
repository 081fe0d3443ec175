// The theme screen's levels: entry by mode, the theme categories with the three featured themes,
// the festival and course lists, the searches of a chosen code with their result rows, paging,
// sorting, the sub-category popup, back and the path bar, and the event table.
#include "menus/search/CMenuSearchTheme.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/AdCheckFile.h"
#include "base/Profile.h"
#include "mug/MugObject.h"
#include "base/PoiFormat.h"
#include "mug/MugTextFit.h"
#include "menus/search/OwnSceneText.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/IVoiceGuide.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/NavMessages.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int kThemeLevelsGroundGroup = 0, kFeaturedGroup = 1, kCategoryGroup = 2, kSubListGroup = 5,
              kResultHeadGroup = 7, kThemeLevelsResultGroup = 8, kResultPageGroup = 9, kThemeLevelsPlaceGroup = 10,
              kPlaceHeadGroup = 11, kThemeLevelsInfoGroup = 12, kThemeLevelsTitleGroup = 14, kPopupGroup = 15,
              kPopupRowGroup = 16, kPopupLastGroup = 17, kLayoutGroup = 18;
// The user values of a picture that reports no event of its own (the stage's default).
constexpr int kNoEvent = 0xFFFF;
constexpr int kThemeLevelsNoIcon = 100;
constexpr int kCellRow = 0, kThemeLevelsCellDetail = 4, kCellLinked = 5, kCellCourse = 6, kThemeLevelsCellRoute = 10005;
constexpr int kThemeLevelsPageUp = 10000, kThemeLevelsPageDown = 10001, kThemeLevelsGoToPage = 10002,
              kGoToPage2 = 10003;
constexpr const char16_t* kRestaurantLabels[6] = {u"전체맛집", u"한식", u"중식", u"일식", u"양식", u"기타"};

ISearch* ThemeLevelsEngine() { return g_Modules.Search(); }

std::u16string DistanceRowText(DWORD metres, const char16_t* address)
{
    char16_t text[80] = {};
    if (metres >= 1000)
        u16snprintf(text, std::size(text), u"[%.2fkm] %s", metres * 0.001, address);
    else
        u16snprintf(text, std::size(text), u"[%dm] %s", static_cast<int>(metres), address);
    return text;
}

int CategoryIcon(const PlaceRecord& place)
{
    const int icon = g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(place.dwCategory),
                                                                (place.dwFlags & PlaceRecord::FLAG_SECOND_ICON) ? 1 : 0)
                                 : -1;
    return icon < 0 ? kThemeLevelsNoIcon : icon;
}

} // namespace

CMenuSearchTheme::~CMenuSearchTheme()
{
    ClearDetailRecord();
    FreeSearchRequest(&m_PlaceInfo);
    FreePhotos();
}

void CMenuSearchTheme::Release()
{
    ResetSearchRequest(&m_PlaceInfo);
    ClearDetailRecord();
    if (ISearch* s = ThemeLevelsEngine()) {
        if (g_Modules.m_hAroundDb)
            s->AroundCancel(g_Modules.m_hAroundDb);
        if (g_Modules.m_hThemeDb)
            s->ThemeReset(g_Modules.m_hThemeDb);
    }
    g_Modules.CloseThemeSearch();
    m_aCategories.clear();
    m_aResults.clear();
    m_aPlaces.clear();
    if (g_pFrame)
        g_pFrame->m_nCourseCount = g_pFrame->m_nCourseIndex = 0;
}

void CMenuSearchTheme::CloseUserData(DWORD)
{
    if (ISearch* s = ThemeLevelsEngine(); s && g_Modules.m_hAroundDb)
        s->AroundCancel(g_Modules.m_hAroundDb);
}

void CMenuSearchTheme::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    if (kind == 2)
        m_dwDetailSource = 0;
    m_strLastMessage = text ? text : u"";
    DebugLog(u"{MenuSearchTheme} message %s\n", m_strLastMessage.c_str());
    MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0);
    Redraw();
}

void CMenuSearchTheme::ResetLevel()
{
    if (m_dwListState == ST_CATEGORIES)
        SaveFilterState();
}

// ---- Entry and exit ----

void CMenuSearchTheme::Enter(LPARAM param)
{
    OpenUserData(USERDATA_RECENT);
    OpenAroundSearchData();
    m_dwMode = static_cast<DWORD>(param) & 0xFFFF;
    m_dwParam = static_cast<DWORD>(param) >> 16;
    m_dwDetailSource = m_dwResultCount = m_bMapShown = m_dwRegionCode = m_dwPhotoIndex = m_bMode5 = m_bRestaurants = 0;
    m_szSubLabel[0] = 0;
    m_nSavedMark = -1;
    m_bySortOrder = m_bySortEnabled = 1;
    m_bDetailShown = m_bPopupOpen = m_bFromFilter = 0;
    m_nMark = -1;
    m_nFocusRow = -1;
    m_nFocusDetailRow = 0;
    m_byPreviewFlags = 0;
    m_bDrawCalled = m_bApplied = m_bPathBarDrawn = 0;
    m_aResults.clear();
    m_aPlaces.clear();
    m_nResultTop = m_nPlaceTop = 0;
    m_nSelected = m_nSelectedPlace = -1;
    if (!m_pMapPreview)
        m_pMapPreview = &m_MapPreview;
    MenuBase::Enter(param);
    // The panel, the popup and the layout templates stay hidden until asked for.
    HideInfoPanel();
    ShowCategoryPopup(false);
    g_MugStage.SetGroupRangeVisible(m_szScene, kPopupGroup, kLayoutGroup, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, 13, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, TRUE);
    SetListHeader(u"검색", u"테마검색", u"", u"");
    switch (m_dwMode) {
    case MODE_RESTAURANTS: {
        BeginFrameWait();
        m_bySortOrder = 2;
        m_dwListState = ST_RESULTS;
        m_adwLevelParam[ST_RESULTS] = 0;
        m_dwSearchKind = kKindRestaurants;
        m_dwCategorySearched = kKindRestaurants;
        ResetPath(ST_RESULTS);
        SetSubCategory(0);
        ISearch* s = ThemeLevelsEngine();
        int count = 0;
        if (s && g_Modules.m_hAroundDb) {
            s->AroundGetTheme(g_Modules.m_hAroundDb, m_dwThemeCode, 0, 0);
            SortResults(false);
            count = s->AroundSetPageSize(g_Modules.m_hAroundDb, 0);
        }
        m_dwResultCount = static_cast<DWORD>(std::max(0, count));
        LoadCategoryList(false);
        UpdateView();
        FillResultRows();
        m_bRestaurants = 1;
        DebugLog(u"{MenuSearchTheme} state %d kind %d count %d\n", static_cast<int>(m_dwListState),
                 static_cast<int>(m_dwSearchKind), count);
        if (count > 0) {
            // The first restaurant in the information panel; the preview opens once drawn.
            m_nSelected = 0;
            SetFocusListItem(0);
            PrepareRowDetail(0);
            m_byPreviewFlags |= PF_OPEN;
            DrawGetvars();
        } else {
            SetButtonState(-1);
        }
        EndFrameWait();
        break;
    }
    case MODE_MAP_PLACE:
        m_dwListState = ST_COURSES;
        m_dwDetailSource = 0;
        ResetLevel();
        ResetSearchRequest(&m_PlaceInfo);
        if (g_pFrame)
            g_pFrame->GetPlaceInfo(&m_PlaceInfo, m_adwPhotoSize, m_adwPhotoOffset);
        g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, TRUE);
        m_MapPreview.GoToPlace(0);
        UpdateView();
        u16snprintf(m_szFilePath, std::size(m_szFilePath), u"%s\\Korea.gti", g_Profile.DataFolder());
        ShowDetail();
        if (g_pFrame && g_pFrame->m_bPoiAudioPlaying) {
            m_bAudio = 1;
            SetCommonButtonState(1);
        }
        m_bMode5 = 1;
        break;
    default:
        m_dwListState = ST_CATEGORIES;
        m_adwLevelParam[ST_CATEGORIES] = 0;
        m_dwSearchKind = 0;
        ResetPath(ST_CATEGORIES);
        m_bBackReload = 0;
        m_nCategoryTop = 0;
        UpdateView();
        LoadThemeLevel(0, false);
        m_byPreviewFlags = PF_OPEN;
        ApplyPreviewFlags();
        break;
    }
    UpdateFocusGroup();
}

void CMenuSearchTheme::Leave()
{
    FreeCurrentList();
    FreeCommonThumbs();
    FreePhotos();
    ResetSearchRequest(&m_PlaceInfo);
    ClearDetailRecord();
    if (m_dwMode != MODE_MAP_PLACE) {
        if (ISearch* s = ThemeLevelsEngine()) {
            if (g_Modules.m_hAroundDb)
                s->AroundCancel(g_Modules.m_hAroundDb);
            if (g_Modules.m_hThemeDb)
                s->ThemeReset(g_Modules.m_hThemeDb);
        }
    }
    g_Modules.CloseThemeSearch();
    if (g_pFrame)
        g_pFrame->m_nCourseCount = 0;
    ResetCommonList();
    ShowCategoryPopup(false);
    MenuBase::Leave();
    m_MapPreview.Hide();
    SaveFilterState();
    CloseUserData(31999);
    CloseUserData(31744);
    if (m_dwMode == MODE_MAP_PLACE && g_pFrame) {
        // The map's place statistics: the record the route button marked is written once.
        if (g_pFrame->m_nThemeStatPending == 5) {
            g_AdCheck.AddRecord(5, g_pFrame->m_abThemeStat5);
            std::memset(g_pFrame->m_abThemeStat5, 0, sizeof g_pFrame->m_abThemeStat5);
        } else if (g_pFrame->m_nThemeStatPending == 4) {
            g_AdCheck.AddRecord(4, g_pFrame->m_abThemeStat4);
            std::memset(g_pFrame->m_abThemeStat4, 0, sizeof g_pFrame->m_abThemeStat4);
        }
        g_pFrame->m_nThemeStatPending = -1;
    }
}

void CMenuSearchTheme::OnReturn(LPARAM result)
{
    OpenUserData(USERDATA_RECENT | USERDATA_AROUND);
    MenuBase::OnReturn(result);
    if (g_pFrame)
        g_pFrame->m_nCourseCount = g_pFrame->m_nCourseIndex = 0;
    SetListHeader(u"검색", u"테마검색", u"", u"");
    g_MugStage.SetGroupVisible(m_szScene, kPathBarGroup, FALSE);
    if (IsCourseKind() && m_dwListState == ST_DETAIL)
        g_MugStage.SetObjectText(kCommonScene, 0, 5, u"코스탐색");
    LayoutPathBar(m_dwCategorySearched);
    if (m_bMapShown) {
        ReturnFromMap();
        return;
    }
    m_byPreviewFlags = 0;
    m_bDrawCalled = m_bApplied = 0;
    if (result) {
        ReturnWithRegion(*reinterpret_cast<const RegionRecord*>(result));
        return;
    }
    if (m_nReturnLevel >= 0) {
        // A path-bar level below the region levels was pressed in the region filter.
        const int level = m_nReturnLevel;
        m_nReturnLevel = -1;
        if (m_nMark > level)
            SaveFilterState();
        GoToPathLevel(level);
        return;
    }
    // A sub-menu left without a choice: the parked filter state and its region levels again.
    LoadCategoryList(false);
    RestoreFilterState();
    if (m_nMark >= 0)
        for (int k = 0; k < 3; ++k)
            if (m_Region.szName[k][0] && u16cmp(m_Region.szName[k], u"전체") != 0)
                PushPath(static_cast<DWORD>(k + 1), m_Region.szName[k]);
    UpdateView();
    ShowPathBar();
    m_bPathBarDrawn = 1;
    if (m_dwResultCount == 0) {
        HideInfoPanel();
        g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, TRUE);
    }
    RefillRows();
    SetFocusListItem(-2);
    if (m_bPathBarDrawn)
        m_bPathBarDrawn = 0;
    else
        ShowPathBar();
    // The lists of states 0-2 have no detail: the panel is not asked for there.
    if (m_dwListState >= ST_RESULTS) {
        PrepareRowDetail(SelectedIndex());
        DrawGetvars();
    }
}

// A region chosen in the region filter: the deepest named level is searched again (not when it is
// the region already searched, nor when every level reads "전체").
void CMenuSearchTheme::ReturnWithRegion(const RegionRecord& region)
{
    m_nFocusRow = 0;
    m_Region = region;
    m_bFromFilter = 1;
    if (m_Region.dwCode[0] != 0) {
        int level = -1;
        for (int k = 2; k >= 0 && level < 0; --k)
            if (m_Region.dwCode[k] != 0 && m_Region.szName[k][0] && u16cmp(m_Region.szName[k], u"전체") != 0)
                level = k;
        if (level >= 0 && m_dwRegionCode != m_Region.dwCode[level]) {
            m_aResults.clear();
            u16cpy(m_szRegionName, kRegionNameUnits, m_Region.szName[level]);
            m_dwRegionCode = m_Region.dwCode[level];
            BeginFrameWait();
            UpdateView();
            RunSearch(false);
            EndFrameWait();
        } else if (level >= 0) {
            LoadCategoryList(false);
            ShowPathBar();
            UpdateView();
            m_bPathBarDrawn = 1;
            RefillRows();
        }
    } else {
        // The whole country.
        u16cpy(m_szRegionName, kRegionNameUnits, m_Region.szName[0]);
        m_dwRegionCode = 0;
        BeginFrameWait();
        RunSearch(false);
        EndFrameWait();
    }
    m_bFromFilter = 0;
    if (m_dwResultCount == 0) {
        g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, TRUE);
        m_MapPreview.Hide();
        HideInfoPanel();
        LoadCategoryList(false);
        ShowPathBar();
        UpdateView();
        m_bPathBarDrawn = 1;
        SetFocusListItem(-2);
        ClearListRows(m_szScene, kThemeLevelsResultGroup, 0);
        ShowMessage(4, 0, 3, 0, u"검색 결과가 존재하지 않습니다.", 0);
    }
    if (m_bPathBarDrawn)
        m_bPathBarDrawn = 0;
    else
        ShowPathBar();
    m_nFocusRow = m_nFocusDetailRow = 0;
    SetFocusListItem(0);
    if (m_dwResultCount > 0) {
        m_nSelected = 0;
        if (m_bDetailShown)
            PrepareRowDetail(0);
        else
            PrepareRowPreview(0);
    }
    DrawGetvars();
}

// Back from a place shown on the map: the detail page, or the list with its row as it was shown.
void CMenuSearchTheme::ReturnFromMap()
{
    ReturnToDetail();
    if (m_dwMode == MODE_MAP_PLACE) {
        ShowDetail();
        if (g_pFrame && g_pFrame->m_bPoiAudioPlaying) {
            m_bAudio = 1;
            SetCommonButtonState(1);
        }
        m_bMapShown = 0;
        return;
    }
    if (m_dwListState == ST_RESULTS && IsFileKind()) {
        ListThemeFiles();
        FillFileRows();
    } else {
        RefillRows();
    }
    SetFocusListItem(-2);
    if (m_dwListState != ST_DETAIL && m_dwListState != ST_PLACE_DETAIL) {
        if (m_bDetailShown)
            ShowCurrentDetail();
        else
            PrepareCurrentDetail();
        DrawGetvars();
    }
    m_bMapShown = 0;
    SetCommonButtonState(m_bAudio);
}

void CMenuSearchTheme::ReturnToDetail()
{
    const bool detailPage = m_dwListState == ST_DETAIL || m_dwListState == ST_PLACE_DETAIL || m_dwMode == MODE_MAP_PLACE;
    if (detailPage && m_bMapShown) {
        ResetLevel();
        g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, TRUE);
        m_MapPreview.Hide();
        SetListHeader(u"검색", u"테마검색", u"", u"");
        UpdateView();
        if (m_dwMode != MODE_MAP_PLACE)
            ShowDetail();
        return;
    }
    UpdateView();
    LoadCategoryList(false);
    ShowPathBar();
    m_byPreviewFlags = 0;
    m_bDrawCalled = m_bApplied = 0;
}

// Back from the places of a result by the list header's back cell: the result again, its place
// handed back to the preview.
void CMenuSearchTheme::CloseLevelItem()
{
    m_aPlaces.clear();
    PopPath();
    m_dwListState = ST_RESULTS;
    UpdateView();
    if (IsFileKind()) {
        FillFileRows();
        m_bDetailShown = 1;
    } else {
        RefillRows();
    }
    SetFocusListItem(-2);
    const bool detail = m_bDetailShown != 0;
    if (detail)
        PrepareRowDetail(m_nSelected);
    else
        PrepareRowPreview(m_nSelected);
    m_MapPlace = m_LevelItem;
    m_LevelItem = PlaceRecord{};
    // A file's items have no level item: the preview keeps the place it has.
    const bool located = m_MapPlace.lon != 0 || m_MapPlace.lat != 0;
    if (!detail) {
        const PlaceRecord* row = SelectedRow();
        const bool course = IsCourseKind() && m_dwListState == ST_RESULTS;
        m_MapPreview.SetInfoMode(course ? 5 : row && !row->byPlainPoint ? 1 : 0);
        g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, FALSE);
    }
    if (located)
        m_MapPreview.SetPlace(&m_MapPlace);
    if (!detail)
        m_MapPreview.ShowInfo();
    ShowPathBar();
    UpdateFocusGroup();
    Redraw();
}

// ---- Levels ----

int CMenuSearchTheme::LoadThemeLevel(DWORD code, bool push)
{
    ISearch* s = ThemeLevelsEngine();
    const DWORD around = g_Modules.m_hAroundDb;
    if (!s || !around)
        return 0;
    const DWORD state = m_dwListState;
    int count = 0;
    if (state == ST_CATEGORIES)
        count = s->AroundGetThemeList(around);
    else if (state == ST_FESTIVALS)
        count = s->AroundGetFestivalCount(around, m_adwLevelParam[ST_FESTIVALS]);
    else if (state == ST_COURSES)
        count = s->AroundGetCourseCount(around, m_adwLevelParam[ST_COURSES]);
    else {
        FillThemeRows();
        return 0;
    }
    if (count <= 0) {
        // An empty level shows no rows: the list's items are the level above's no more.
        m_aCategories.clear();
        FillThemeRows();
        return 0;
    }
    if (push && code != kKindSharedThemes) {
        PushPath(state, m_szTitle);
        ShowPathBar();
        UpdateView();
    }
    std::vector<ThemeListRecord> records(static_cast<std::size_t>(count));
    if (state == ST_CATEGORIES)
        s->AroundGetThemeItem(around, records.data());
    else if (state == ST_FESTIVALS)
        s->AroundGetFestivalItem(around, records.data(), m_adwLevelParam[ST_FESTIVALS]);
    else
        s->AroundGetCourseItem(around, records.data(), m_adwLevelParam[ST_COURSES]);
    m_aCategories.clear();
    std::size_t first = 0;
    if (state == ST_CATEGORIES) {
        // The first three are the featured themes: a name of four characters or more loses its
        // last four for " !" (shorter names are kept whole).
        for (std::size_t i = 0; i < 3 && i < records.size(); ++i) {
            ThemeListRecord& r = records[i];
            r.szName[ThemeListRecord::NAME_UNITS - 1] = 0;
            const std::size_t len = u16len(r.szName);
            if (len >= 4) {
                r.szName[len - 4] = u' ';
                r.szName[len - 3] = u'!';
                r.szName[len - 2] = 0;
            }
            m_aFeatured[i] = r;
        }
        first = 3;
    }
    for (std::size_t i = first; i < records.size(); ++i) {
        records[i].szName[ThemeListRecord::NAME_UNITS - 1] = 0;
        m_aCategories.push_back(records[i]);
    }
    if (m_nCategoryTop >= static_cast<int>(m_aCategories.size()))
        m_nCategoryTop = 0;
    FillThemeRows();
    DebugLog(u"{MenuSearchTheme} state %d kind %d count %d\n", static_cast<int>(state), static_cast<int>(code), count);
    return count;
}

void CMenuSearchTheme::FillThemeRows()
{
    const int group = m_dwListState == ST_CATEGORIES ? kCategoryGroup : kSubListGroup;
    const int rows = std::min(kCategoryRows, static_cast<int>(m_aCategories.size()) - m_nCategoryTop);
    int written = 0;
    for (int i = 0; i < rows; ++i) {
        const ThemeListRecord& r = m_aCategories[static_cast<std::size_t>(m_nCategoryTop + i)];
        MugListRowDesc desc;
        desc.textCount = 1;
        desc.group = group;
        u16cpy(desc.scene, std::size(desc.scene), m_szScene);
        desc.imageColumnCount = 1;
        desc.columnImage[0] = kThemeLevelsNoIcon;
        desc.columnImageIsIcon[0] = 1;
        const char16_t* texts[1] = {r.szName};
        MugListRowRecord record;
        record.row = i;
        SetListRow(&desc, texts, &record, 0);
        ++written;
    }
    ClearListRows(m_szScene, group, written);
}

void CMenuSearchTheme::ChooseCategoryRow(int row)
{
    const int index = row + m_nCategoryTop;
    if (index < 0 || index >= static_cast<int>(m_aCategories.size()))
        return;
    BeginFrameWait();
    const ThemeListRecord r = m_aCategories[static_cast<std::size_t>(index)];
    const DWORD code = r.dwCode;
    u16cpy(m_szTitle, kLabelUnits, r.szName);
    m_nFocusRow = index;
    const DWORD before = m_dwListState;
    const std::vector<ThemeListRecord> keep = m_aCategories;
    const int keepTop = m_nCategoryTop;
    m_dwListState = before + 1;
    m_adwLevelParam[m_dwListState] = code;
    m_nCategoryTop = 0;
    const int count = m_dwListState <= ST_COURSES ? LoadThemeLevel(code, true) : 0;
    if (count > 0) {
        UpdateView();
        UpdateFocusGroup();
        EndFrameWait();
        return;
    }
    m_dwListState = before;
    m_aCategories = keep;
    m_nCategoryTop = keepTop;
    m_dwSearchKind = code;
    if (code == kKindRestaurants)
        SetSubCategory(0);
    if (code == kKindFestivals) {
        DWORD month = 0;
        const GpsFix fix = g_Gps.GetFix();
        if (fix.fixType != 0) {
            SYSTEMTIME st{};
            g_Gps.GetLocalTime(&st);
            month = st.wMonth;
        }
        SetSubCategory(static_cast<int>(month));
    }
    m_dwRegionCode = 0;
    const int found = RunSearch(false);
    EndFrameWait();
    if (found > 0) {
        UpdateFocusGroup();
        // The first row focused and shown in the information panel (or, a plain point, on the
        // preview); the preview's steps run now, once.
        m_nSelected = 0;
        SetFocusListItem(0);
        PrepareRowDetail(0);
        const DWORD applied = m_bApplied;
        DrawGetvars();
        if (applied)
            ApplyOnActivate();
        return;
    }
    m_dwListState = before;
    UpdateFocusGroup();
    UpdateView();
    FillThemeRows();
    if (code == kKindSharedThemes || code == kKindDriverCourses) {
        SetFocusRow(-1);
        ShowMessage(2, 0, 3, 0, u"공유테마 파일이 없습니다.", 0);
    } else {
        ShowMessage(4, 0, 3, 0, u"검색 결과가 존재하지 않습니다.", 0);
    }
}

int CMenuSearchTheme::RunSearch(bool detail)
{
    if (detail) {
        FetchRowDetail(m_dwListState == ST_PLACES ? m_nSelectedPlace : m_nSelected);
        m_dwListState = m_dwListState == ST_PLACES ? ST_PLACE_DETAIL : ST_DETAIL;
        return 1;
    }
    ISearch* s = ThemeLevelsEngine();
    const DWORD around = g_Modules.m_hAroundDb;
    if (!s || !around) {
        ShowMessage(0, 0, 3, 0, u"테마 파일이\n설치되어 있지 않습니다.", 0);
        return 0;
    }
    s->AroundBegin(around);
    s->AroundReset(around);
    const DWORD code = m_bRestaurants ? kKindRestaurants : m_dwSearchKind;
    m_dwCategorySearched = code;
    if (code == kKindSharedThemes || code == kKindDriverCourses) {
        m_bySortOrder = m_bySortEnabled = 0;
    } else {
        m_bySortOrder = code == kKindRestaurants ? 2 : 1;
        m_bySortEnabled = 1;
    }
    const DWORD before = m_dwListState;
    if (code != 0)
        m_dwListState = ST_RESULTS;
    m_nResultTop = 0;
    int count = 0;
    if (m_dwMode == MODE_AROUND) {
        s->AroundSetCategory(around, code);
        // The map cursor while the map follows the car, else the car itself.
        LonLat at{};
        if (IMapDisplay* display = g_Modules.Display()) {
            if (!g_pFrame || g_pFrame->m_bCarSync) {
                display->GetCursorPos(0, &at);
            } else {
                display->GetCarPosition(0, &at);
                display->GetCarAngle(0);
            }
        }
        s->AroundSearch(around, at.lon, at.lat, 10000, 1, 1, 0);
        count = s->AroundSetPageSize(around, 0);
    } else if (code == kKindSharedThemes || code == kKindDriverCourses) {
        LayoutPathBar(code);
        count = ListThemeFiles();
        DebugLog(u"{MenuSearchTheme} state %d kind %d count %d\n", ST_RESULTS, static_cast<int>(code), count);
        if (count > 0) {
            m_byPreviewFlags = 0;
            m_bDrawCalled = m_bApplied = 0;
            PushPath(ST_RESULTS, m_szTitle);
            UpdateView();
            ShowPathBar();
            FillFileRows();
        } else {
            m_dwListState = before;
        }
        return count;
    } else {
        LayoutPathBar(code);
        const bool festival = code == kKindFestivals;
        const DWORD searched = code == kKindRestaurants ? m_dwThemeCode : festival ? kKindFestivals + m_dwFestivalMonth : code;
        s->AroundGetTheme(around, searched, m_dwRegionCode, festival ? 1 : 0);
        SortResults(false);
        count = s->AroundSetPageSize(around, 0);
    }
    DebugLog(u"{MenuSearchTheme} state %d kind %d count %d\n", ST_RESULTS, static_cast<int>(code), count);
    m_dwResultCount = static_cast<DWORD>(std::max(0, count));
    if (count <= 0) {
        m_aResults.clear();
        return 0;
    }
    s->AroundEndSearch(around, 0);
    LoadCategoryList(false);
    if (!m_bFromFilter)
        PushPath(ST_RESULTS, m_szTitle);
    m_byPreviewFlags = 0;
    m_bDrawCalled = m_bApplied = 0;
    UpdateView();
    ShowPathBar();
    FillResultRows();
    return count;
}

void CMenuSearchTheme::SortResults(bool refill)
{
    ISearch* s = ThemeLevelsEngine();
    const DWORD around = g_Modules.m_hAroundDb;
    if (!s || !around)
        return;
    LonLat at{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCursorPos(0, &at);
    m_lMapLon = at.lon;
    m_lMapLat = at.lat;
    if (m_bySortOrder == 2)
        s->AroundSortByNameAt(around, at.lon, at.lat);
    else
        s->AroundSortByDistanceAt(around, at.lon, at.lat);
    if (refill) {
        m_dwResultCount = static_cast<DWORD>(std::max(0, s->AroundSetPageSize(around, 0)));
        m_nResultTop = 0;
        FillResultRows();
    }
}

void CMenuSearchTheme::FillResultRows()
{
    ISearch* s = ThemeLevelsEngine();
    const DWORD around = g_Modules.m_hAroundDb;
    m_aResults.clear();
    const int rows = std::min(kResultRows, static_cast<int>(m_dwResultCount) - m_nResultTop);
    if (s && around && rows > 0)
        s->AroundSeek(around, m_nResultTop, 0);
    for (int i = 0; s && around && i < rows; ++i) {
        PoiSearchRecord poi{};
        poi.byAddrKind = 2;
        const int got = s->AroundGetItem(around, &poi, 0);
        if (got) {
            PlaceRecord place{};
            FormatPoiRecord(&place, &poi);
            FormatPoiPhone(&place, &poi);
            char16_t address[64] = {};
            g_Modules.GetAddressText(place.dwAddrCode, address, std::size(address));
            u16snprintf(place.szAddr, PlaceRecord::ADDR_UNITS, u"[%s]", address);
            place.dwRowIndex = static_cast<DWORD>(m_nResultTop + i);
            m_aResults.push_back(place);
        }
        if (!s->AroundMoveNext(around, 0))
            break;
    }
    RefillRows();
}

// Draws the rows the lists hold: results (state 7) or places and file items (state 9).
void CMenuSearchTheme::RefillRows()
{
    if (m_dwListState == ST_PLACES) {
        FillPlaceRows();
        return;
    }
    if (m_dwListState != ST_RESULTS)
        return;
    if (IsFileKind()) {
        FillFileRows();
        return;
    }
    int written = 0;
    for (const PlaceRecord& place : m_aResults) {
        MugListRowDesc desc;
        desc.textCount = 2;
        desc.group = kThemeLevelsResultGroup;
        u16cpy(desc.scene, std::size(desc.scene), m_szScene);
        desc.imageColumnCount = 1;
        desc.columnImage[0] = CategoryIcon(place);
        desc.columnImageIsIcon[0] = 1;
        const std::u16string second = DistanceRowText(place.dwDistance, place.szAddr);
        const char16_t* texts[2] = {place.szName, second.c_str()};
        MugListRowRecord record;
        record.row = written;
        record.buttonsShown = 1;
        record.buttons[0] = place.byPlainPoint ? 0 : kThemeLevelsCellDetail;
        record.buttons[1] = place.byAttr[0] || place.byAttr[4] ? kCellLinked : 0;
        record.buttons[2] = place.byAttr[1] >= 1 && place.byAttr[1] <= 254 ? kCellCourse : 0;
        record.buttons[3] = kThemeLevelsCellRoute;
        SetListRow(&desc, texts, &record, 0);
        if (++written >= kResultRows)
            break;
    }
    ClearListRows(m_szScene, kThemeLevelsResultGroup, written);
    char16_t page[16] = {};
    const int pages = (static_cast<int>(m_dwResultCount) + kResultRows - 1) / kResultRows;
    u16snprintf(page, std::size(page), u"%d/%d", pages ? m_nResultTop / kResultRows + 1 : 0, pages);
    g_MugStage.SetObjectText(m_szScene, kResultPageGroup, 2, page);
}

void CMenuSearchTheme::FreeCurrentList()
{
    if (m_dwListState <= ST_COURSES)
        m_aCategories.clear();
    else if (m_dwListState == ST_RESULTS)
        m_aResults.clear();
    else if (m_dwListState == ST_PLACES)
        m_aPlaces.clear();
}

std::vector<PlaceRecord>* CMenuSearchTheme::CurrentRows()
{
    if (m_dwListState == ST_RESULTS || m_dwListState == ST_DETAIL)
        return &m_aResults;
    if (m_dwListState == ST_PLACES || m_dwListState == ST_PLACE_DETAIL)
        return &m_aPlaces;
    return nullptr;
}

int CMenuSearchTheme::CurrentTop() const
{
    return m_dwListState == ST_PLACES || m_dwListState == ST_PLACE_DETAIL ? m_nPlaceTop : m_nResultTop;
}

const PlaceRecord* CMenuSearchTheme::SelectedRow()
{
    std::vector<PlaceRecord>* rows = CurrentRows();
    const int index = rows == &m_aPlaces ? m_nSelectedPlace : m_nSelected;
    if (!rows || index < 0 || index >= static_cast<int>(rows->size()))
        return nullptr;
    return &(*rows)[static_cast<std::size_t>(index)];
}

// ---- Sub-categories ----

void CMenuSearchTheme::SetSubCategory(int index)
{
    m_nSubCategory = index;
    if (m_dwSearchKind == kKindRestaurants || m_bRestaurants)
        m_dwThemeCode = index == 0 ? kKindRestaurants : kKindRestaurants + 100 * static_cast<DWORD>(index);
    else if (m_dwSearchKind == kKindFestivals)
        m_dwFestivalMonth = static_cast<DWORD>(index);
}

void CMenuSearchTheme::LoadCategoryList(bool keepLabel)
{
    const bool restaurants = m_dwSearchKind == kKindRestaurants;
    const int count = restaurants ? 6 : 13;
    if (!keepLabel) {
        if (restaurants)
            u16cpy(m_szSubLabel, std::size(m_szSubLabel), kRestaurantLabels[std::clamp(m_nSubCategory, 0, 5)]);
        else if (m_nSubCategory == 0)
            u16cpy(m_szSubLabel, std::size(m_szSubLabel), u"전체");
        else
            u16snprintf(m_szSubLabel, std::size(m_szSubLabel), u"%d 월", m_nSubCategory);
        m_bPopupOpen = 0;
    }
    int written = 0;
    for (int i = m_nPopupTop; i < count && written < kPopupRows; ++i, ++written) {
        char16_t label[16] = {};
        if (restaurants)
            u16cpy(label, std::size(label), kRestaurantLabels[i]);
        else if (i == 0)
            u16cpy(label, std::size(label), u"전체");
        else
            u16snprintf(label, std::size(label), u"%d 월", i);
        g_MugStage.SetObjectText(m_szScene, kPopupRowGroup, written, label);
        g_MugStage.SetObjectVisible(m_szScene, kPopupRowGroup, written, TRUE);
    }
    for (int i = written; i < kPopupRows; ++i)
        g_MugStage.SetObjectVisible(m_szScene, kPopupRowGroup, i, FALSE);
    g_MugStage.SetObjectText(m_szScene, kResultHeadGroup, 3, m_szSubLabel);
}

void CMenuSearchTheme::ChooseSubCategory(int index)
{
    const int count = m_dwSearchKind == kKindRestaurants ? 6 : 13;
    if (index < 0 || index >= count)
        return;
    ShowCategoryPopup(false);
    SetSubCategory(index);
    LoadCategoryList(false);
    m_bFromFilter = 1;
    const int found = RunSearch(false);
    m_bFromFilter = 0;
    if (found == 0 && m_dwSearchKind == kKindFestivals)
        ShowMessage(4, 0, 3, 0, u"축제 정보가 존재하지 않습니다.", 0);
    m_dwListState = ST_RESULTS;
    UpdateView();
    RefillRows();
    if (found > 0) {
        m_nSelected = 0;
        ShowFirstRow();
    } else {
        m_nSelected = -1;
        SetFocusListItem(-1);
    }
    Redraw();
}

// The first row focused and shown as the rows were: in the information panel or on the preview.
void CMenuSearchTheme::ShowFirstRow()
{
    SetFocusListItem(0);
    if (m_bDetailShown)
        ShowItemDetail(0);
    else
        PreviewRow(0);
}

void CMenuSearchTheme::ShowCategoryPopup(bool on)
{
    m_bPopupOpen = on ? 1 : 0;
    g_MugStage.SetGroupRangeVisible(m_szScene, kPopupGroup, kPopupLastGroup, on ? TRUE : FALSE);
    // Open, the popup takes every press of the scene: nothing under it answers while it is drawn.
    g_MugStage.SetGroupRangeExclusive(m_szScene, kPopupGroup, kPopupLastGroup, on ? TRUE : FALSE);
    if (on)
        g_MugStage.SetObjectText(m_szScene, kPopupGroup, 1,
                                 m_dwSearchKind == kKindRestaurants ? u"업종 선택" : u"축제 기간 선택");
    else
        g_MugStage.SetObjectText(m_szScene, kResultHeadGroup, 3, m_szSubLabel);
}

bool CMenuSearchTheme::HitTestInfoPanel(int x, int y)
{
    // The sub-category popup lies over the map: the whole of its picture is the screen's while it
    // is open, so that no press meant for it reaches the map under it.
    RECT box{};
    if (!m_bPopupOpen || !g_MugStage.GetObjectRect(m_szScene, kPopupGroup, 0, &box))
        return false;
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// ---- Path levels and back ----

void CMenuSearchTheme::GoToPathLevel(int level)
{
    FreeCurrentList();
    if (m_dwListState == ST_PLACE_DETAIL || m_dwListState == ST_DETAIL)
        ResetCommonList();
    HideInfoPanel();
    m_dwListState = PopPathTo(level);
    m_nFocusRow = 0;
    m_MapPreview.Hide();
    g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, TRUE);
    UpdateView();
    if (m_dwListState <= ST_COURSES)
        LoadThemeLevel(m_adwLevelParam[m_dwListState], false);
    else if (m_dwListState == ST_RESULTS) {
        // The level's own entry is kept: the search pushes none.
        m_bFromFilter = 1;
        RunSearch(false);
        m_bFromFilter = 0;
    }
    ShowPathBar();
    UpdateFocusGroup();
    Redraw();
}

void CMenuSearchTheme::PressPathLevel(int place, bool ownBar)
{
    const char16_t* labels[kPathEntries] = {};
    const int n = PathBarLabels(labels);
    if (place < 0 || place >= m_nPathPlaces || m_nPathFirst + place >= n)
        return;
    const int level = m_nPathFirst + place;
    DebugLog(u"{MenuSearchTheme} path level %d mark %d\n", level, m_nMark);
    if (m_nMark < 0) {
        if (ownBar)
            u16cpy(m_szCaption, std::size(m_szCaption), u"검색,테마검색");
        GoToPathLevel(level);
    } else if (level < m_nMark) {
        // A theme level before the region levels: the region applied to the results is parked.
        GoToPathLevel(level);
        SaveFilterState();
        m_MapPreview.Hide();
    } else {
        OpenRegionFilterAt(level);
    }
}

void CMenuSearchTheme::OpenRegionFilter()
{
    // The first visit: the region levels will follow the result list's level.
    if (m_nMark < 0)
        m_nMark = m_nPathTop;
    int deepest = -1;
    for (int k = 0; k < RegionRecord::kLevels; ++k)
        if (m_Region.dwCode[k] != 0)
            deepest = k;
    // No region chosen: the filter opens at its provinces, the result list's level kept (the level
    // below the mark would be the theme level before the results).
    OpenRegionFilterAt(m_nMark + std::max(deepest, 0));
}

void CMenuSearchTheme::OpenRegionFilterAt(int level)
{
    // A copy of the filter state is parked; the applied one stays until the filter returns a choice.
    m_dwSavedRegionCode = m_dwRegionCode;
    m_nSavedMark = m_nMark;
    std::memcpy(m_szSavedRegionName, m_szRegionName, sizeof m_szSavedRegionName);
    m_SavedRegion = m_Region;
    if (level <= m_nPathTop)
        PopPathTo(level);
    switch (level - m_nMark) {
    case 0:
        SaveFilterState();
        break;
    case 1:
        m_Region.dwCode[1] = 0;
        u16cpy(m_Region.szName[1], RegionRecord::kNameUnits, u"전체");
        m_Region.dwCode[2] = 0;
        m_Region.szName[2][0] = 0;
        break;
    case 2:
        m_Region.dwCode[2] = 0;
        m_Region.szName[2][0] = 0;
        break;
    default:
        break;
    }
    // The filter gives back the result list: the places of a result or a detail page the label was
    // pressed over are closed (the levels the path kept end at the region levels), so that the
    // return shows the results of the region, applied anew or kept.
    if (m_dwListState > ST_RESULTS) {
        if (m_dwListState == ST_DETAIL || m_dwListState == ST_PLACE_DETAIL)
            ResetCommonList();
        m_aPlaces.clear();
        m_LevelItem = PlaceRecord{};
        m_dwListState = ST_RESULTS;
    }
    m_pCurList = &m_ResultList;
    m_nReturnLevel = -1;
    DebugLog(u"{MenuSearchTheme} region filter at %d mark %d\n", level, m_nMark);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_FILTER_LOC), reinterpret_cast<LPARAM>(this));
    m_MapPreview.Hide();
}

void CMenuSearchTheme::GoBack()
{
    // Entered from the map (its place, its restaurant button), back returns to the map from every
    // level but a restaurant's detail page, which goes back to the restaurants.
    if (m_dwMode == MODE_MAP_PLACE || (m_dwMode == MODE_RESTAURANTS && m_dwListState != ST_DETAIL)) {
        ResetCommonList();
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK, 2), 0);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SEARCH_MARKER_SELECT), 146);
        return;
    }
    const DWORD state = m_dwListState;
    if (state == ST_CATEGORIES) {
        if (!m_bBackReload) {
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
            return;
        }
        m_bBackReload = 0;
        LoadThemeLevel(0, false);
        Redraw();
        return;
    }
    if (state == ST_PLACES) {
        // The result (or the file) whose places were listed, in the information panel again.
        m_aPlaces.clear();
        PopPath();
        m_dwListState = ST_RESULTS;
        UpdateView();
        if (IsFileKind()) {
            m_nFocusDetailRow = 0;
            m_bDetailShown = 1;
            FillFileRows();
        } else {
            RefillRows();
        }
        SetFocusListItem(-2);
        PrepareRowDetail(m_nSelected);
        ApplyOnActivate();
        ShowPathBar();
        UpdateFocusGroup();
        Redraw();
        return;
    }
    if (state == ST_DETAIL || state == ST_PLACE_DETAIL) {
        ResetCommonList();
        FreePhotos();
        PopPath();
        m_dwListState = state == ST_DETAIL ? ST_RESULTS : ST_PLACES;
        if (m_bAudio) {
            if (IVoiceGuide* v = g_Modules.Voice())
                v->StopPoiAudio(1);
            m_bAudio = 0;
        }
        LoadCategoryList(false);
        ShowPathBar();
        m_byPreviewFlags = 0;
        m_bDrawCalled = m_bApplied = 0;
        UpdateView();
        RefillRows();
        SetFocusListItem(-2);
        // The row comes back as it was shown: in the information panel or on the preview.
        if (m_bDetailShown)
            PrepareRowDetail(SelectedIndex());
        else
            PrepareRowPreview(SelectedIndex());
        ApplyOnActivate();
        Redraw();
        return;
    }
    HideInfoPanel();
    g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, TRUE);
    m_MapPreview.Hide();
    FreeCurrentList();
    m_dwListState = PopToListLevel();
    if (m_dwListState == ST_CATEGORIES)
        m_bBackReload = 0;
    m_nCategoryTop = 0;
    UpdateView();
    ShowPathBar();
    LoadThemeLevel(m_adwLevelParam[m_dwListState], false);
    // The list levels have no focus group: the result rows' focus must not outlive them.
    UpdateFocusGroup();
    Redraw();
}

// ---- Paging ----

void CMenuSearchTheme::TurnPage(int how, int page)
{
    int* top = nullptr;
    int count = 0, size = 0;
    if (m_dwListState <= ST_COURSES) {
        top = &m_nCategoryTop;
        count = static_cast<int>(m_aCategories.size());
        size = kCategoryRows;
    } else if (m_dwListState == ST_RESULTS) {
        top = &m_nResultTop;
        count = static_cast<int>(m_dwResultCount);
        size = kResultRows;
    } else if (m_dwListState == ST_PLACES) {
        top = &m_nPlaceTop;
        count = IsFileKind() ? static_cast<int>(m_dwResultCount) : static_cast<int>(m_aPlaces.size());
        size = kPlaceRows;
    }
    if (!top)
        return;
    int next = *top;
    if (how == kThemeLevelsPageUp)
        next = *top - size;
    else if (how == kThemeLevelsPageDown)
        next = *top + size;
    else
        next = (page - 1) * size;
    if (next < 0 || next >= count || next == *top)
        return;
    *top = next;
    if (m_dwListState <= ST_COURSES) {
        FillThemeRows();
    } else if (m_dwListState == ST_RESULTS) {
        if (IsFileKind())
            FillFileRows();
        else
            FillResultRows();
        m_nSelected = -1;
    } else if (IsFileKind()) {
        if (ISearch* s = ThemeLevelsEngine())
            s->ThemeSeek(g_Modules.m_hThemeDb, static_cast<WORD>(next));
        FillThemeItemRows();
        m_nSelectedPlace = -1;
    } else {
        FillPlaceRows();
    }
    SetFocusListItem(-2);
    Redraw();
}

// ---- Events ----

int CMenuSearchTheme::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    // The popup answers alone while it is open (its rows, pages and close button). A press on its
    // own ground or title (pictures that carry no event) leaves it open and live; any other event
    // (the common control's, a key's) closes it, drawn away at once, rather than leave it drawn
    // with its rows answering no more.
    if (m_bPopupOpen && group == kNoEvent && index == kNoEvent)
        return 0;
    if (m_bPopupOpen && group != 10 && !(group == 9 && (index == 2 || index == 3))) {
        ShowCategoryPopup(false);
        Redraw();
    }
    switch (group) {
    case 0:
        if (index == 0) {
            GoBack();
            break;
        }
        if (m_bAudio) {
            if (IVoiceGuide* v = g_Modules.Voice())
                v->StopPoiAudio(1);
            m_bAudio = 0;
        }
        ResetCommonList();
        if (index == 1) {
            // The detail page's audio button is off again for the next screen that shows it.
            SetCommonButtonState(FALSE);
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), m_dwMode == MODE_MAP_PLACE ? 109 : 0);
        }
        else if (index == 2)
            GoMenu(MENUID_MAIN, 0);
        else if (index == 3)
            GoMenu(MENUID_SEARCH_MAIN, 1005);
        break;
    case 1:
        if (index >= 1 && index <= 3 && m_aFeatured[index - 1].dwCode != 0) {
            const ThemeListRecord& f = m_aFeatured[index - 1];
            SetListHeader(u"검색", u"테마검색", u"", u"");
            m_dwListState = ST_FESTIVALS;
            m_adwLevelParam[ST_FESTIVALS] = f.dwCode;
            u16cpy(m_szTitle, kLabelUnits, f.szName);
            PushPath(ST_FESTIVALS, f.szName);
            m_nCategoryTop = 0;
            UpdateView();
            ShowPathBar();
            LoadThemeLevel(f.dwCode, false);
            Redraw();
        }
        break;
    case 2:
    case 4:
    case 5:
        if (index == kThemeLevelsPageUp || index == kThemeLevelsPageDown || index == kThemeLevelsGoToPage)
            TurnPage(index, param);
        else
            ChooseCategoryRow(index);
        break;
    case 3:
    case 107:
        // The bar's own scroll buttons; the common control's copy of the bar reports levels only.
        if (index == kThemeLevelsPageUp || index == kThemeLevelsPageDown) {
            if (group == 3)
                ScrollPathBar(index == kThemeLevelsPageUp ? 1 : -1);
        } else {
            PressPathLevel(index, group == 3);
        }
        break;
    case 6:
    case 8:
        if (index == kThemeLevelsPageUp || index == kThemeLevelsPageDown || index == kThemeLevelsGoToPage ||
            index == kGoToPage2)
            TurnPage(index, param);
        else
            ChooseResultRow(index, param);
        break;
    case 7:
        if (index == 0 && (param == 10 || param == 11) && m_dwListState == ST_PLACES)
            CloseLevelItem();
        break;
    case 9:
        if (index == 0) {
            OpenRegionFilter();
        } else if (index == 1 && m_bySortEnabled && m_dwListState == ST_RESULTS) {
            m_bySortOrder = m_bySortOrder == 1 ? 2 : 1;
            m_nFocusRow = m_nFocusDetailRow = 0;
            SortResults(true);
            UpdateView();
            if (m_dwResultCount > 0) {
                m_nSelected = 0;
                ShowFirstRow();
            }
            Redraw();
        } else if (index == 2 && (m_dwSearchKind == kKindRestaurants || m_dwSearchKind == kKindFestivals)) {
            m_nPopupTop = 0;
            ShowCategoryPopup(true);
            LoadCategoryList(true);
            if (!m_bDetailShown)
                m_MapPreview.Hide();
            Redraw();
        } else if (index == 3) {
            ShowCategoryPopup(false);
            if (!m_bDetailShown)
                m_MapPreview.ShowInfo();
            Redraw();
        }
        break;
    case 10:
        if (index == kThemeLevelsPageUp || index == kThemeLevelsPageDown || index == kThemeLevelsGoToPage ||
            index == kGoToPage2) {
            const int count = m_dwSearchKind == kKindRestaurants ? 6 : 13;
            const int next = index == kThemeLevelsPageDown ? m_nPopupTop + kPopupRows
                             : index == kThemeLevelsPageUp ? m_nPopupTop - kPopupRows
                                                : (param - 1) * kPopupRows;
            if (next >= 0 && next < count) {
                m_nPopupTop = next;
                LoadCategoryList(true);
                Redraw();
            }
        } else {
            ChooseSubCategory(index + m_nPopupTop);
        }
        break;
    case 11:
        if (index == 0) {
            m_bDetailShown = 0;
            HideInfoPanel();
            g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, FALSE);
            m_MapPreview.ShowInfo();
            Redraw();
        } else if (index == 1) {
            RouteToSelected(11);
        } else if (index == 2) {
            ShowSelectedOnMap(11);
        }
        break;
    case 12:
        TurnInfoPage(index == 0 ? -1 : 1);
        break;
    case 100:
        if (index >= 0 && index < 4 && m_adwPhotoSize[index]) {
            m_dwPhotoIndex = static_cast<DWORD>(index);
            ShowLargePhoto(index);
        }
        break;
    case 101:
        ShowSelectedOnMap(101);
        break;
    case 102:
        RouteToSelected(102);
        break;
    case 103:
        m_bAudio = m_bAudio ? 0 : 1;
        if (IVoiceGuide* v = g_Modules.Voice()) {
            if (m_bAudio)
                v->PlayPoiAudio(m_PlaceInfo.limit336, 1, m_PlaceInfo.limit336);
            else
                v->StopPoiAudio(0);
        }
        SetCommonButtonState(m_bAudio);
        Redraw();
        break;
    case 105:
        WidgetEvent(0, 0, 9);
        break;
    case 106:
        if (index == kThemeLevelsPageUp)
            ListPageUp(m_pDetailList);
        else if (index == kThemeLevelsPageDown)
            ListPageDown(m_pDetailList);
        else if (index == kThemeLevelsGoToPage)
            ListGoToPage(m_pDetailList, param);
        break;
    default:
        break;
    }
    return 0;
}

// ---- Views ----

void CMenuSearchTheme::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, 1, 11, FALSE);
    switch (m_dwListState) {
    case ST_CATEGORIES:
        g_MugStage.SetGroupRangeVisible(m_szScene, 1, 3, TRUE);
        // The featured themes' captions: a short line and what the theme offers.
        g_MugStage.SetObjectTwoLineText(0, m_szScene, kFeaturedGroup, 1, u"멋있G !", u"볼만한곳", 1, 1);
        g_MugStage.SetObjectTwoLineText(0, m_szScene, kFeaturedGroup, 2, u"즐겁G !", u"놀만한곳", 1, 1);
        g_MugStage.SetObjectTwoLineText(0, m_szScene, kFeaturedGroup, 3, u"편하G !", u"쉴만한곳", 1, 1);
        break;
    case ST_FESTIVALS:
    case ST_COURSES:
        g_MugStage.SetGroupRangeVisible(m_szScene, 4, 6, TRUE);
        break;
    case ST_RESULTS:
        g_MugStage.SetGroupRangeVisible(m_szScene, 7, 9, TRUE);
        g_MugStage.SetGroupVisible(m_szScene, kThemeLevelsGroundGroup, TRUE);
        break;
    case ST_PLACES:
        g_MugStage.SetGroupVisible(m_szScene, kResultHeadGroup, TRUE);
        g_MugStage.SetGroupRangeVisible(m_szScene, 10, 11, TRUE);
        ShowDetailHeader();
        break;
    default:
        break;
    }
    if (m_dwListState == ST_RESULTS || m_dwListState == ST_PLACES) {
        // The results header: the sub-category button for restaurants and festivals; the sort
        // button while the result can be sorted.
        const bool sub = m_dwSearchKind == kKindRestaurants || m_dwSearchKind == kKindFestivals || m_bRestaurants;
        g_MugStage.SetObjectVisible(m_szScene, kResultHeadGroup, 3, sub ? TRUE : FALSE);
        g_MugStage.SetObjectText(m_szScene, kResultHeadGroup, 3, m_szSubLabel);
        // Files sort not; the places of a result are neither sorted nor filtered by region (the
        // region button, object 2, follows the sort-enabled byte).
        if (IsFileKind())
            m_bySortOrder = m_bySortEnabled = 0;
        else
            m_bySortEnabled = 1;
        if (m_dwListState == ST_PLACES)
            m_bySortEnabled = 0;
        const bool sortable = m_dwListState != ST_PLACES && m_bySortEnabled && (m_bySortOrder == 1 || m_bySortOrder == 2);
        g_MugStage.SetObjectEnable(m_szScene, kResultHeadGroup, 1, sortable ? TRUE : FALSE);
        g_MugStage.SetObjectEnable(m_szScene, kResultHeadGroup, 2, m_bySortEnabled ? TRUE : FALSE);
        if (m_bySortOrder == 1 || m_bySortOrder == 2)
            g_MugStage.SetObjectText(m_szScene, kResultHeadGroup, 1, m_bySortOrder == 1 ? u"거리순" : u"명칭순");
    }
    BindLevelList();
    Redraw();
}

// The header row above the places of a result or the items of a file: its title, subtitle and
// icon, and the back cell reporting the detail kind.
void CMenuSearchTheme::ShowDetailHeader()
{
    g_MugStage.SetObjectText(m_szScene, kPlaceHeadGroup, kHeadTitle, m_szDetailTitle);
    g_MugStage.SetObjectText(m_szScene, kPlaceHeadGroup, kHeadSubtitle, m_szDetailSubtitle);
    if (MugObject* icon = g_MugStage.GetObject(m_szScene, kPlaceHeadGroup, kHeadIcon)) {
        icon->SetModuleIcon(static_cast<int>(m_dwDetailIcon), 0);
        icon->SetUserData(m_dwDetailIcon);
    }
    if (MugObject* back = g_MugStage.GetObject(m_szScene, kPlaceHeadGroup, kHeadBack))
        back->SetUserValue(2, static_cast<WORD>(m_dwDetailKind));
}

// ---- Owner drawing ----

void CMenuSearchTheme::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                    int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                    DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    constexpr COLORREF kDark = 0x313131;
    const COLORREF c = (state & kDisabled) ? COLORREF{0xAEAEAE} : (state & kPressed) ? COLORREF{0} : COLORREF{0xFFFFFF};
    if (group == kFeaturedGroup && object >= 1 && object <= 3) {
        // Dark grey captions on the buttons' light face, from the top left of the text boxes (the
        // scene sets them in from the button's edges); drawn smaller where one would not stand whole.
        RECT upper{}, lower{};
        if (subText && subText[0] && TwoLineTextRects(scene, group, object, RECT{left, top, right, bottom}, &upper, &lower)) {
            g_pFrame->DrawTextBox(text, upper.left, upper.top, upper.right, upper.bottom, kDark, kDark, 30, 0, 32, 0);
            g_pFrame->DrawTextBox(subText, lower.left, lower.top, lower.right, lower.bottom, kDark, kDark, 20, 0, 0, 0);
        } else {
            g_pFrame->DrawTextBox(text, left, top, right, bottom, kDark, kDark, 30, 0, 16, 0);
        }
    } else if (group == kResultHeadGroup && object >= 1 && object <= 3) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 23, 0, 17, 0);
    } else if (group == kThemeLevelsInfoGroup && object == 6) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x2E5D38, 0x2E5D38, 24, 0, 16, 1);
    } else if (group == kThemeLevelsInfoGroup && (object == 1 || (object >= 3 && object <= 5))) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 20, 0, 17, 0);
    } else if (group == kThemeLevelsInfoGroup && object >= 7 && object <= 11) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, kDark, kDark, 18, 0, 16, 1);
    } else if (group == kThemeLevelsInfoGroup && object == 15) {
        // The page text lies on the panel's light face: drawn dark like its lines, white would not
        // be read.
        g_pFrame->DrawTextBox(text, left, top, right, bottom, kDark, kDark, 20, 0, 17, 1);
    } else if (group == kPathBarGroup && object < kPathBarObjects) {
        // A level's name is read whole: a long one is drawn smaller rather than cut. The places are
        // tabs, dark in every state but disabled: their names stay white while pressed.
        constexpr int kPadding = 6;
        const int size = textfit::FittingSize(text, right - left - 2 * kPadding, 20, 14);
        const COLORREF place = (state & kDisabled) ? COLORREF{0xAEAEAE} : COLORREF{0xFFFFFF};
        g_pFrame->DrawTextBox(text, left + kPadding, top, right - kPadding, bottom, place, place, size, 0, 17, 0);
    } else if (group == kPlaceHeadGroup && object == kHeadSubtitle) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 16, 0, 17, 0);
    } else if (group == kPopupRowGroup) {
        // The popup's rows (the base paints none): one line in the middle of the row, in from its
        // left edge, dark grey on the light row, black while pressed.
        constexpr int kRowInset = 10;
        const COLORREF row = (state & kPressed) ? COLORREF{0} : kDark;
        g_pFrame->DrawTextBoxFit(text, left + kRowInset, top, right - kRowInset, bottom, row, row, 22, 0,
                                 DT_SINGLELINE | DT_VCENTER, 0);
    } else if (group == kPopupGroup && object == 1) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 28, 0, 0, 0);
    } else if (group == kPopupGroup && object == 2) {
        // The popup's 닫기, in the middle of its key.
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 20, 0, 17 | DT_VCENTER, 0);
    } else if ((group == kThemeLevelsResultGroup && object % 6 >= 2) ||
               (group == kThemeLevelsPlaceGroup && object % 4 == 2) || group == kResultPageGroup ||
               (group == kPlaceHeadGroup && object != kHeadSubtitle)) {
        // Cell captions, the page numbers (the title path is the base painter's: painted here as
        // well, the title stood twice).
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 20, 0, 17, 0);
    }
}
