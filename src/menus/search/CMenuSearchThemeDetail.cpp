// The theme screen's details: a row's information on the map preview, in the information panel
// (group 12, pages of five lines) or on the common detail page with up to four photos; the linked
// places and course points of a result; the course driven as a route; the place sent to the map
// or made the goal.
#include "menus/search/CMenuSearchTheme.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/AdCheckFile.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/JpegGlue.h"
#include "base/KstTime.h"
#include "base/PoiFormat.h"
#include "modules/CModules.h"
#include "mug/MugImageObject.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/NavMessages.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr int kThemeDetailGroundGroup = 0, kThemeDetailResultGroup = 8, kThemeDetailPlaceGroup = 10,
              kThemeDetailInfoGroup = 12, kInfoLines = 5;
constexpr int kThemeDetailCommonGroup = 0;
// The focus group the menu reports while the result rows, or the place rows, are listed.
constexpr WORD kResultsFocusGroup = 6, kPlacesFocusGroup = 8;
constexpr int kThemeDetailNoIcon = 100, kThemeItemIcon = 1;
constexpr int kThemeDetailCellDetail = 4, kThemeDetailCellRoute = 10005;
constexpr int kRouteCue = 205;
constexpr int kDriveCourseAction = 110;
constexpr std::size_t kThemeDetailPhotoLimit = 3145728;
// Where the phone number starts in the place information's third block (+266 of the record).
constexpr std::size_t kPhoneNumberOffset = 10;

ISearch* ThemeDetailEngine() { return g_Modules.Search(); }

std::u16string ThemeDetailFieldText(const char16_t* field, std::size_t units)
{
    std::u16string out;
    for (std::size_t i = 0; i < units && field[i]; ++i)
        out += field[i];
    return out;
}

} // namespace

// Reads the detail of a row of the current list into the place information (or, for theme files,
// the theme detail) and the photo tables.
CMenuSearchTheme::FetchResult CMenuSearchTheme::FetchRowDetail(int row)
{
    std::vector<PlaceRecord>* rows = CurrentRows();
    if (!rows || row < 0 || row >= static_cast<int>(rows->size()))
        return FETCH_NONE;
    const PlaceRecord item = (*rows)[static_cast<std::size_t>(row)];
    m_SelectedPlace = item;
    if (item.byPlainPoint)
        return FETCH_PLAIN;
    ResetSearchRequest(&m_PlaceInfo);
    std::memset(m_adwPhotoSize, 0, sizeof m_adwPhotoSize);
    std::memset(m_adwPhotoOffset, 0, sizeof m_adwPhotoOffset);
    ISearch* s = ThemeDetailEngine();
    if (!s)
        return FETCH_DONE;
    const bool places = rows == &m_aPlaces;
    if (IsFileKind()) {
        ClearDetailRecord();
        m_dwDetailSource = 1;
        if (places) {
            m_dwPhotoIndex = 0;
            s->ThemeGetItem(g_Modules.m_hThemeDb, &m_ThemeDetail, static_cast<WORD>(m_nPlaceTop + row), m_adwPhotoSize,
                            m_adwPhotoOffset);
        } else {
            const std::u16string name = DisplayedFileName(item.szName);
            u16cpy(m_ThemeDetail.szName, ThemeDetailRecord::NAME_UNITS, name.c_str());
            m_ThemeDetail.pText = new char16_t[60]();
            OpenThemeFile(row);
        }
        return FETCH_DONE;
    }
    m_dwDetailSource = 0;
    m_PlaceInfo.flag364 = item.byAttr[6];
    m_PlaceInfo.flag365 = item.byAttr[7];
    // A theme place by its identifier, an around row by its index: up to four photos.
    s->GetPlaceInfo(g_Modules.m_hAroundDb, &m_PlaceInfo, places ? item.dwDetailIndex : item.dwRowIndex, m_adwPhotoSize,
                    m_adwPhotoOffset, places ? 1 : 0);
    return FETCH_DONE;
}

void CMenuSearchTheme::ClearRowDetail()
{
    ResetSearchRequest(&m_PlaceInfo);
    ClearDetailRecord();
    HideInfoPanel();
    g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, TRUE);
    m_MapPreview.GoToPlace(0);
}

void CMenuSearchTheme::PreviewRow(int row)
{
    const FetchResult fetched = FetchRowDetail(row);
    if (fetched == FETCH_NONE) {
        ClearRowDetail();
        return;
    }
    std::vector<PlaceRecord>* rows = CurrentRows();
    m_bDetailShown = 0;
    const bool course = IsCourseKind() && m_dwListState == ST_RESULTS;
    m_MapPreview.Show(m_szScene, 0, 1);
    m_MapPreview.SetInfoMode(course ? 5 : fetched == FETCH_DONE ? 1 : 0);
    g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, FALSE);
    m_MapPreview.SetPlace(&(*rows)[static_cast<std::size_t>(row)]);
    m_MapPreview.ShowInfo();
    SetButtonState(0);
}

