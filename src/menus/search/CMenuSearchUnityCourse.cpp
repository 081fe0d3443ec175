// The theme and course views of the unified results (view state 7) and what the map screen asks of
// an open course: its places, the course row's name, whether a course (not a theme) is shown.
#include "menus/search/CMenuSearchUnity.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/PoiFormat.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "modules/IVoiceGuide.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kUnityCourseNoIcon = 100;
constexpr BYTE kPictureMark = 255;
constexpr int kHeaderRow = 0, kFirstCourseRow = 1;

// The places a theme or course load gives, converted; none when the load fails.
std::vector<PlaceRecord> LoadPlaces(bool course, int n, DWORD rowIndex)
{
    std::vector<PlaceRecord> out;
    ISearch* s = g_Modules.Search();
    if (!s || n <= 0)
        return out;
    std::vector<PoiSearchRecord> records(static_cast<std::size_t>(n));
    for (PoiSearchRecord& r : records)
        r.byAddrKind = 2;
    const DWORD poi = g_Modules.m_hPoiDb;
    const int r = course ? s->PoiLoadCourse(poi, records.data(), n, rowIndex, 0)
                         : s->PoiLoadThemePlaces(poi, records.data(), n, rowIndex, 0);
    if (!r) {
        DebugLog(u"{MenuSearchUnity} %s of row %u not loaded\n", course ? u"course" : u"theme", rowIndex);
        return out;
    }
    out.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        FormatPoiRecord(&out[i], &records[i]);
    return out;
}

int IconOf(const PlaceRecord& place)
{
    constexpr DWORD kSecondIcon = 16;
    const int icon = g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(place.dwCategory),
                                                                (place.dwFlags & kSecondIcon) ? 1 : 0)
                                 : -1;
    return icon < 0 ? kUnityCourseNoIcon : icon;
}

// The course count of a row: its course points, none for a picture's mark.
int CourseCountOf(const PlaceRecord& place) { return place.byAttr[1] == kPictureMark ? 0 : place.byAttr[1]; }

} // namespace

void CMenuSearchUnity::FreeCourseItems()
{
    m_CourseItems.clear();
    m_nCourseTop = 0;
}

void CMenuSearchUnity::OpenCourseFromRow(int row, int cell)
{
    const int tab = m_nCurTab;
    if (tab == 3 || tab == 5 || row < 0 || row >= static_cast<int>(m_aRows[tab].size()))
        return;
    m_anFocus[tab] = m_anTop[tab] + row;
    m_nViewState = 7;
    FreeCourseItems();
    UpdateView();
    m_SavedPlace = m_aRows[tab][static_cast<std::size_t>(row)];
    m_SavedPlace.dwRowIndex = static_cast<DWORD>(m_anFocus[tab]);
    OpenCourseView(m_anTop[tab] + row, cell, m_SavedPlace);
    ShowTabs(1, 0);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_nCourseFocus = 0;
    CourseEvent(0, 0);
    m_MapPreview.ShowInfo();
    UpdateHeaderFlags();
    UpdateHeaderButtons();
    Redraw();
}

void CMenuSearchUnity::OpenCourseView(int index, int kind, const PlaceRecord& record)
{
    m_nCourseCount = 0;
    int n = 0;
    if (kind == kBadgeTheme) {
        n = record.byAttr[0];
    } else if (kind == kBadgeCourse) {
        n = CourseCountOf(record);
        m_nCourseCount = n;
        if (g_pFrame)
            g_pFrame->m_nCourseCount = n;
        m_nCourseMode = kCourseModeOpen;
    } else {
        return;
    }
    m_CourseItems = LoadPlaces(kind == kBadgeCourse, n, static_cast<DWORD>(index));
    m_nCourseTop = 0;
    m_nCourseKind = kind == kBadgeTheme ? kThemeKind : kCourseKind;
    m_nCourseIcon = IconOf(record);
    m_CourseHeader = record;
    MugListRowDesc desc;
    desc.textCount = 2;
    desc.imageColumnCount = 1;
    desc.columnImage[0] = m_nCourseIcon;
    desc.columnImageIsIcon[0] = 1;
    desc.group = kCourseGroup;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    const char16_t* texts[2] = {record.szName, record.szAddr};
    MugListRowRecord row;
    row.row = kHeaderRow;
    ResetListRow(&desc, texts, &row, 0);
    FillCoursePage(m_nCourseKind);
    DebugLog(u"{MenuSearchUnity} course %d places %d of %s\n", m_nCourseKind, static_cast<int>(m_CourseItems.size()),
             record.szName);
}

