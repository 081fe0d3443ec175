// The detail pages of the unified results: the popup of a row's business hours, parking fees or
// buses (group 19), the place information of a theme row with its photos and audio guide and the
// page of a registered point (both on the shared detail page, view state 6), and the picture popup
// of a row with a picture (group 21).
#include "menus/search/CMenuSearchUnity.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "menus/search/UnityDetailInfo.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "modules/IVoiceGuide.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// The registered point's record: phone (area, prefix with its kind, number) at 18, memo length in
// units at 35, the picture's and the third block's sizes at 36 and 40, the name at 44.
constexpr std::size_t kUnityDetailPointLon = 4, kUnityDetailPointLat = 8, kPointPhone = 18, kPointMemoUnits = 35,
                      kPointBlockSize = 36, kUnityDetailPointName = 44, kUnityDetailPointNameUnits = 32;
constexpr int kPointBlocks = 3;
// A point block larger than this is not read (the store's own blocks are far smaller).
constexpr std::uint32_t kMaxPointBlock = 0x800000;
constexpr int kTitleObject = 2, kFirstDetailRow = 3, kLastDetailRow = 6, kUnityDetailPageUp = 10,
              kUnityDetailPageDown = 11, kPageText = 13;
constexpr int kUnityDetailPictureObject = 0, kPictureMargin = 16, kPictureBottomRoom = 60;
constexpr BYTE kBadgeDiscount = 1, kBadgeFestival = 2;
// The font of the popup's texts (the detail page's rows are drawn in it too).
constexpr int kRowFont = 1;
// The deferred drawing's step that shows the preview's information.
constexpr BYTE kDrawInfoFlag = 4;

ISearch* UnityDetailEngine() { return g_Modules.Search(); }

WORD ReadU16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

DWORD UnityDetailReadU32(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
           static_cast<DWORD>(p[3]) << 24;
}

// A text field of a record that need not be terminated.
std::u16string UnityDetailFieldText(const void* field, std::size_t units)
{
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), field, units * sizeof(char16_t));
    text.resize(u16nlen(text.c_str(), units));
    return text;
}

// The 8192-byte description buffer of a place information, read as a text of at most its units.
std::u16string DescriptionOf(const PlaceInfoRecord& info)
{
    std::uint8_t* buffer = nullptr;
    std::memcpy(&buffer, reinterpret_cast<const BYTE*>(&info) + offsetof(PlaceInfoRecord, buffer), sizeof buffer);
    return buffer ? UnityDetailFieldText(buffer, SEARCH_REQUEST_BUFFER_BYTES / sizeof(char16_t)) : std::u16string();
}

} // namespace

CMenuSearchUnity::~CMenuSearchUnity()
{
    FreePointDetail();
    FreePopupPicture();
    FreeSearchRequest(&m_PlaceInfo);
}

std::u16string CMenuSearchUnity::BadgeLine(BYTE kind, BYTE value)
{
    char16_t line[48] = {};
    if (kind == kBadgeDiscount)
        u16snprintf(line, std::size(line), u"★ 할인가맹점(%d %% 할인)", static_cast<int>(value));
    else if (kind == kBadgeFestival)
        u16cpy(line, std::size(line), u"★ 추천! 축제정보");
    return line;
}

std::u16string CMenuSearchUnity::PointPhoneText(WORD area, WORD prefix, WORD number)
{
    constexpr WORD kNoArea = 65535;
    const int digits = prefix & 0x3FFF, kind = prefix >> 14;
    char16_t text[32] = {};
    if (area >= kNoArea)
        return u"";
    if (area != 0)
        u16snprintf(text, std::size(text), kind == 3 ? u"0%d) %04d-%04d" : u"0%d) %03d-%04d", static_cast<int>(area),
                    digits, static_cast<int>(number));
    else if (digits != 0)
        u16snprintf(text, std::size(text), u"%d-%04d", digits, static_cast<int>(number));
    return text;
}

// ---- The detail popup (group 19) ----