void CMenuSearchTheme::PrepareRowPreview(int row)
{
    const FetchResult fetched = FetchRowDetail(row);
    if (fetched == FETCH_NONE) {
        ClearRowDetail();
        return;
    }
    m_bDetailShown = 0;
    m_byPreviewFlags = fetched == FETCH_DONE ? PF_INFO_FETCHED | PF_PLACE : PF_INFO_PLAIN | PF_PLACE;
}

void CMenuSearchTheme::PrepareRowDetail(int row)
{
    if (row >= 0) {
        const FetchResult fetched = FetchRowDetail(row);
        if (fetched == FETCH_NONE) {
            ClearRowDetail();
            return;
        }
        if (fetched == FETCH_PLAIN) {
            m_bDetailShown = 0;
            m_byPreviewFlags = PF_INFO_PLAIN | PF_PLACE;
            return;
        }
        m_byPreviewFlags = PF_PLACE;
    }
    m_bDetailShown = 1;
    SetButtonState(0);
    g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, TRUE);
    m_MapPreview.Hide();
    ShowDetail();
}

int CMenuSearchTheme::RememberedIndex() const
{
    if (m_dwListState == ST_PLACES)
        return IsFileKind() ? m_nFocusDetailRow - m_nPlaceTop : m_nFocusDetailRow;
    if (m_dwListState == ST_RESULTS)
        return IsFileKind() ? m_nFocusRow : m_nFocusRow - m_nResultTop;
    return -1;
}

void CMenuSearchTheme::ShowCurrentDetail()
{
    const FetchResult fetched = FetchRowDetail(RememberedIndex());
    if (fetched == FETCH_NONE)
        return;
    if (fetched == FETCH_PLAIN) {
        m_byPreviewFlags = PF_INFO_PLAIN | PF_PLACE;
        m_bDetailShown = 0;
        return;
    }
    g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, TRUE);
    m_MapPreview.Hide();
    m_byPreviewFlags = PF_PLACE;
    ShowDetail();
}

void CMenuSearchTheme::PrepareCurrentDetail()
{
    const FetchResult fetched = FetchRowDetail(RememberedIndex());
    if (fetched == FETCH_NONE)
        return;
    m_byPreviewFlags = fetched == FETCH_DONE ? PF_INFO_FETCHED | PF_PLACE : PF_INFO_PLAIN | PF_PLACE;
    m_bDetailShown = 0;
}

void CMenuSearchTheme::ApplyPreviewFlags()
{
    const BYTE flags = m_byPreviewFlags;
    const bool course = IsCourseKind() && m_dwListState == ST_RESULTS;
    if (flags & PF_OPEN) {
        g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, TRUE);
        m_MapPreview.Show(m_szScene, 0, 1);
        m_MapPreview.SetInfoMode(0);
    }
    if (flags & PF_PLACE) {
        if (const PlaceRecord* place = SelectedRow())
            m_MapPreview.SetPlace(place);
    }
    if (flags & (PF_INFO | PF_INFO_PLAIN | PF_INFO_FETCHED)) {
        if (flags & PF_INFO_PLAIN)
            m_MapPreview.SetInfoMode(course ? 5 : 0);
        else if (flags & PF_INFO_FETCHED)
            m_MapPreview.SetInfoMode(course ? 5 : 1);
        g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, FALSE);
        m_MapPreview.ShowInfo();
    }
}

void CMenuSearchTheme::DrawGetvars()
{
    m_bDrawCalled = 1;
    if (!m_byPreviewFlags || m_bApplied) {
        DebugLog(u">> Not Ready!\n");
        return;
    }
    ApplyPreviewFlags();
    m_bApplied = 1;
    DebugLog(u">> DrawGetvars!\n");
}

void CMenuSearchTheme::ApplyOnActivate()
{
    ApplyPreviewFlags();
    DebugLog(u">> DrawOnactivate!\n");
    m_bApplied = 1;
}