void CMenuSearchUnity::FillCoursePage(int courseKind)
{
    const int count = static_cast<int>(m_CourseItems.size());
    const int shown = std::max(0, std::min(kCourseRowsPerPage, count - m_nCourseTop));
    for (int i = 0; i < shown; ++i) {
        const PlaceRecord& place = m_CourseItems[static_cast<std::size_t>(m_nCourseTop + i)];
        MugListRowDesc desc;
        desc.textCount = courseKind == kThemeKind ? 2 : 1;
        desc.imageColumnCount = 1;
        desc.columnImage[0] = IconOf(place);
        desc.columnImageIsIcon[0] = 1;
        desc.group = kCourseGroup;
        u16cpy(desc.scene, std::size(desc.scene), m_szScene);
        const char16_t* texts[2] = {place.szName, place.szAddr};
        MugListRowRecord row;
        row.row = kFirstCourseRow + i;
        row.buttonsShown = 1;
        row.buttons[0] = EV_DESTINATION;
        SetListRow(&desc, texts, &row, 0);
        DebugLog(u"{MenuSearchUnity} course row %d %s\n", m_nCourseTop + i, place.szName);
    }
    ClearListRows(m_szScene, kCourseGroup, kFirstCourseRow + shown);
    g_MugStage.SetObjectEnable(m_szScene, kCoursePageGroup, 0, m_nCourseTop > 0 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(m_szScene, kCoursePageGroup, 1, m_nCourseTop + kCourseRowsPerPage < count ? TRUE : FALSE);
}

void CMenuSearchUnity::EndCourseView(bool updateView)
{
    m_nCourseMode = 0;
    FreeCourseItems();
    m_nViewState = 0;
    if (updateView)
        UpdateView();
    UpdateHeaderFlags();
    UpdateHeaderButtons();
    m_bPoiAudioOn = 0;
    if (IVoiceGuide* v = g_Modules.Voice())
        v->StopPoiAudio(1);
}

void CMenuSearchUnity::CloseCourseView()
{
    EndCourseView(false);
    m_Place = m_SavedPlace;
    m_SavedPlace = PlaceRecord{};
}

void CMenuSearchUnity::CloseCourseFromHeader()
{
    m_bDetailFlag = 0;
    const bool open = m_nViewState == 7;
    if (open)
        SelectRow(0); // the tab list's current row is its stored focus
    CloseCourseView();
    RedrawPage();
    UpdateView();
    ShowTabs(0, 0);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
    Redraw();
}

void CMenuSearchUnity::CourseEvent(int index, int param)
{
    const int count = static_cast<int>(m_CourseItems.size());
    if (index == EV_PAGE_UP || index == EV_PAGE_DOWN || index == EV_PAGE_NUMBER) {
        int top = index == EV_PAGE_UP     ? m_nCourseTop - kCourseRowsPerPage
                  : index == EV_PAGE_DOWN ? m_nCourseTop + kCourseRowsPerPage
                                          : (param - 1) * kCourseRowsPerPage;
        if (top < 0 || top >= count)
            return;
        m_nCourseTop = top;
        FillCoursePage(m_nCourseKind);
        const int shown = m_nCourseFocus - m_nCourseTop;
        SetFocusListObject(m_szScene, kCourseGroup,
                           shown >= 0 && shown < kCourseRowsPerPage ? kFirstCourseRow + shown : -1);
        Redraw();
        return;
    }
    const bool destination = param == EV_DESTINATION || index == EV_DESTINATION;
    const int row = index == EV_DESTINATION ? param : index;
    if (m_nCurTab == 3 && row == 0 && !destination) {
        ToggleTourAudio();
        return;
    }
    const int item = m_nCourseTop + row;
    if (row < 0 || row >= kCourseRowsPerPage || item >= count)
        return;
    const PlaceRecord& place = m_CourseItems[static_cast<std::size_t>(item)];
    if (destination) {
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_NOP_190), 0);
        m_Destination = place;
        if (g_pFrame)
            g_pFrame->PlaySoundCue(kCueDestination);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION),
                    reinterpret_cast<LPARAM>(&m_Destination));
        return;
    }
    m_nCourseFocus = item;
    SetFocusListObject(m_szScene, kCourseGroup, kFirstCourseRow + row);
    m_Place = place;
    m_Place.dwRowIndex = static_cast<DWORD>(item);
    if (!m_bEasyRoute && m_nCourseCount > 0 && g_pFrame)
        g_pFrame->m_nCourseIndex = item;
    m_MapPreview.SetInfoMode(m_bEasyRoute ? 4 : 0);
    m_MapPreview.SetPlace(&m_Place);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
    DebugLog(u"{MenuSearchUnity} course point %d %s\n", item, place.szName);
}