void CMenuSearchUnity::ShowItemDetail(int)
{
    const PlaceRecord* place = nullptr;
    int rowIndex = 0;
    if (m_nViewState == 7) {
        if (m_nCourseFocus < 0 || m_nCourseFocus >= static_cast<int>(m_CourseItems.size()))
            return;
        place = &m_CourseItems[static_cast<std::size_t>(m_nCourseFocus)];
        rowIndex = m_nCourseFocus;
    } else {
        const int row = m_anFocus[m_nCurTab] - m_anTop[m_nCurTab];
        if (row < 0 || row >= static_cast<int>(m_aRows[m_nCurTab].size()))
            return;
        place = &m_aRows[m_nCurTab][static_cast<std::size_t>(row)];
        rowIndex = m_anFocus[m_nCurTab];
    }
    m_Place = *place;
    m_Place.dwRowIndex = static_cast<DWORD>(rowIndex);
    UnityDetailInfo info;
    u16snprintf(info.szTitle, std::size(info.szTitle), u"%s", m_Place.szName);
    ISearch* s = UnityDetailEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    const DWORD row = m_Place.dwRowIndex;
    constexpr int units = static_cast<int>(UnityDetailInfo::kTextUnits);
    auto fill = [&](char16_t* out, bool present, auto call) {
        if (!present || !s || !(s->*call)(poi, out, units, row, 0) || !out[0])
            u16cpy(out, UnityDetailInfo::kTextUnits, kNoInfo);
    };
    if (m_Place.dwCategory != static_cast<DWORD>(kBusStopCategory)) {
        DebugLog(u"상세정보 갯수 : %d, %d\n", m_Place.byAttr[2], m_Place.byAttr[3]);
        fill(info.pText1, m_Place.byAttr[2] != 0, &ISearch::PoiGetBusinessInfo);
        fill(info.pText2, m_Place.byAttr[3] != 0, &ISearch::PoiGetParkingInfo);
    } else {
        u16cpy(info.szHeading1, std::size(info.szHeading1), kBusHeading);
        info.szHeading2[0] = 0;
        fill(info.pText1, m_Place.byAttr[5] != 0, &ISearch::PoiGetBusNumbers);
    }
    m_bDetailShown = 1;
    ShowDetailPage(info);
}

void CMenuSearchUnity::ShowDetailPage(const UnityDetailInfo& info)
{
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    m_MapPreview.GoToPlace(0);
    g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, TRUE);
    for (int o = kTitleObject; o <= kLastDetailRow; ++o)
        g_MugStage.SetObjectText(m_szScene, kDetailGroup, o, u"");
    g_MugStage.SetObjectText(m_szScene, kDetailGroup, kTitleObject, info.szTitle);
    m_DetailList.ResetContent();
    if (!info.szHeading1[0] && !info.pText1[0] && !info.szHeading2[0] && !info.pText2[0]) {
        Redraw();
        return;
    }
    const std::u16string page = std::u16string(info.szHeading1) + u"\n" + info.pText1 + u"\n" + info.szHeading2 +
                                u"\n" + info.pText2;
    // Measured in the font the rows are drawn in.
    if (g_pMugDraw)
        g_pMugDraw->SetFont(kRowFont);
    WrapTextToList(&m_DetailList, page.c_str(), kDetailFontSize, kDetailWrapWidth);
    m_DetailList.SetRowsPerPage(kDetailRows);
    m_DetailList.SetPagingCount(m_DetailList.GetItemCount());
    for (int r = 0; r < kDetailRows && r < m_DetailList.GetItemCount(); ++r) {
        char16_t row[kDetailRowUnits] = {};
        m_DetailList.GetItemText(r, row, std::size(row));
        g_MugStage.SetObjectText(m_szScene, kDetailGroup, kFirstDetailRow + r, row);
    }
    UpdateDetailPager();
    Redraw();
}

void CMenuSearchUnity::UpdateDetailPager()
{
    const int pages = static_cast<int>(m_DetailList.GetPageCount());
    const int page = static_cast<int>(m_DetailList.GetPageNumber());
    g_MugStage.SetObjectEnable(m_szScene, kDetailGroup, kUnityDetailPageUp, pages > 1 && page > 1 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(m_szScene, kDetailGroup, kUnityDetailPageDown, pages > 1 && page < pages ? TRUE : FALSE);
    char16_t text[16] = {};
    u16snprintf(text, std::size(text), u"%d/%d", page, pages);
    g_MugStage.SetObjectText(m_szScene, kDetailGroup, kPageText, text);
}

void CMenuSearchUnity::TurnDetailPage(bool down)
{
    const int top = down ? m_DetailList.PageDown() : m_DetailList.PageUp();
    if (top == -1)
        return;
    for (int r = 0; r < kDetailRows; ++r) {
        char16_t row[kDetailRowUnits] = {};
        if (top + r < m_DetailList.GetItemCount())
            m_DetailList.GetItemText(top + r, row, std::size(row));
        g_MugStage.SetObjectText(m_szScene, kDetailGroup, kFirstDetailRow + r, row);
    }
    UpdateDetailPager();
    BlitGroupToScreen(m_szScene, kDetailGroup);
}

void CMenuSearchUnity::HideDetailPopup()
{
    g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, FALSE);
    for (int o = kTitleObject; o <= kLastDetailRow; ++o)
        g_MugStage.SetObjectText(m_szScene, kDetailGroup, o, u"");
}