void CMenuSearchTheme::SetFocusListItem(int n)
{
    if (m_dwListState == ST_CATEGORIES)
        return;
    BindLevelList(); // the list follows the page shown
    const bool places = m_dwListState == ST_PLACES;
    const int group = places ? kThemeDetailPlaceGroup : kThemeDetailResultGroup;
    if (n == -1) {
        SetFocusListObject(m_szScene, group, -1);
        return;
    }
    if (n == 0) {
        m_nFocusDetailRow = 0;
        if (!places)
            m_nFocusRow = 0;
        SetFocusListObject(m_szScene, group, 0);
        return;
    }
    const int remembered = places ? m_nFocusDetailRow : m_nFocusRow;
    const int shown = remembered - CurrentTop();
    const int rows = places ? kPlaceRows : kResultRows;
    // A remembered row off the page shown leaves no row focused: the focus would mark another row.
    if (remembered < 0 || shown < 0 || shown >= rows) {
        SetFocusListObject(m_szScene, group, -1);
        return;
    }
    SetFocusListObject(m_szScene, group, shown);
    DebugLog(u">>>>  SetFocusListItem[%d]\n", shown);
}

void CMenuSearchTheme::UpdateFocusGroup()
{
    m_wFocusGroup = m_dwListState == ST_RESULTS ? kResultsFocusGroup : m_dwListState == ST_PLACES ? kPlacesFocusGroup : 0;
}

void CMenuSearchTheme::ShowItemDetail(int row)
{
    if (row >= 0) {
        const FetchResult fetched = FetchRowDetail(row);
        if (fetched == FETCH_NONE) {
            ResetSearchRequest(&m_PlaceInfo);
            ClearDetailRecord();
            SetButtonState(-1);
            return;
        }
        if (fetched == FETCH_PLAIN) {
            // A plain point has no detail: the panel of the row before closes for the preview.
            HideInfoPanel();
            PreviewRow(row);
            return;
        }
    }
    if (m_bPopupOpen)
        ShowCategoryPopup(false);
    m_bDetailShown = 1;
    SetButtonState(0);
    g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, TRUE);
    m_MapPreview.Hide();
    if (row >= 0)
        m_MapPreview.SetPlace(&(*CurrentRows())[static_cast<std::size_t>(row)]);
    ShowDetail();
}

std::u16string CMenuSearchTheme::BadgeText() const
{
    char16_t text[40] = {};
    if (m_PlaceInfo.flag365 == 1)
        u16snprintf(text, std::size(text), u"★ 할인가맹점(%d %% 할인)", m_PlaceInfo.flag364);
    else if (m_PlaceInfo.flag365 == 2)
        u16cpy(text, std::size(text), u"★ 추천! 축제정보");
    return text;
}

void CMenuSearchTheme::ShowDetail()
{
    std::u16string name, second, third, text, badge;
    if (m_dwDetailSource == 1 && IsFileKind()) {
        name = ThemeDetailFieldText(m_ThemeDetail.szName, ThemeDetailRecord::NAME_UNITS);
        second = ThemeDetailFieldText(m_ThemeDetail.szSecond, ThemeDetailRecord::SECOND_UNITS);
        third = ThemeDetailFieldText(m_ThemeDetail.szThird, ThemeDetailRecord::THIRD_UNITS);
        if (m_ThemeDetail.pText)
            text = m_ThemeDetail.pText;
    } else {
        name = ThemeDetailFieldText(m_PlaceInfo.text0, 64);
        second = ThemeDetailFieldText(m_PlaceInfo.text128, 64);
        third = ThemeDetailFieldText(reinterpret_cast<const char16_t*>(m_PlaceInfo.block256), 30);
        if (m_PlaceInfo.buffer)
            text = ThemeDetailFieldText(reinterpret_cast<const char16_t*>(m_PlaceInfo.buffer),
                                        SEARCH_REQUEST_BUFFER_BYTES / 2);
        badge = BadgeText();
    }
    if (m_dwListState == ST_RESULTS || m_dwListState == ST_PLACES) {
        ShowInfoPanel(name.c_str(), badge.c_str(), second.c_str(), third.c_str(), text.c_str());
        return;
    }
    StoreTabTexts(u"검색", u"테마검색", u"", u"");
    WireDetailPage();
    const bool audio = m_dwDetailSource == 0 && m_PlaceInfo.limit336 != 0xFFFFFFFFu && m_PlaceInfo.limit336 != 0;
    ShowDetailText(m_pDetailList, name.c_str(), badge.empty() ? nullptr : badge.c_str(), second.c_str(), third.c_str(),
                   text.c_str(), audio ? 1 : 2);
    if (IsCourseKind() && m_dwListState == ST_DETAIL)
        g_MugStage.SetObjectText(kCommonScene, kThemeDetailCommonGroup, 5, u"코스탐색");
    LoadPhotos();
    DebugLog(u"{MenuSearchTheme} detail %s photos %d %d %d %d\n", name.c_str(), m_adwPhotoSize[0] ? 1 : 0,
             m_adwPhotoSize[1] ? 1 : 0, m_adwPhotoSize[2] ? 1 : 0, m_adwPhotoSize[3] ? 1 : 0);
}