void CMenuSearchUnity::ToggleTourAudio()
{
    const int mode = static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE));
    if (!g_Profile.VoiceBlock(mode)[VOICE_TOURIST_MODE]) {
        MsgBoxDoModal(g_pMsgBox, kTourModeOnly, nullptr, MSGBOX_BTN_CONFIRM, 0);
        Redraw();
        return;
    }
    m_bPoiAudioOn = m_bPoiAudioOn ? 0 : 1;
    if (IVoiceGuide* v = g_Modules.Voice()) {
        if (m_bPoiAudioOn)
            v->PlayPoiAudio(m_dwAudioId, 1);
        else
            v->StopPoiAudio(0, 0);
    }
    SetCommonButtonState(m_bPoiAudioOn ? TRUE : FALSE);
}

void CMenuSearchUnity::LoadCoursePoints(const PlaceRecord& result)
{
    if (m_nCourseCount < 1 || m_nCourseCount > kMaxCoursePoints)
        return;
    if (g_pFrame) {
        g_pFrame->m_nCourseCount = m_nCourseCount;
        g_pFrame->m_nCourseIndex = m_nCourseMode == kCourseModeOpen ? m_nCourseFocus : -1;
    }
    if (!m_CourseItems.empty())
        return;
    m_CoursePoints = LoadPlaces(true, m_nCourseCount, result.dwRowIndex);
}

// ---- The map screen's questions ----

const PlaceRecord* CMenuSearchUnity::GetCoursePlaces()
{
    if (!m_CourseItems.empty())
        return m_CourseItems.data();
    return m_CoursePoints.empty() ? nullptr : m_CoursePoints.data();
}

const PlaceRecord* CMenuSearchUnity::FocusedTabRow() const
{
    const int row = m_anFocus[m_nCurTab] - m_anTop[m_nCurTab];
    const std::vector<PlaceRecord>& rows = m_aRows[m_nCurTab];
    return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(row)] : nullptr;
}

const char16_t* CMenuSearchUnity::GetSelectedItemName()
{
    const PlaceRecord* row = FocusedTabRow();
    return row ? row->szName : nullptr;
}

bool CMenuSearchUnity::IsCourseDetailShown() { return m_nViewState == 7 && m_nCourseKind == kCourseKind; }

void CMenuSearchUnity::MarkCourseView()
{
    if (m_nCourseCount >= 1 && m_nCourseCount <= kMaxCoursePoints)
        m_nCourseMode = kCourseModeOpen;
}

void CMenuSearchUnity::PrepareCourseView()
{
    const PlaceRecord* row = FocusedTabRow();
    if (!row)
        return;
    m_Place = *row;
    m_Place.dwRowIndex = static_cast<DWORD>(m_anFocus[m_nCurTab]);
    if (m_nViewState != 7)
        m_nCourseCount = m_bEasyRoute ? 0 : CourseCountOf(m_Place);
    LoadCoursePoints(m_Place);
}

void CMenuSearchUnity::BackFromCourseView()
{
    EndCourseView(true);
    RedrawPage();
    ShowTabs(1, 1);
    FocusRow(-2);
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
    Redraw();
}

void CMenuSearchUnity::DropCourseData(bool items)
{
    if (items) {
        FreeCourseItems();
        if (m_nViewState == 7)
            m_nViewState = 0;
        m_nCourseMode = 0;
    }
    m_CoursePoints.clear();
    if (g_pFrame) {
        g_pFrame->m_nCourseCount = 0;
        g_pFrame->m_nCourseIndex = 0;
    }
}