void CMenuSearchUnity::DrawDetailItem(int group, int object, const RECT& box, const char16_t* text, COLORREF c)
{
    constexpr int kSingleLine = kRowFont;
    if (group == kPictureGroup) {
        IGraphics* g = g_Modules.Graphics();
        if (object != kUnityDetailPictureObject || !g || !m_pPopupBits)
            return;
        const int height = std::abs(m_PopupHeader.biHeight);
        g->DrawBitmapEx(m_pPopupBits, 32, &m_PopupHeader, box.left + kPictureMargin, box.top + kPictureMargin,
                        box.right - box.left - 2 * kPictureMargin,
                        box.bottom - box.top - kPictureMargin - kPictureBottomRoom, 0, 0, m_PopupHeader.biWidth,
                        height, 1);
        return;
    }
    if (object == kTitleObject)
        g_pFrame->DrawTextBoxFit2(text, box.left, box.top, box.right, box.bottom, 0x2E5D38, 0x2E5D38, 24, 0, 16,
                                  kSingleLine);
    else if (object == 1)
        g_pFrame->DrawTextBox(text, box.left, box.top, box.right, box.bottom, c, c, 20, 0, 17, 0);
    else if (object >= kFirstDetailRow && object <= kLastDetailRow)
        g_pFrame->DrawTextBox(text, box.left, box.top, box.right, box.bottom, 0x313131, 0x313131, kDetailFontSize, 0,
                              0, kSingleLine);
    else if (object == kPageText)
        g_pFrame->DrawTextBox(text, box.left, box.top, box.right, box.bottom, 0xFFFFFF, 0xFFFFFF, 20, 0, 17,
                              kSingleLine);
}

// ---- The place information of a theme row ----

void CMenuSearchUnity::OpenPlaceInfo(int row)
{
    ISearch* s = UnityDetailEngine();
    if (!s || row < 0 || row >= static_cast<int>(m_aRows[3].size()))
        return;
    m_nInfoRow = row;
    m_nInfoCell = kPlaceInfoCell;
    BeginFrameWait();
    m_nLargePicture = 0;
    // The theme search runs again (other tabs' counts move the around cursor); its page stays.
    const int top = m_anTop[3];
    const PlaceRecord chosen = m_aRows[3][static_cast<std::size_t>(row)];
    if (!m_bRegionFilter)
        ApplyMyZoneRegions(3);
    RunTabSearch(3);
    m_anTop[3] = top;
    FillTabPage(3, false);
    ResetSearchRequest(&m_PlaceInfo);
    std::fill(std::begin(m_adwPhotoSize), std::end(m_adwPhotoSize), 0);
    std::fill(std::begin(m_adwPhotoOffset), std::end(m_adwPhotoOffset), 0);
    const DWORD index = static_cast<DWORD>(top + row) & 0xFFFF;
    const int r = s->GetPlaceInfo(g_Modules.m_hAroundDb, &m_PlaceInfo, index, m_adwPhotoSize, m_adwPhotoOffset, 0);
    m_Place = chosen;
    m_Place.dwRowIndex = static_cast<DWORD>(top + row);
    m_anFocus[3] = top + row;
    if (r >= 0) {
        m_szAdminText[0] = 0;
        g_Modules.GetAddressText(m_PlaceInfo.field316, m_szAdminText, std::size(m_szAdminText));
    }
    if (m_PlaceInfo.text0[0]) {
        m_nViewState = 6;
        m_nCourseMode = kCourseModeDetail;
        UpdateHeaderFlags();
        UpdateHeaderButtons();
        UpdateView();
    }
    EndFrameWait();
}