// The common detail page's buttons report the events of this screen where the page itself gives
// none: 목적지 and 바로안내 the route (102), the audio button 103, 이전 back (0), the photos 100 with
// their index.
void CMenuSearchTheme::WireDetailPage()
{
    const struct {
        int object;
        WORD group, index;
    } kWires[] = {{3, 102, 0}, {4, 103, 0}, {5, 102, 0}, {6, 0, 0}, {10, 100, 0}, {11, 100, 1}, {12, 100, 2}, {13, 100, 3}};
    for (const auto& w : kWires)
        if (g_MugStage.GetObjectValue(kCommonScene, kThemeDetailCommonGroup, w.object, 0) == 0xFFFF)
            g_MugStage.SetObjectValues(kCommonScene, kThemeDetailCommonGroup, w.object, w.group, w.index);
}

void CMenuSearchTheme::ShowInfoPanel(const char16_t* title, const char16_t* badge, const char16_t* second,
                                     const char16_t* third, const char16_t* text)
{
    m_MapPreview.Hide();
    for (int o = 6; o <= 11; ++o)
        g_MugStage.SetObjectText(m_szScene, kThemeDetailInfoGroup, o, u"");
    g_MugStage.SetObjectText(m_szScene, kThemeDetailInfoGroup, 6, title ? title : u"");
    auto empty = [](const char16_t* t) { return !t || !t[0]; };
    m_aInfoLines.clear();
    m_nInfoPage = 0;
    if (empty(badge) && empty(second) && empty(third) && empty(text))
        return;
    std::u16string all;
    if (!empty(badge))
        all = std::u16string(badge) + u"\n";
    all += std::u16string(second ? second : u"") + u"\n" + (third ? third : u"") + u"\n" + (text ? text : u"");
    CCtrlList lines(47, 4, nullptr);
    RECT box{};
    g_MugStage.GetObjectRect(m_szScene, kThemeDetailInfoGroup, 7, &box);
    WrapTextToList(&lines, all.c_str(), 18, std::max<int>(1, box.right - box.left));
    for (int i = 0; i < lines.GetItemCount(); ++i) {
        char16_t line[128] = {};
        lines.GetItemText(i, line, std::size(line));
        m_aInfoLines.push_back(line);
    }
    g_MugStage.SetGroupVisible(m_szScene, kThemeDetailInfoGroup, TRUE);
    // The map and route area beside the title has no caption and no action (the panel's route and
    // map keys lie below): it stays hidden and the title takes its width, with or without a position.
    RECT titleBox{}, area{};
    if (g_MugStage.GetObjectRect(m_szScene, kThemeDetailInfoGroup, 6, &titleBox) &&
        g_MugStage.GetObjectRect(m_szScene, kThemeDetailInfoGroup, 1, &area))
        g_MugStage.SetObjectRect(m_szScene, kThemeDetailInfoGroup, 6, titleBox.left, titleBox.top, area.right,
                                 titleBox.bottom);
    g_MugStage.SetObjectVisible(m_szScene, kThemeDetailInfoGroup, 1, FALSE);
    TurnInfoPage(0);
}

void CMenuSearchTheme::TurnInfoPage(int delta)
{
    const int pages = static_cast<int>((m_aInfoLines.size() + kInfoLines - 1) / kInfoLines);
    const int next = m_nInfoPage + delta;
    if (next < 0 || (pages > 0 && next >= pages))
        return;
    m_nInfoPage = next;
    for (int i = 0; i < kInfoLines; ++i) {
        const std::size_t at = static_cast<std::size_t>(m_nInfoPage * kInfoLines + i);
        g_MugStage.SetObjectText(m_szScene, kThemeDetailInfoGroup, 7 + i,
                                 at < m_aInfoLines.size() ? m_aInfoLines[at].c_str() : u"");
    }
    UpdateInfoPageButtons();
    if (delta != 0)
        BlitGroupToScreen(m_szScene, kThemeDetailInfoGroup);
    Redraw();
}