void CMenuSearchUnity::ShowPlaceInfoPage()
{
    StoreTabTexts(u"검색", u"통합검색", u"", u"");
    const std::u16string name = UnityDetailFieldText(m_PlaceInfo.text0, std::size(m_PlaceInfo.text0));
    const std::u16string second = UnityDetailFieldText(m_PlaceInfo.text128, std::size(m_PlaceInfo.text128));
    const std::u16string third =
        UnityDetailFieldText(m_PlaceInfo.block256, sizeof m_PlaceInfo.block256 / sizeof(char16_t));
    const std::u16string badge = BadgeLine(m_PlaceInfo.flag365, m_PlaceInfo.flag364);
    const std::u16string description = DescriptionOf(m_PlaceInfo);
    m_dwAudioId = m_PlaceInfo.limit336;
    ShowDetailText(&m_InfoList, name.c_str(), badge.empty() ? nullptr : badge.c_str(), second.c_str(), third.c_str(),
                   description.c_str(), m_PlaceInfo.limit336 != kNoPicture ? 1 : 0);
}

void CMenuSearchUnity::LoadPlacePictures()
{
    if (!g_MugStage.GetObject(kCommonScene, 0, PlacePictureSlots::kFirstSlot))
        return;
    BeginFrameWait();
    FreeCommonThumbs();
    const int shown = m_Pictures.LoadFromGti(m_adwPhotoSize, m_adwPhotoOffset);
    DebugLog(u"{MenuSearchUnity} photos %d\n", shown);
    ShowLargePicture(0);
    EndFrameWait();
}

void CMenuSearchUnity::ShowLargePicture(int n)
{
    if (m_Pictures.ShowLarge(n))
        Redraw();
}

// ---- The page of a registered point ----

void CMenuSearchUnity::FreePointDetail()
{
    for (int b = 0; b < kPointBlocks; ++b) {
        std::free(GetSearchItemBuffer(&m_PointDetail, b));
        SetSearchItemBuffer(&m_PointDetail, b, nullptr);
    }
    m_PointDetail.bytes[kPointMemoUnits] = 0;
}

void CMenuSearchUnity::LoadPointDetail()
{
    // The record's blocks are this screen's own: the memo (with its terminator), the picture and
    // the third block, of the sizes the record gives.
    const std::size_t memo = m_PointDetail.bytes[kPointMemoUnits];
    const std::size_t sizes[kPointBlocks] = {memo ? (memo + 1) * sizeof(char16_t) : 0,
                                             UnityDetailReadU32(m_PointDetail.bytes + kPointBlockSize),
                                             UnityDetailReadU32(m_PointDetail.bytes + kPointBlockSize + 4)};
    for (int b = 0; b < kPointBlocks; ++b) {
        if (sizes[b] == 0 || sizes[b] > kMaxPointBlock)
            continue;
        SetSearchItemBuffer(&m_PointDetail, b, std::calloc(sizes[b], 1));
    }
    if (ISearch* s = UnityDetailEngine(); s && g_Modules.m_hUserData)
        s->UserPointLoadExtras(g_Modules.m_hUserData, g_Profile.PointGroup(), &m_PointDetail);
}

void CMenuSearchUnity::OpenPointDetail(int row)
{
    const int index = m_anTop[5] + row;
    if (row < 0 || index < 0 || index >= static_cast<int>(m_Points.size()))
        return;
    m_anFocus[5] = index;
    // The blocks of the point shown before go first; the copy takes the record's bytes only.
    FreePointDetail();
    std::memcpy(m_PointDetail.bytes, m_Points[static_cast<std::size_t>(index)].bytes, sizeof m_PointDetail.bytes);
    m_Place = PlaceRecord{};
    const std::u16string name =
        UnityDetailFieldText(m_PointDetail.bytes + kUnityDetailPointName, kUnityDetailPointNameUnits);
    u16cpy(m_Place.szName, std::size(m_Place.szName), name.c_str());
    m_Place.lon = static_cast<LONG>(UnityDetailReadU32(m_PointDetail.bytes + kUnityDetailPointLon));
    m_Place.lat = static_cast<LONG>(UnityDetailReadU32(m_PointDetail.bytes + kUnityDetailPointLat));
    LoadPointDetail();
    m_nCourseMode = kCourseModeDetail;
    m_nViewState = 6;
    UpdateHeaderFlags();
    UpdateHeaderButtons();
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    m_MapPreview.GoToPlace(0);
    UpdateView();
}