void CMenuSearchTheme::UpdateInfoPageButtons()
{
    const int pages = static_cast<int>((m_aInfoLines.size() + kInfoLines - 1) / kInfoLines);
    g_MugStage.SetObjectEnable(m_szScene, kThemeDetailInfoGroup, 12, pages >= 2 && m_nInfoPage > 0 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(m_szScene, kThemeDetailInfoGroup, 13,
                               pages >= 2 && m_nInfoPage + 1 < pages ? TRUE : FALSE);
    char16_t page[16] = {};
    u16snprintf(page, std::size(page), u"%d/%d", pages ? m_nInfoPage + 1 : 0, pages);
    g_MugStage.SetObjectText(m_szScene, kThemeDetailInfoGroup, 15, page);
}

void CMenuSearchTheme::HideInfoPanel()
{
    g_MugStage.SetGroupVisible(m_szScene, kThemeDetailInfoGroup, FALSE);
    for (int o = 6; o <= 11; ++o)
        g_MugStage.SetObjectText(m_szScene, kThemeDetailInfoGroup, o, u"");
    m_aInfoLines.clear();
}

// ---- Photos ----

void CMenuSearchTheme::FreePhotos()
{
    for (int o = 9; o <= 13; ++o)
        if (auto* image = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommonScene, kThemeDetailCommonGroup, o)))
            image->SetBitmap(nullptr);
    for (HBITMAP picture : m_aPhotos)
        if (picture)
            DeleteObject(reinterpret_cast<HGDIOBJ>(picture));
    m_aPhotos.clear();
}

void CMenuSearchTheme::LoadPhotos()
{
    // Reading and decoding the photos holds the frame: no press reaches a half-filled page.
    BeginFrameWait();
    FreeCommonThumbs();
    FreePhotos();
    const char16_t* path = IsFileKind() ? m_szFilePath : nullptr;
    for (int k = 0; k < 4; ++k) {
        auto* image =
            dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommonScene, kThemeDetailCommonGroup, 10 + k));
        g_MugStage.SetObjectEnable(kCommonScene, kThemeDetailCommonGroup, 10 + k, m_adwPhotoSize[k] ? TRUE : FALSE);
        if (!image || m_adwPhotoSize[k] == 0 || !g_pResImage)
            continue;
        std::uint8_t* data = g_pResImage->ReadGtiData(m_adwPhotoOffset[k], m_adwPhotoSize[k], path);
        if (!data)
            continue;
        BITMAPINFOHEADER header{};
        std::uint8_t* bits = JpegDecodeDib(data, m_adwPhotoSize[k], &header, 32, false, kThemeDetailPhotoLimit);
        std::free(data);
        if (!bits)
            continue;
        BITMAPINFO info{};
        info.bmiHeader = header;
        void* pixels = nullptr;
        HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        if (picture && pixels)
            std::memcpy(pixels, bits, static_cast<std::size_t>(header.biWidth) * 4 *
                                          static_cast<std::size_t>(std::abs(header.biHeight)));
        std::free(bits);
        if (!picture)
            continue;
        image->SetBitmap(picture);
        m_aPhotos.push_back(picture);
    }
    ShowLargePhoto(0);
    EndFrameWait();
    Redraw();
}

void CMenuSearchTheme::ShowLargePhoto(int k)
{
    if (k < 0 || k > 3 || m_adwPhotoSize[k] == 0)
        return;
    auto* from = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommonScene, kThemeDetailCommonGroup, 10 + k));
    auto* large = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommonScene, kThemeDetailCommonGroup, 9));
    if (from && large)
        large->SetBitmap(from->GetBitmap());
    Redraw();
}

// ---- Places of a result ----

int CMenuSearchTheme::LoadItemPlaces(DWORD resultIndex, int kind, const PlaceRecord& result)
{
    ISearch* s = ThemeDetailEngine();
    const int count = kind == 6 ? result.byAttr[1] : result.byAttr[0];
    m_aPlaces.clear();
    m_nPlaceTop = 0;
    if (!s || count <= 0 || count > 254)
        return 0;
    std::vector<PoiSearchRecord> records(static_cast<std::size_t>(count));
    for (PoiSearchRecord& r : records)
        r.byAddrKind = 2;
    const int got = kind == 6 ? s->AroundGetCoursePlaces(g_Modules.m_hAroundDb, records.data(), count, resultIndex)
                              : s->AroundGetLinkedPlaces(g_Modules.m_hAroundDb, records.data(), count, resultIndex);
    for (int i = 0; i < std::min(got, count); ++i) {
        PlaceRecord place{};
        FormatPoiRecord(&place, &records[static_cast<std::size_t>(i)]);
        place.dwDetailIndex = records[static_cast<std::size_t>(i)].dwDetailIndex;
        m_aPlaces.push_back(place);
    }
    // The result's icon, its alternate when the first place asks for it.
    const bool second = !m_aPlaces.empty() && (m_aPlaces.front().dwFlags & PlaceRecord::FLAG_SECOND_ICON);
    const int icon =
        g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(result.dwCategory), second ? 1 : 0) : -1;
    m_dwDetailIcon = icon < 0 ? kThemeDetailNoIcon : static_cast<DWORD>(icon);
    u16cpy(m_szDetailTitle, std::size(m_szDetailTitle), result.szName);
    u16cpy(m_szDetailSubtitle, std::size(m_szDetailSubtitle), result.szAddr);
    m_dwDetailKind = kind == 5 ? 10 : 11;
    DebugLog(u"{MenuSearchTheme} state %d kind %d count %d\n", ST_PLACES, kind, static_cast<int>(m_aPlaces.size()));
    FillPlaceRows();
    return static_cast<int>(m_aPlaces.size());
}

void CMenuSearchTheme::FillPlaceRows()
{
    // File items hold one page; the places of a result hold every place.
    const int first = IsFileKind() ? 0 : m_nPlaceTop;
    const int rows = std::min(kPlaceRows, static_cast<int>(m_aPlaces.size()) - first);
    int written = 0;
    for (int i = 0; i < rows; ++i) {
        PlaceRecord& place = m_aPlaces[static_cast<std::size_t>(first + i)];
        if (m_dwDetailKind == 10 && !IsFileKind() && place.szAddr[0] == 0) {
            char16_t address[64] = {};
            if (g_Modules.GetAddressText(place.dwAddrCode, address, std::size(address)))
                u16snprintf(place.szAddr, PlaceRecord::ADDR_UNITS, u"[%s]", address);
        }
        MugListRowDesc desc;
        desc.textCount = m_dwDetailKind == 11 ? 1 : 2;
        desc.group = kThemeDetailPlaceGroup;
        u16cpy(desc.scene, std::size(desc.scene), m_szScene);
        desc.imageColumnCount = 1;
        // A file's items show icon 1; a place its category's icon (its alternate when it asks).
        const int icon = IsFileKind() ? kThemeItemIcon
                         : g_pResImage
                             ? g_pResImage->GetCategoryIcon(static_cast<int>(place.dwCategory),
                                                            (place.dwFlags & PlaceRecord::FLAG_SECOND_ICON) ? 1 : 0)
                             : -1;
        desc.columnImage[0] = icon < 0 ? kThemeDetailNoIcon : icon;
        desc.columnImageIsIcon[0] = 1;
        const char16_t* texts[2] = {place.szName, place.szAddr};
        MugListRowRecord record;
        record.row = i;
        record.buttonsShown = 1;
        record.buttons[0] = place.byPlainPoint ? 0 : kThemeDetailCellDetail;
        record.buttons[1] = kThemeDetailCellRoute;
        SetListRow(&desc, texts, &record, 0);
        ++written;
    }
    ClearListRows(m_szScene, kThemeDetailPlaceGroup, written);
}

const PlaceRecord* CMenuSearchTheme::GetCoursePlaces()
{
    return m_aPlaces.empty() ? nullptr : m_aPlaces.data();
}

const char16_t* CMenuSearchTheme::GetSelectedItemName()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_aResults.size()))
        return nullptr;
    return m_aResults[static_cast<std::size_t>(m_nSelected)].szName;
}

// ---- Rows of results and places ----