void CMenuSearchUnity::ShowPointDetailPage()
{
    const BYTE* p = m_PointDetail.bytes;
    const std::u16string phone = PointPhoneText(ReadU16(p + kPointPhone), ReadU16(p + kPointPhone + 2),
                                                ReadU16(p + kPointPhone + 4));
    const std::u16string name = UnityDetailFieldText(p + kUnityDetailPointName, kUnityDetailPointNameUnits);
    const auto* memo = static_cast<const char16_t*>(GetSearchItemBuffer(&m_PointDetail, 0));
    const std::u16string memoText = memo ? UnityDetailFieldText(memo, p[kPointMemoUnits]) : std::u16string();
    StoreTabTexts(u"검색", u"통합검색", u"", u"");
    ShowDetailText(&m_InfoList, name.c_str(), nullptr, phone.c_str(), memoText.c_str(), u"", 0);
    // The point's own picture (a JPEG block of the store), never a photo of Korea.gti.
    FreeCommonThumbs();
    m_Pictures.Free();
    const auto* picture = static_cast<const std::uint8_t*>(GetSearchItemBuffer(&m_PointDetail, 1));
    const int shown = picture && m_Pictures.LoadJpeg(0, picture, UnityDetailReadU32(p + kPointBlockSize)) ? 1 : 0;
    DebugLog(u"{MenuSearchUnity} photos %d\n", shown);
    m_Pictures.ShowLarge(0);
}

// ---- The picture popup (group 21) ----

void CMenuSearchUnity::OpenPicturePopup(int row)
{
    const std::vector<PlaceRecord>& rows = m_aRows[m_nCurTab];
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    m_anFocus[m_nCurTab] = m_anTop[m_nCurTab] + row;
    m_dwPictureId = 0;
    if (ISearch* s = UnityDetailEngine())
        s->PoiGetPictureId(g_Modules.m_hPoiDb, &m_dwPictureId, static_cast<DWORD>(m_anFocus[m_nCurTab]), 0);
    m_nViewState = 7;
    ShowPicturePopup(1);
}

void CMenuSearchUnity::FreePopupPicture()
{
    std::free(m_pPopupBits);
    m_pPopupBits = nullptr;
    m_PopupHeader = BITMAPINFOHEADER{};
}

void CMenuSearchUnity::ShowPicturePopup(int on)
{
    g_MugStage.SetGroupVisible(m_szScene, kPictureGroup, on ? TRUE : FALSE);
    g_MugStage.SetGroupExclusive(m_szScene, kPictureGroup, on ? TRUE : FALSE);
    if (!on) {
        FreePopupPicture();
        m_MapPreview.ShowInfo();
        Redraw();
        return;
    }
    BeginFrameWait();
    FreePopupPicture();
    if (m_nViewState == 7 && m_dwPictureId != kNoPicture && m_dwPictureId != kNoPictureByte && g_pResImage) {
        std::uint32_t size = 0;
        std::uint8_t* bytes = g_pResImage->LoadGsaImage(m_dwPictureId, &size);
        if (bytes) {
            m_pPopupBits = JpegDecodeDib(bytes, size, &m_PopupHeader, 32, false, PlacePictureSlots::kDecodeLimit);
            std::free(bytes);
        }
        if (!m_pPopupBits) {
            m_PopupHeader = BITMAPINFOHEADER{};
            DebugLog(u"{MenuSearchUnity} picture %u not shown\n", m_dwPictureId);
        }
    }
    m_MapPreview.GoToPlace(0);
    EndFrameWait();
    Redraw();
}

// ---- Back, map, destination and audio from a detail page ----

void CMenuSearchUnity::BackFromDetailPage()
{
    if (m_pInput)
        m_pInput->FillFilterList(m_nScopeFlags, nullptr);
    m_bDrawn = 0;
    m_nPendingDraw = kDrawInfoFlag;
    FreeCommonThumbs();
    m_Pictures.Free();
    ResetCommonList();
    m_nViewState = m_nCurTab == 5 ? 5 : 3;
    m_nCourseMode = 0;
    m_bPoiAudioOn = 0;
    if (IVoiceGuide* v = g_Modules.Voice())
        v->StopPoiAudio(1);
    UpdateView();
    UpdateHeaderFlags();
    UpdateHeaderButtons();
    RedrawPage();
    ShowTabs(1, 1);
    FocusRow(-2);
    DrawGetvars();
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    m_MapPreview.ShowInfo();
    Redraw();
}