void CMenuSearchTheme::ChooseResultRow(int object, int cell)
{
    const bool places = m_dwListState == ST_PLACES;
    if (!places && m_dwListState != ST_RESULTS)
        return;
    std::vector<PlaceRecord>& rows = places ? m_aPlaces : m_aResults;
    // File lists and a result's places hold every row; result pages and file items one page.
    const bool whole = places ? !IsFileKind() : IsFileKind();
    const int top = places ? m_nPlaceTop : m_nResultTop;
    const int index = object + (whole ? top : 0);
    if (object < 0 || index < 0 || index >= static_cast<int>(rows.size()))
        return;
    if (places)
        m_nSelectedPlace = index;
    else
        m_nSelected = index;
    // The remembered rows count from the list's first item, on whichever page they are.
    const int absolute = index + (whole ? 0 : top);
    if (places)
        m_nFocusDetailRow = absolute;
    else
        m_nFocusRow = absolute;
    const PlaceRecord row = rows[static_cast<std::size_t>(index)];
    DebugLog(u"{MenuSearchTheme} row %d cell %d %s\n", index, cell, row.szName);
    switch (cell) {
    case 0:
        if (m_bDetailShown)
            ShowItemDetail(index);
        else
            PreviewRow(index);
        break;
    case 4: {
        BeginFrameWait();
        RunSearch(true);
        PushPath(m_dwListState, u"");
        if (!IsFileKind()) {
            if (m_PlaceInfo.text0[0] == 0) {
                EndFrameWait();
                break;
            }
            m_dwDetailSource = 0;
            u16snprintf(m_szFilePath, std::size(m_szFilePath), u"%s\\Korea.gti", g_Profile.DataFolder());
        } else {
            m_dwDetailSource = 1;
        }
        m_dwPhotoIndex = 0;
        g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, TRUE);
        m_MapPreview.Hide();
        SetListHeader(u"검색", u"테마검색", u"", u"");
        UpdateView();
        ShowDetail();
        DebugLog(u"{MenuSearchTheme} state %d kind %d count %d\n", static_cast<int>(m_dwListState),
                 static_cast<int>(m_dwSearchKind), static_cast<int>(std::count_if(std::begin(m_adwPhotoSize),
                                                                                  std::end(m_adwPhotoSize),
                                                                                  [](DWORD size) { return size != 0; })));
        EndFrameWait();
        Redraw();
        break;
    }
    case 5:
    case 6: {
        if (places)
            break;
        m_dwListState = ST_PLACES;
        PushPath(ST_PLACES, u"");
        m_aPlaces.clear();
        m_nPlaceTop = 0;
        if (IsFileKind() && cell == 5) {
            g_Modules.CloseThemeSearch();
            if (!OpenSelectedFile()) {
                PopPath();
                m_dwListState = ST_RESULTS;
                break;
            }
            DebugLog(u"{MenuSearchTheme} state %d kind %d count %d\n", ST_PLACES, static_cast<int>(m_dwSearchKind),
                     static_cast<int>(m_dwResultCount));
        } else {
            m_LevelItem = row;
            LoadItemPlaces(row.dwRowIndex, cell, m_LevelItem);
        }
        m_nFocusDetailRow = 0;
        m_nSelectedPlace = m_aPlaces.empty() ? -1 : 0;
        UpdateView();
        ShowPathBar();
        if (IsFileKind() && m_dwSearchKind == kKindDriverCourses)
            SetButtonState(1);
        // The first place in the information panel, focused.
        SetFocusListItem(0);
        ShowItemDetail(0);
        UpdateFocusGroup();
        Redraw();
        break;
    }
    case kThemeDetailCellRoute:
        RouteToSelected(kThemeDetailCellRoute);
        break;
    default:
        break;
    }
}

// ---- Hand-off ----

void CMenuSearchTheme::SetButtonState(int n)
{
    if (n != 20 && m_dwListState == ST_RESULTS) {
        if (m_dwSearchKind == kKindDriverCourses)
            n = 1;
        else if (m_dwSearchKind == kKindCourseTheme)
            n = 3;
        else if (m_dwSearchKind == kKindSharedThemes)
            n = 2;
    }
    g_MugStage.SetObjectRangeVisible(m_szScene, kThemeDetailInfoGroup, 3, 5, FALSE);
    const char16_t* caption = u"바로안내";
    if (n == 0) {
        g_MugStage.SetObjectRangeVisible(m_szScene, kThemeDetailInfoGroup, 3, 4, TRUE);
    } else if (n == 1) {
        g_MugStage.SetObjectVisible(m_szScene, kThemeDetailInfoGroup, 5, TRUE);
        caption = u"코스탐색";
    } else if (n == 2) {
        caption = u"코스탐색";
    } else if (n == 3) {
        g_MugStage.SetObjectVisible(m_szScene, kThemeDetailInfoGroup, 3, TRUE);
        g_MugStage.SetObjectVisible(m_szScene, kThemeDetailInfoGroup, 5, TRUE);
        caption = u"코스탐색";
    }
    g_MugStage.SetObjectText(kCommonScene, kThemeDetailCommonGroup, 5, caption);
    DebugLog(u"{MenuSearchTheme} route button %s\n", caption);
}

void CMenuSearchTheme::StartDriveCourse()
{
    ISearch* s = ThemeDetailEngine();
    if (!s || !g_pFrame)
        return;
    DriveCourseRecord* course = g_pFrame->DriveCourse();
    int written = 0;
    if (m_dwSearchKind == kKindCourseTheme) {
        const int row = m_nSelected >= 0 && m_nSelected < static_cast<int>(m_aResults.size())
                            ? static_cast<int>(m_aResults[static_cast<std::size_t>(m_nSelected)].dwRowIndex)
                            : 0;
        written = s->AroundStartCourse(g_Modules.m_hAroundDb, course, static_cast<DWORD>(row));
    } else {
        // The course is the chosen file's: it is opened again when a row of the file list asks.
        if (m_dwListState == ST_RESULTS && m_nSelected >= 0)
            OpenThemeFile(m_nSelected);
        written = s->ThemeStartCourse(g_Modules.m_hThemeDb, course);
    }
    DebugLog(u"{MenuSearchTheme} drive course %d points %d\n", written, written ? course->countA : 0);
    g_pFrame->PlaySoundCue(kRouteCue);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), kDriveCourseAction);
}