void CMenuSearchUnity::DetailToMap()
{
    if (m_nCurTab != 3) {
        m_Place = PlaceRecord{};
        const std::u16string name =
            UnityDetailFieldText(m_PointDetail.bytes + kUnityDetailPointName, kUnityDetailPointNameUnits);
        u16cpy(m_Place.szName, std::size(m_Place.szName), name.c_str());
        m_Place.lon = static_cast<LONG>(UnityDetailReadU32(m_PointDetail.bytes + kUnityDetailPointLon));
        m_Place.lat = static_cast<LONG>(UnityDetailReadU32(m_PointDetail.bytes + kUnityDetailPointLat));
    } else {
        m_Place.lon = static_cast<LONG>(m_PlaceInfo.field328);
        m_Place.lat = static_cast<LONG>(m_PlaceInfo.field332);
        const std::u16string name = UnityDetailFieldText(m_PlaceInfo.text0, std::size(m_PlaceInfo.text0));
        u16cpy(m_Place.szName, std::size(m_Place.szName), name.c_str());
    }
    if (ISearch* s = UnityDetailEngine(); s && g_Modules.m_hRecentDb) {
        SYSTEMTIME clock{};
        g_Gps.GetLocalTime(&clock);
        s->RecentAdd(g_Modules.m_hRecentDb, m_Place.szTel, m_Place.lon, m_Place.lat, m_Place.dwCategory,
                     m_Place.dwAddrCode, m_Place.byRecentKind, m_Place.szName,
                     static_cast<DWORD>(SystemTimeToSeconds(clock)), m_Place.dwFlags);
    }
    ResetCommonList();
    m_MapPreview.SetPlace(&m_Place);
    m_MapPreview.GoToPlace(1);
}

void CMenuSearchUnity::DetailToGoal()
{
    m_bDetailShown = 0;
    m_Destination = PlaceRecord{};
    if (m_nCurTab != 3) {
        const std::u16string name =
            UnityDetailFieldText(m_PointDetail.bytes + kUnityDetailPointName, kUnityDetailPointNameUnits);
        u16cpy(m_Destination.szName, std::size(m_Destination.szName), name.c_str());
        m_Destination.lon = static_cast<LONG>(UnityDetailReadU32(m_PointDetail.bytes + kUnityDetailPointLon));
        m_Destination.lat = static_cast<LONG>(UnityDetailReadU32(m_PointDetail.bytes + kUnityDetailPointLat));
    } else {
        const int row = m_anFocus[3] - m_anTop[3];
        if (row >= 0 && row < static_cast<int>(m_aRows[3].size()))
            m_Destination = m_aRows[3][static_cast<std::size_t>(row)];
        else
            m_Destination = m_Place;
    }
    ResetCommonList();
    m_MapPreview.Hide();
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Destination));
}

void CMenuSearchUnity::ToggleDetailAudio()
{
    m_bPoiAudioOn = m_bPoiAudioOn ? 0 : 1;
    if (IVoiceGuide* v = g_Modules.Voice()) {
        if (m_bPoiAudioOn)
            v->PlayPoiAudio(m_PlaceInfo.limit336, 1);
        else
            v->StopPoiAudio(0, 0);
    }
    SetCommonButtonState(m_bPoiAudioOn ? TRUE : FALSE);
    Redraw();
}

bool CMenuSearchUnity::DetailEvent(int index, int param, int group)
{
    switch (group) {
    case EV_INFO:
        if (index == 0) {
            m_bDetailShown = 0;
            m_bDetailFlag = 0;
            SelectRow(0);
            g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
            m_MapPreview.ShowInfo();
            Redraw();
            return true;
        }
        if (index == 3 || index == 4) {
            TurnDetailPage(index == 4);
            return true;
        }
        return false;
    case EV_PICTURE_CLOSE:
        m_nViewState = m_nCurTab;
        ShowPicturePopup(0);
        return true;
    case EV_LARGE_PICTURE:
        if (m_nViewState == 6 && index >= 0 && index < PlacePictureSlots::kSlots) {
            m_nLargePicture = index;
            ShowLargePicture(index);
        }
        return true;
    case EV_DETAIL_MAP:
        if (m_nViewState == 6)
            DetailToMap();
        return true;
    case EV_DETAIL_GOAL:
        if (m_nViewState == 6)
            DetailToGoal();
        return true;
    case EV_INFO_PAGE:
        if (m_nViewState == 6 && index == EV_PAGE_UP)
            ListPageUp(&m_InfoList);
        else if (m_nViewState == 6 && index == EV_PAGE_DOWN)
            ListPageDown(&m_InfoList);
        else if (m_nViewState == 6 && index == EV_PAGE_N)
            ListGoToPage(&m_InfoList, param);
        return true;
    case EV_DETAIL_AUDIO:
        if (m_nViewState == 6 && m_PlaceInfo.limit336 != kNoPicture)
            ToggleDetailAudio();
        return true;
    default:
        return false;
    }
}