void CMenuSearchTheme::RouteToSelected(int from)
{
    const bool courseRow = IsCourseKind() && m_dwListState == ST_RESULTS;
    if ((from == 11 || from == kThemeDetailCellRoute) && courseRow) {
        StartDriveCourse();
        return;
    }
    if (from == 102 && IsCourseKind() && m_dwListState == ST_DETAIL) {
        StartDriveCourse();
        return;
    }
    if (from == 102 && m_dwMode == MODE_MAP_PLACE) {
        m_SelectedPlace = PlaceRecord{};
        u16ncpy(m_SelectedPlace.szName, PlaceRecord::NAME_UNITS, m_PlaceInfo.text0, 64);
        m_SelectedPlace.lon = static_cast<LONG>(m_PlaceInfo.field328);
        m_SelectedPlace.lat = static_cast<LONG>(m_PlaceInfo.field332);
        if (g_pFrame) {
            g_pFrame->m_abThemeStat5[5] = 1;
            std::memset(g_pFrame->m_abThemeStat4, 0, sizeof g_pFrame->m_abThemeStat4);
            g_pFrame->m_abThemeStat4[6] = 1;
            g_pFrame->m_nThemeStatPending = 5;
        }
    } else if (const PlaceRecord* row = SelectedRow()) {
        m_SelectedPlace = *row;
    }
    if (m_SelectedPlace.IsEmpty())
        return;
    m_bDetailShown = 0;
    ResetCommonList();
    m_MapPreview.Hide();
    if (from == kThemeDetailCellRoute) {
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_NOP_190), 0);
        if (g_pFrame)
            g_pFrame->PlaySoundCue(kRouteCue);
    }
    DebugLog(u"{MenuSearchTheme} goal %s\n", m_SelectedPlace.szName);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_SelectedPlace));
}

void CMenuSearchTheme::ShowSelectedOnMap(int from)
{
    m_bMapShown = 1;
    m_MapPlace = PlaceRecord{};
    if (from == 101 && m_dwDetailSource == 1) {
        u16ncpy(m_MapPlace.szName, PlaceRecord::NAME_UNITS, m_ThemeDetail.szName, ThemeDetailRecord::NAME_UNITS);
        m_MapPlace.lon = m_ThemeDetail.lon;
        m_MapPlace.lat = m_ThemeDetail.lat;
    } else if (from == 101) {
        u16ncpy(m_MapPlace.szName, PlaceRecord::NAME_UNITS, m_PlaceInfo.text0, 64);
        // The phone goes with the place to the map and into the recent searches: the number at
        // +266, after the third text's label "전화번호 " (five characters) that +256 starts with.
        u16ncpy(m_MapPlace.szTel, PlaceRecord::TEL_UNITS,
                reinterpret_cast<const char16_t*>(m_PlaceInfo.block256 + kPhoneNumberOffset),
                (sizeof m_PlaceInfo.block256 - kPhoneNumberOffset) / sizeof(char16_t));
        m_MapPlace.dwAddrCode = m_PlaceInfo.field316;
        m_MapPlace.dwCategory = m_PlaceInfo.field320;
        m_MapPlace.lon = static_cast<LONG>(m_PlaceInfo.field328);
        m_MapPlace.lat = static_cast<LONG>(m_PlaceInfo.field332);
    } else if (const PlaceRecord* row = SelectedRow()) {
        m_MapPlace = *row;
    }
    if (ISearch* s = ThemeDetailEngine(); s && g_Modules.m_hRecentDb) {
        SYSTEMTIME now{};
        g_Gps.GetLocalTime(&now);
        s->RecentAdd(g_Modules.m_hRecentDb, m_MapPlace.szTel, m_MapPlace.lon, m_MapPlace.lat, m_MapPlace.dwCategory,
                     m_MapPlace.dwAddrCode, 0, m_MapPlace.szName, static_cast<DWORD>(SystemTimeToSeconds(now)), 0);
    }
    ResetCommonList();
    g_MugStage.SetGroupVisible(m_szScene, kThemeDetailGroundGroup, TRUE);
    m_MapPreview.SetPlace(&m_MapPlace);
    m_MapPreview.GoToPlace(1);
}
