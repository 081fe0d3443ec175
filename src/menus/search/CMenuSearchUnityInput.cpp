#include "menus/search/CMenuSearchUnityInput.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/AdCheckFile.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/GpsTimeSource.h"
#include "base/JpegGlue.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "modules/IMapDisplay.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

constexpr const char16_t* kSamples[5] = {u"대우★아파트", u"속초★농협", u"★주유소", u"강남구★맛집", u"서초구★아파트"};
constexpr int kUnityInputTitleGroup = 20;
constexpr int kButtonsGroup = 1, kResultsButton = 2, kKeptResultsButton = 4;
constexpr int kUnityInputLastGroup = 24;
constexpr int kUnityInputFontSize = 32, kUnityInputColour = 21, kUnityInputMargin = 15;
constexpr DWORD kNoticeMs = 5000;
constexpr int kMaxPhoneKeyword = 12;
constexpr int kShortNumberDigits = 6;
constexpr DWORD kCueSearch = 0;
constexpr int kPhoneScratchUnits = 64;
constexpr int kListPrev = 10000, kListNext = 10001, kListPage = 10002;
constexpr DWORD kCueOpenList = 223, kCueCloseList = 222;
constexpr int kUnityInputVertical = 2, kNoScroll = 255;
// The banner cells of the Hangul and alphanumeric layouts, and the statistics category.
constexpr int kHangulBannerCell = 46, kAlnumBannerCell = 43;
constexpr int kBannerStatsCategory = 2;
constexpr int kStatsLarge = 4, kStatsSearch = 5;

ISearch* UnityInputEngine() { return g_Modules.Search(); }

DWORD NowSeconds()
{
    SYSTEMTIME st{};
    GpsTime::GetLocalTime(&st);
    return static_cast<DWORD>(SystemTimeToSeconds(st));
}

} // namespace

CMenuSearchUnityInput::CMenuSearchUnityInput()
{
    m_nMenuId = MENUID_SEARCH_UNITY_INPUT;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kUnityInputTitleGroup;
    m_nMaxChars = kMaxKeyword;
    for (InputHistoryEntry& e : m_aHistory)
        e.byFlag = 1;
    m_FilterList.Create(0, 0, 0, kScopeRows, 0, 0);
    // The recent inputs: six rows, each with its delete cell.
    m_HistoryList.Create(0, 0, 0, kHistoryPageRows, 1, 2);
    if (ISearch* s = UnityInputEngine(); s && g_Modules.m_hPoiDb) {
        char16_t path[300];
        u16snprintf(path, std::size(path), u"%s\\Korea6.gav", g_Profile.DataFolder());
        m_nBannerImages = static_cast<DWORD>(std::max(0, s->OpenBannerImages(g_Modules.m_hPoiDb, path)));
    }
}

CMenuSearchUnityInput::~CMenuSearchUnityInput()
{
    FreeBannerImage();
}

void CMenuSearchUnityInput::Release()
{
    m_Completion.clear();
    CloseUserData(USERDATA_INPUT_HISTORY);
}

std::u16string CMenuSearchUnityInput::Keyword() const
{
    char16_t whole[kFieldUnits + 1] = {};
    WholeText(whole, std::size(whole));
    return whole;
}

void CMenuSearchUnityInput::Enter(LPARAM mode)
{
    m_nEntryMode = static_cast<DWORD>(mode);
    m_nLayout = 0;
    ClearCounts();
    m_bMyZone = 0;
    CMenuInputBase::Enter(mode);
    // The space key of an empty field writes "주변 ", and a keyword holds one blank.
    m_bKeywordMode = 1;
    OpenUserData(USERDATA_INPUT_HISTORY);
    m_Phone = PhoneDigits{};
    m_Completion.clear();
    m_nCompletion = -1;
    LoadInputHistory();
    OpenUserData(USERDATA_TEL);
    m_bDropDownOpen = 0;
    m_nView = 0;
    LoadFilterChoice();
    ApplyTelSearchArea();
    m_bTimerRunning = m_nTicks = m_bChanged = 0;
    m_bNoProvince = 0;
    m_Around = AroundKeywordRequest{};
    m_Address = AddressKeyword{};
    std::fill(std::begin(m_anParse), std::end(m_anParse), 0);
    m_bUntouched = 1;
    m_nSearchOrigin = 0;
    m_bResultsBelow = 0;
    m_bBannerMode = 0;
    // A region chosen on an earlier search's results narrows that search only.
    ClearRegionFilter();
    m_RegionCaption = kScopeRegion;
    m_nFilterMask = 3;
    // Each entry shows the next banner, from the first.
    if (m_nBannerIndex == 255)
        m_nBannerIndex = 0;
    else if (m_nBannerImages && m_nBannerIndex < m_nBannerImages)
        m_nBannerIndex = static_cast<BYTE>((m_nBannerIndex + 1) % m_nBannerImages);
    // The first five entries show the samples in turn; later ones keep the last.
    if (m_nHintShown < std::size(kSamples))
        m_Hint = kSamples[m_nHintShown++];
    UpdateView();
    ShowHintText();
    if (m_nEntryMode == 1)
        SetListHeader(u"쉬운 길찾기", u"검색어입력", u"", u"");
    else
        SetListHeader(u"검색", u"통합검색", u"", u"");
    FillFilterList(m_nFilterMask, nullptr);
    ShowResultCount(static_cast<int>(m_anCounts[2]), true);
}

void CMenuSearchUnityInput::OnReturn(LPARAM result)
{
    CMenuInputBase::OnReturn(result);
    m_Completion.clear();
    m_nCompletion = -1;
    m_bBannerMode = 0;
    OpenUserData(USERDATA_INPUT_HISTORY | USERDATA_TEL);
    LoadInputHistory();
    ApplyTelSearchArea();
    if (g_Profile.Byte(PS_SEARCH, 0) != m_nSavedProvince)
        CountMatches();
    if (result == 0)
        m_nFilterItem = 0;
    if (result != 1) {
        LoadFilterChoice();
        FillFilterList(m_nFilterMask, nullptr);
        m_pHint = nullptr;
        UpdateView();
        if (m_nEntryMode == 1)
            SetListHeader(u"쉬운 길찾기", u"검색어입력", u"", u"");
        else
            SetListHeader(u"검색", u"통합검색", u"", u"");
        if (result == MENUID_SEARCH_UNITY) {
            m_bResultsBelow = 1;
            u16cpy(m_szSavedKeyword, std::size(m_szSavedKeyword), Keyword().c_str());
            ShowKeptResultsButton();
            Redraw();
        }
    }
    ShowResultCount(static_cast<int>(m_anCounts[2]), true);
    DrawInputText(0);
}

void CMenuSearchUnityInput::Leave()
{
    CMenuInputBase::Leave();
    // The rows no longer page this screen's list.
    for (int group : {kRecentRows, kRecentPages})
        if (MugGroup* g = g_MugStage.GetGroup(m_szScene, group))
            g->m_pList = nullptr;
    m_Phone = PhoneDigits{};
    m_Completion.clear();
    StopTimer();
    FreeBannerImage();
    CloseUserData(USERDATA_INPUT_HISTORY);
    WriteBannerStats();
}

void CMenuSearchUnityInput::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, 1, kUnityInputLastGroup, FALSE);
    g_MugStage.SetGroupRangeExclusive(m_szScene, kRecentBox, kRecentPages, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, kUnityInputTitleGroup, TRUE);
    if (m_bBannerMode) {
        LoadBannerImage(kBannerLarge);
        g_MugStage.SetGroupVisible(m_szScene, kButtonsGroup, TRUE);
        ShowKeptResultsButton();
        g_MugStage.SetGroupVisible(m_szScene, kBannerGroup, TRUE);
        HideKeyboard();
        Redraw();
        return;
    }
    for (int g = kButtonsGroup; g <= kScopeGroup; ++g)
        g_MugStage.SetGroupVisible(m_szScene, g, g != kBannerGroup);
    g_MugStage.SetObjectEnable(m_szScene, kButtonsGroup, kResultsButton, m_nSearchOrigin ? TRUE : FALSE);
    ShowKeptResultsButton();
    g_MugStage.InitInputBox(m_szScene, kFieldGroup, 0, kUnityInputFontSize, kUnityInputColour, kUnityInputMargin);
    ShowKeyboard(m_szScene, kKeyboardGroup, m_nLayout, BannerOn() && m_nBannerImages ? 1 : 0);
    g_MugStage.SetObjectVisible(m_szScene, kFieldGroup, kCompletionObject, FALSE);
    if (m_nBannerImages)
        LoadBannerImage(kBannerSmall);
    if (m_nView == 1) {
        for (int g = kRecentBox; g <= kRecentPages; ++g)
            g_MugStage.SetGroupVisible(m_szScene, g, TRUE);
        g_MugStage.SetGroupRangeExclusive(m_szScene, kRecentBox, kRecentPages, TRUE);
        SetFocusListObject(m_szScene, kRecentBox, 0);
    }
    Redraw();
}

void CMenuSearchUnityInput::ShowHintText()
{
    if (m_Hint.empty())
        return;
    SetCursor(-1, FALSE);
    g_MugStage.SetObjectText(m_szScene, kFieldGroup, 0, m_Hint.c_str());
    g_MugStage.SetObjectTextColor(m_szScene, kFieldGroup, 0, kHintColour);
}

// ---- Typing and the preview count ----

void CMenuSearchUnityInput::OnInputChanged()
{
    if (!m_bTimerRunning && g_pFrame)
        g_pFrame->StartMenuTimer(kTimerId);
    m_bTimerRunning = 1;
    m_nTicks = 0;
    m_bChanged = 1;
}

void CMenuSearchUnityInput::StopTimer()
{
    if (g_pFrame)
        g_pFrame->KillMenuTimer(kTimerId);
    m_bTimerRunning = 0;
    m_nTicks = 0;
}

void CMenuSearchUnityInput::OnInputTimer()
{
    if (!m_bTimerRunning) {
        StopTimer();
        return;
    }
    if (++m_nTicks < kTicksToCount)
        return;
    StopTimer();
    CountMatches();
    m_Completion.clear();
    m_nCompletion = -1;
    ShowResultCount(static_cast<int>(m_anCounts[2]), false);
    DrawInputText(0);
}

void CMenuSearchUnityInput::ClearCounts()
{
    std::fill(std::begin(m_anCounts), std::end(m_anCounts), 0);
    m_Phone = PhoneDigits{};
}

void CMenuSearchUnityInput::CountMatches()
{
    BeginFrameWait();
    ISearch* s = UnityInputEngine();
    if (!s) {
        EndFrameWait();
        return;
    }
    const std::u16string keyword = Keyword();
    if (keyword.empty()) {
        std::fill(std::begin(m_anCounts), std::end(m_anCounts), 0);
        m_bChanged = 0;
        EndFrameWait();
        return;
    }
    m_anCounts[0] =
        static_cast<WORD>(s->PoiSearchKeyword(g_Modules.m_hPoiDb, 0, keyword.c_str(), static_cast<signed char>(m_bResultsBelow)));
    if (keyword.size() > static_cast<std::size_t>(kMaxPhoneKeyword) || !CountPhoneNumber())
        m_anCounts[1] = static_cast<WORD>(s->TelSearchKeyword(g_Modules.m_hTelDb, keyword.c_str()));
    m_anCounts[2] = m_anCounts[0] + m_anCounts[1];
    m_bChanged = 0;
    EndFrameWait();
    DebugLog(u"{MenuSearchUnityInput} count %d of \"%s\"\n", static_cast<int>(m_anCounts[2]), keyword.c_str());
}

bool CMenuSearchUnityInput::CountPhoneNumber()
{
    ISearch* s = UnityInputEngine();
    if (!s || !IsNumericInput())
        return false;
    char16_t digits[kFieldUnits + 1] = {};
    u16snprintf(digits, std::size(digits), u"%s%s", m_szInput, m_szTail);
    if (!SplitPhoneDigits(digits, m_Phone))
        return false;
    char16_t scratch[kPhoneScratchUnits] = {};
    if (m_Phone.areaCode != 0) {
        if (g_Modules.SelectTelAreaByAreaCode(static_cast<DWORD>(m_Phone.areaCode)) == -1) {
            m_bNoProvince = 1;
            return false;
        }
        m_bNoProvince = 0;
        CModules::GetTelAreaAdminCode(m_nSavedProvince, scratch, std::size(scratch));
    } else {
        ApplyTelSearchArea();
    }
    const DWORD tel = g_Modules.m_hTelDb;
    m_anCounts[1] = static_cast<WORD>(m_Phone.local.size() < static_cast<std::size_t>(kShortNumberDigits)
                                          ? s->TelCountShortNumber(tel, m_Phone.local.c_str(), scratch)
                                          : s->TelCountNumber(tel, m_Phone.local.c_str(), scratch));
    return true;
}

void CMenuSearchUnityInput::ApplyTelSearchArea()
{
    const DWORD position = g_Profile.Byte(PS_SEARCH, 0);
    if (!m_bMyZone) {
        g_Modules.SelectTelAreaByIndex(position);
        return;
    }
    m_bNoProvince = 0;
    // The three my-zone records of the profile open with their level-0 codes.
    DWORD first = 0xFFFFFFFF;
    bool none = true, zero = false;
    for (int i = 0; i < 3; ++i) {
        const DWORD code = g_Profile.GetU32(PS_FUNCTION, FUNCTION_RECORDS + i * kFunctionRecordSize);
        zero = zero || code == 0;
        if (code != 0xFFFFFFFF) {
            none = false;
            if (first == 0xFFFFFFFF)
                first = code;
        }
    }
    if (none || zero)
        g_Modules.SelectTelAreaByIndex(position);
    else
        g_Modules.SelectTelAreaByAdminCode(first, 0);
}

void CMenuSearchUnityInput::ShowResultCount(int count, bool deferred)
{
    char16_t number[16] = {};
    const bool blank = Keyword().find(u' ') != std::u16string::npos;
    if (blank) {
        g_MugStage.SetObjectTwoLineText(0, m_szScene, kFieldGroup, kCountObject, u"[★]", u"", 0, 0);
    } else {
        u16snprintf(number, std::size(number), u"[%d]", count);
        g_MugStage.SetObjectTwoLineText(0, m_szScene, kFieldGroup, kCountObject, u"[전국]", number, 0, 0);
    }
    if (!deferred && g_MugStage.IsGroupVisible(m_szScene, kFieldGroup))
        DrawObjectOnWindow(m_szScene, kFieldGroup, kCountObject);
}

// ---- Completion and recent inputs ----

void CMenuSearchUnityInput::LoadInputHistory()
{
    for (InputHistoryEntry& e : m_aHistory) {
        e = InputHistoryEntry{};
        e.byFlag = 1;
    }
    m_nHistory = 0;
    ISearch* s = UnityInputEngine();
    const DWORD db = g_Modules.m_hInputHistoryDb;
    if (!s || !db)
        return;
    s->InputHistoryMoveFirst(db);
    const int count = s->InputHistoryGetCount(db);
    for (int i = 0; i < count && m_nHistory < kHistoryRows; ++i) {
        InputHistoryEntry e{};
        e.byFlag = 1;
        if (s->InputHistoryGetItem(db, &e)) {
            e.szKeyword[std::size(e.szKeyword) - 1] = 0;
            m_aHistory[m_nHistory++] = e;
        }
        if (!s->InputHistoryMoveNext(db))
            break;
    }
}

void CMenuSearchUnityInput::FindCompletion()
{
    const std::u16string keyword = Keyword();
    if (keyword.empty() || m_nHistory == 0)
        return;
    for (int i = 0; i < m_nHistory; ++i) {
        const std::u16string entry = m_aHistory[i].szKeyword;
        if (entry.size() > keyword.size() && entry.starts_with(keyword)) {
            m_Completion = entry.substr(keyword.size());
            m_nCompletion = i;
            return;
        }
    }
}

void CMenuSearchUnityInput::AcceptCompletion()
{
    CommitComposition();
    if (!m_Completion.empty()) {
        const std::u16string text = std::u16string(m_szInput) + m_Completion + m_szTail;
        m_szTail[0] = 0;
        SetInputText(text.c_str());
        CountMatches();
    }
    m_Completion.clear();
    m_nCompletion = -1;
    DrawInputText(0);
    ShowResultCount(static_cast<int>(m_anCounts[2]), false);
}

void CMenuSearchUnityInput::DrawInputText(int commit)
{
    FindCompletion();
    // The completion stands behind the text in grey; an empty field shows nothing after it.
    m_pHint = m_nCompletion >= 0 && !m_Completion.empty() ? m_Completion.c_str() : nullptr;
    CMenuInputBase::DrawInputText(commit);
    PlaceCompletionTarget();
}

void CMenuSearchUnityInput::PlaceCompletionTarget()
{
    // The completion's object (event 13) lies over the completion drawn behind the keyword.
    MugObject* field = g_MugStage.GetObject(m_szScene, kFieldGroup, 0);
    const char16_t* text = field ? field->TextPtr() : nullptr;
    RECT box{};
    if (!m_pHint || !text || !g_pMugDraw || !g_MugStage.GetObjectRect(m_szScene, kFieldGroup, 0, &box)) {
        g_MugStage.SetObjectVisible(m_szScene, kFieldGroup, kCompletionObject, FALSE);
        return;
    }
    g_pMugDraw->SetFont(1);
    g_pMugDraw->SetFontSize(kUnityInputFontSize);
    const RECT& area = g_MugStage.GetInputBoxRect();
    const int left = std::min<int>(area.left + g_pMugDraw->GetTextWidth(text), area.right);
    const int right = std::min<int>(left + g_pMugDraw->GetTextWidth(m_pHint), area.right);
    g_MugStage.SetObjectRect(m_szScene, kFieldGroup, kCompletionObject, left, box.top, right, box.bottom);
    g_MugStage.SetObjectVisible(m_szScene, kFieldGroup, kCompletionObject, right > left ? TRUE : FALSE);
}

// ---- Drawing ----

void CMenuSearchUnityInput::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                         int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                         DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text)
        return;
    // The banner cells carry a blank text, so that the stage hands them here; the picture fills them.
    if ((group == kKeyboardGroup && object == kHangulBannerCell) ||
        (group == kKeyboardGroup + 1 && object == kAlnumBannerCell) || (group == kBannerGroup && object == 0)) {
        DrawBannerImage(left, top, right, bottom);
        return;
    }
    if (!text[0])
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    constexpr COLORREF kKeyText = 0x1B1B1B, kWhite = 0xFFFFFF;
    const bool dark = (state & (kPressed | kDisabled)) != 0;
    if (group == kKeyboardGroup || group == kKeyboardGroup + 1) {
        DrawLetterKeyCaption(scene, group, object, RECT{left, top, right, bottom}, text, kKeyText);
    } else if (group == kKeyboardGroup + 2) {
        // White on the control keys' dark face, black on the light frames they show while pressed
        // or disabled.
        const int size = object <= 1 ? 28 : object == 4 ? 26 : 22;
        const COLORREF c = dark ? 0 : kWhite;
        // Centred both ways in the key.
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, size, 0, 273 | DT_VCENTER, 0);
    } else if (group == kFieldGroup && object == kCountObject) {
        const int middle = (left + right) / 2;
        if (subText && subText[0]) {
            g_pFrame->DrawTextBox(text, left, top, middle, bottom, color, color, 20, 0, 33, 0);
            g_pFrame->DrawTextBox(subText, middle, top, right, bottom, color, color, 18, 0, 1, 0);
        } else {
            g_pFrame->DrawTextBox(text, left, top, right, bottom, color, color, 25, 0, 17, 0);
        }
    } else if (group == kButtonsGroup && object == 3) {
        const COLORREF c = dark ? 0 : kKeyText;
        g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 23, 0, 17, 0);
    } else if (group == kRecentBox && object == 1) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, kWhite, kWhite, 28, 0, 0, 0);
    }
}

// ---- Search ----

void CMenuSearchUnityInput::Notice(const char16_t* text)
{
    MsgBoxDoModal(g_pMsgBox, text, nullptr, MSGBOX_BTN_CONFIRM, 0, kNoticeMs);
    Redraw();
}

bool CMenuSearchUnityInput::CheckInputLength()
{
    const std::u16string keyword = Keyword();
    if (m_bUntouched || keyword.empty()) {
        Notice(kMsgEmpty);
        return false;
    }
    if (keyword.size() < 2) {
        const bool changed = m_bChanged != 0;
        StopTimer();
        Notice(kMsgShort);
        // The driver goes on typing the syllable the search had committed.
        ResumeComposition();
        if (changed)
            OnInputChanged();
        return false;
    }
    return true;
}

bool CMenuSearchUnityInput::ParseUnityKeyword()
{
    const std::u16string keyword = Keyword();
    const UnityKeyword parsed = ClassifyUnityKeyword(keyword.c_str());
    switch (parsed.kind) {
    case UnityKeywordKind::None:
        return false;
    case UnityKeywordKind::Greeting:
        Notice(keyword[1] == u')' ? kMsgGreetingHappy : kMsgGreetingSad);
        return true;
    case UnityKeywordKind::Near:
    case UnityKeywordKind::Station: {
        m_Around = AroundKeywordRequest{};
        u16cpy(m_Around.szCategory, std::size(m_Around.szCategory), parsed.category.c_str());
        if (parsed.category.empty()) {
            Notice(kMsgNearEmpty);
            return true;
        }
        ISearch* s = UnityInputEngine();
        const int code = s ? s->PoiMatchCategoryName(g_Modules.m_hPoiDb, m_Around.szCategory) : -1;
        m_Around.nKind = code;
        const bool fixed = parsed.category == u"테마" || parsed.category == u"병원" || parsed.category == u"맛집";
        if (!fixed && code == -1) {
            Notice(kMsgNearUnknown);
            return true;
        }
        if (code != -1 && code % 10000 == 0) {
            Notice(kMsgNearBroad);
            return true;
        }
        m_Around.dwEntryMode = m_nEntryMode;
        m_anParse[PARSE_AREA] = 1;
        if (parsed.kind == UnityKeywordKind::Station) {
            m_Around.nKind = 8;
            m_anParse[PARSE_ADDRESS] = m_anParse[PARSE_STATION] = 1;
            m_Around.dwCategory = static_cast<DWORD>(code);
            return false;
        }
        if (IMapDisplay* d = g_Modules.Display()) {
            LonLat car{};
            d->GetCarPosition(0, &car);
            m_Around.lon = car.lon;
            m_Around.lat = car.lat;
            m_Around.dwHeading = d->GetCarAngle(0);
        }
        if (const int kind = FixedAroundKind(m_Around.szCategory); kind >= 0)
            m_Around.nKind = kind;
        if (s && g_Modules.m_hInputHistoryDb)
            s->InputHistoryAdd(g_Modules.m_hInputHistoryDb, 0, 0, keyword.c_str(), 0, NowSeconds());
        StopTimer();
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_SEARCH_AROUND),
                    reinterpret_cast<LPARAM>(&m_Around));
        return true;
    }
    case UnityKeywordKind::LotNumber:
        m_anParse[PARSE_ADDRESS] = m_anParse[PARSE_LOT] = 1;
        m_Address = parsed.address;
        return false;
    case UnityKeywordKind::Area:
        m_anParse[PARSE_ADDRESS] = m_anParse[PARSE_AREA] = 1;
        return false;
    case UnityKeywordKind::Address:
        m_anParse[PARSE_ADDRESS] = 1;
        return false;
    }
    return false;
}

void CMenuSearchUnityInput::ShowKeptResultsButton()
{
    g_MugStage.SetObjectVisible(m_szScene, kButtonsGroup, kKeptResultsButton, m_bResultsBelow ? TRUE : FALSE);
}

void CMenuSearchUnityInput::DropResultsBelow()
{
    if (!m_bResultsBelow || !g_pFrame)
        return;
    m_bResultsBelow = 0;
    ShowKeptResultsButton();
    if (IMenuScreen* results = g_pFrame->GetMenu(MENUID_SEARCH_UNITY))
        results->Leave();
    if (g_pFrame->m_nMenuDepth > 0)
        --g_pFrame->m_nMenuDepth;
}

void CMenuSearchUnityInput::StartSearch()
{
    CommitComposition();
    SetCursor(static_cast<int>(u16len(m_szInput)), FALSE);
    if (m_bBannerMode) {
        std::fill(std::begin(m_anParse), std::end(m_anParse), 0);
        if (g_pFrame)
            g_pFrame->PlaySoundCue(kCueSearch);
        m_abBannerStats[kStatsSearch] = 1;
        FreeBannerImage();
        StopTimer();
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_SEARCH_UNITY),
                    reinterpret_cast<LPARAM>(this));
        return;
    }
    if (!CheckInputLength())
        return;
    if (g_pFrame)
        g_pFrame->PlaySoundCue(kCueSearch);
    const std::u16string keyword = Keyword();
    if (HasLoneInitialConsonant(keyword.c_str())) {
        // The count the keyword waits for comes after the message.
        const bool running = m_bTimerRunning != 0;
        StopTimer();
        Notice(kMsgInitials);
        ResumeComposition();
        if (!running)
            OnInputChanged();
        return;
    }
    if (!IsNumericInput())
        m_Phone = PhoneDigits{};
    // Timer 11 is stopped before another menu is entered: its fifth tick would draw the count
    // label over that menu.
    StopTimer();
    if (m_bChanged)
        CountMatches();
    std::fill(std::begin(m_anParse), std::end(m_anParse), 0);
    if (m_anCounts[2] == 0 && ParseUnityKeyword())
        return;
    if (ISearch* s = UnityInputEngine(); s && g_Modules.m_hInputHistoryDb)
        s->InputHistoryAdd(g_Modules.m_hInputHistoryDb, 0, 0, keyword.c_str(), m_anCounts[2] ? 1 : 0, NowSeconds());
    m_nSavedProvince = g_Profile.Byte(PS_SEARCH, 0);
    DropResultsBelow();
    HideKeyboard();
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_SEARCH_UNITY), reinterpret_cast<LPARAM>(this));
}

// ---- Events ----

int CMenuSearchUnityInput::PlayClickSound(int group, int index)
{
    if ((group == EV_SEARCH || group == EV_SEARCH2) && index == 0)
        return 0;
    if ((group == EV_RECENT && index == 0) || group == EV_RECENT_CMD) {
        if (index == 1 || group == EV_RECENT) {
            if (g_pFrame)
                g_pFrame->PlaySoundCue(group == EV_RECENT ? kCueOpenList : kCueCloseList);
            return 1;
        }
        return 0;
    }
    if (group == EV_BANNER && !BannerOn())
        return 0;
    return CMenuInputBase::PlayClickSound(group, index);
}

int CMenuSearchUnityInput::WidgetEvent(int index, int param, int group)
{
    if (m_bDropDownOpen && group != EV_SCOPE)
        CollapseDropDown();
    if (group >= KEY_HANGUL && group <= KEY_CONTROL) {
        const int answer = CMenuInputBase::WidgetEvent(index, param, group);
        m_bUntouched = 0;
        if (group == KEY_CONTROL && index == CTRL_CLEAR) {
            ClearCounts();
            if (m_bTimerRunning) {
                StopTimer();
                m_bChanged = 1;
            }
        }
        g_MugStage.SetObjectTextColor(m_szScene, kFieldGroup, 0, 0);
        m_Completion.clear();
        m_nCompletion = -1;
        ShowResultCount(static_cast<int>(m_anCounts[2]), false);
        DrawInputText(0);
        return answer;
    }
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME:
        // The results kept below for an edited keyword go first: the title bar leaves both.
        DropResultsBelow();
        switch (index) {
        case 0:
            if (m_bBannerMode) {
                LeaveBannerMode();
                break;
            }
            FreeBannerImage();
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
            break;
        case 1:
            FreeBannerImage();
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
            break;
        case 2:
            GoMenu(MENUID_MAIN, 0);
            break;
        case 3:
            if (m_nEntryMode == 1)
                GoMenu(MENUID_EASYMODE, 0);
            else
                GoMenu(MENUID_SEARCH_MAIN, 1005);
            break;
        default:
            break;
        }
        break;
    case EV_SEARCH:
        if (index != 0)
            break;
        if (m_bResultsBelow) {
            CommitComposition();
            if (!CheckInputLength())
                break;
        }
        if (!m_bMyZone)
            ClearRegionFilter();
        StartSearch();
        break;
    case EV_SEARCH2:
        DropResultsBelow();
        m_nSearchOrigin = 0;
        StartSearch();
        break;
    case EV_COMPLETION:
        AcceptCompletion();
        break;
    case EV_RECENT:
        OpenHistoryList();
        break;
    case EV_RECENT_LIST:
        HistoryListEvent(index, param);
        break;
    case EV_RECENT_CMD:
        if (index == 0)
            ClearHistory();
        else if (index == 1)
            CloseHistoryList();
        break;
    case EV_SCOPE:
        if (m_bDropDownOpen) {
            CollapseDropDown();
        } else {
            m_bDropDownOpen = 1;
            g_MugStage.ExpandList(m_szScene, kScopeGroup);
            Redraw();
            DrawInputText(0);
        }
        break;
    case EV_SCOPE_ITEM:
        if (index >= 0 && index <= 3)
            ChooseFilterItem(index);
        else
            Redraw();
        break;
    case EV_BANNER:
        ShowBanner();
        break;
    case EV_CURSOR:
        MoveCursorTo(index);
        break;
    case EV_BACK_TO_RESULTS:
        BackToKeptResults();
        break;
    case EV_RESULTS:
        CommitComposition();
        if (!CheckInputLength())
            break;
        m_nSearchOrigin = 2;
        if (m_bResultsBelow && g_pFrame) {
            m_bResultsBelow = 0;
            ShowKeptResultsButton();
            StopTimer();
            HideKeyboard();
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_GOTO_LEVEL, static_cast<WORD>(g_pFrame->m_nMenuDepth)),
                        0);
        }
        break;
    default:
        Redraw();
        break;
    }
    return -1;
}

void CMenuSearchUnityInput::ClearRegionFilter()
{
    m_bRegionFilter = 0;
    m_RegionFilter = RegionRecord{};
    m_dwRegionCode = 0;
    m_szScopeName[0] = 0;
    if (m_nFilterItem == 2)
        m_nFilterItem = 0;
}

void CMenuSearchUnityInput::MoveCursorTo(int index)
{
    // An empty field has no character to put the cursor at: what was counted for it goes.
    if (Used() == 0) {
        ClearCounts();
        m_Completion.clear();
        m_nCompletion = -1;
        ShowResultCount(static_cast<int>(m_anCounts[2]), false);
        DrawInputText(0);
        return;
    }
    SetCursor(index, TRUE);
}

void CMenuSearchUnityInput::BackToKeptResults()
{
    CommitComposition();
    if (m_bResultsBelow && g_pFrame) {
        m_bResultsBelow = 0;
        ShowKeptResultsButton();
        // The results below were searched for the keyword they went back with.
        SetInputText(m_szSavedKeyword);
        StopTimer();
        HideKeyboard();
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_GOTO_LEVEL, static_cast<WORD>(g_pFrame->m_nMenuDepth)),
                    0);
    }
    CommitComposition();
}

// ---- The recent-input list ----

bool CMenuSearchUnityInput::Ask(const char16_t* text)
{
    // A screen left while the box was up deletes no history row: its rows are no longer shown.
    return MsgBoxDoModal(g_pMsgBox, text, nullptr, MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_BTN_YES && m_bEntered;
}

int CMenuSearchUnityInput::HistoryTop() const { return static_cast<int>(m_HistoryList.GetTopIndex()); }

void CMenuSearchUnityInput::RebuildHistoryList()
{
    m_HistoryList.ResetContent();
    g_MugStage.BindListControl(&m_HistoryList, m_szScene, kRecentRows, kRecentPages, kRecentThumb, kUnityInputVertical);
    for (int i = 0; i < m_nHistory; ++i)
        m_HistoryList.AddItem(m_aHistory[i].szKeyword, static_cast<DWORD_PTR>(i));
    SetListItemCount(&m_HistoryList, m_nHistory, m_szScene);
}

void CMenuSearchUnityInput::ShowHistoryPage(int top)
{
    if (top >= 0 && top < m_nHistory)
        g_MugStage.SetListTopIndex(m_szScene, kRecentRows, top);
    g_MugStage.UpdateListScroll(m_szScene, kRecentRows, static_cast<int>(m_HistoryList.GetPageNumber()));
    FillHistoryRows();
}

void CMenuSearchUnityInput::OpenHistoryList()
{
    RebuildHistoryList();
    ShowHistoryPage(0);
    // The count waits while the list is open; closing it starts the wait again for a changed keyword.
    const DWORD changed = m_bChanged;
    StopTimer();
    m_bChanged = changed;
    m_nView = 1;
    UpdateView();
}

void CMenuSearchUnityInput::FillHistoryRows()
{
    MugListRowDesc desc;
    desc.textCount = 1;
    desc.group = kRecentRows;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    int row = 0;
    const int top = HistoryTop();
    for (; row < kHistoryPageRows && top + row < m_nHistory; ++row) {
        const char16_t* texts[1] = {m_aHistory[top + row].szKeyword};
        MugListRowRecord record;
        record.row = row;
        record.buttonsShown = 1;
        record.buttons[0] = kCellDelete;
        SetListRow(&desc, texts, &record, 0);
    }
    ClearListRows(m_szScene, kRecentRows, row);
    DebugLog(u"{MenuSearchUnityInput} recent %d from %d\n", static_cast<int>(m_nHistory), top);
}

void CMenuSearchUnityInput::HistoryListEvent(int index, int param)
{
    if (index >= kListPrev && index <= kListPage) {
        int top = -1;
        if (index == kListPrev)
            top = g_MugStage.PageUp(m_szScene, kRecentRows);
        else if (index == kListNext)
            top = g_MugStage.PageDown(m_szScene, kRecentRows);
        else
            top = (param - 1) * kHistoryPageRows;
        if (top >= 0)
            ShowHistoryPage(top);
        Redraw();
        return;
    }
    const int item = HistoryTop() + index;
    if (index < 0 || index >= kHistoryPageRows || item >= m_nHistory) {
        Redraw();
        return;
    }
    if (param == kCellDelete) {
        char16_t question[128];
        u16snprintf(question, std::size(question), kMsgDeleteEntry, m_aHistory[item].szKeyword);
        if (Ask(question))
            DeleteHistoryEntry(item);
        Redraw();
        return;
    }
    // The text cell: the keyword becomes the input and is counted.
    m_Hint.clear();
    g_MugStage.SetObjectTextColor(m_szScene, kFieldGroup, 0, 0);
    SetInputText(m_aHistory[item].szKeyword);
    m_bUntouched = 0;
    m_nView = 0;
    m_Completion.clear();
    m_nCompletion = -1;
    UpdateView();
    SetCursor(static_cast<int>(u16len(m_szInput)), FALSE);
    CountMatches();
    ShowResultCount(static_cast<int>(m_anCounts[2]), true);
    DrawInputText(0);
}

void CMenuSearchUnityInput::DeleteHistoryEntry(int item)
{
    ISearch* s = UnityInputEngine();
    if (!s || !g_Modules.m_hInputHistoryDb)
        return;
    s->InputHistoryDelete(g_Modules.m_hInputHistoryDb, item);
    m_nCompletion = -1;
    const int top = HistoryTop();
    LoadInputHistory();
    RebuildHistoryList();
    // The last entry of a page gone: the page before.
    ShowHistoryPage(top >= m_nHistory && top >= kHistoryPageRows ? top - kHistoryPageRows : top);
}

void CMenuSearchUnityInput::ClearHistory()
{
    if (m_nHistory == 0) {
        if (g_pFrame)
            g_pFrame->PlaySoundCue(kCueSearch);
        return;
    }
    if (Ask(kMsgDeleteAll)) {
        if (ISearch* s = UnityInputEngine(); s && g_Modules.m_hInputHistoryDb)
            s->InputHistoryClear(g_Modules.m_hInputHistoryDb);
        m_nCompletion = -1;
        LoadInputHistory();
        RebuildHistoryList();
        ShowHistoryPage(0);
    }
    Redraw();
}

void CMenuSearchUnityInput::CloseHistoryList()
{
    if (m_bChanged)
        OnInputChanged();
    m_nView = 0;
    UpdateView();
    DrawInputText(0);
}

// ---- The scope drop-down ----

void CMenuSearchUnityInput::LoadFilterChoice()
{
    const BYTE choice = g_Profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER);
    if (choice == 1)
        m_bMyZone = 0;
    else if (choice == 2)
        m_bMyZone = 1;
    m_nFilterItem = static_cast<BYTE>(choice / 2);
}

void CMenuSearchUnityInput::FillFilterList(BYTE mask, CCtrlList* list)
{
    CCtrlList* l = list ? list : &m_FilterList;
    const int group = list ? 18 : kScopeGroup;
    l->ResetContent();
    if (mask & 1)
        l->AddItem(kScopeNationwide, 0);
    if (mask & 2)
        l->AddItem(kScopeMyZone, 1);
    if (mask & 4) {
        if (m_RegionCaption.empty()) {
            m_RegionCaption = kScopeRegion;
            if (m_nFilterItem == 2)
                m_nFilterItem = 0;
        }
        l->AddItem(m_RegionCaption.c_str(), 2);
    } else {
        m_RegionCaption = kScopeRegion;
    }
    const int count = l->GetItemCount();
    l->SetPagingCount(count);
    const int item = m_nFilterItem < count ? m_nFilterItem : 0;
    // The selection of the list, and the drop-down's cursor that its closed field and open rows show.
    l->SetCurSel(item);
    l->m_nCursor = item;
    g_MugStage.BindListControl(l, m_szScene, group, kNoScroll, 0, kUnityInputVertical);
    l->SetCurSel(item);
    // Bound closed: the rows hide and the closed field (the scope button) takes the current item.
    g_MugStage.CollapseList(m_szScene, group);
    char16_t caption[32] = {};
    if (l->GetItemText(item, caption, std::size(caption)))
        u16cpy(m_szFilterCaption, std::size(m_szFilterCaption), caption);
}

void CMenuSearchUnityInput::CollapseDropDown()
{
    g_MugStage.CollapseList(m_szScene, kScopeGroup);
    m_bDropDownOpen = 0;
    Redraw();
    DrawInputText(0);
}

void CMenuSearchUnityInput::ChooseFilterItem(int item)
{
    m_bDropDownOpen = 0;
    CommitComposition();
    SetCursor(static_cast<int>(u16len(m_szInput)), FALSE);
    m_nFilterItem = static_cast<BYTE>(item);
    if (m_nFilterMask & (1 << item)) {
        if (item == 0 || item == 1) {
            m_bMyZone = item == 1 ? 1 : 0;
            g_Profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER) = static_cast<BYTE>(item + 1);
            ProfileSave(g_Profile, PROFILE_SAVE_MISC);
        }
    }
    ApplyTelSearchArea();
    FillFilterList(m_nFilterMask, nullptr);
    Redraw();
    DrawInputText(0);
}

// ---- The banner ----

bool CMenuSearchUnityInput::BannerOn() const
{
    return g_Profile.Byte(PS_FUNCTION, FUNCTION_AD_BANNER) == 1;
}

void CMenuSearchUnityInput::FreeBannerImage()
{
    std::free(m_pBannerBits);
    m_pBannerBits = nullptr;
    m_BannerHeader = BITMAPINFOHEADER{};
}

void CMenuSearchUnityInput::LoadBannerImage(int variant)
{
    if (!BannerOn())
        return;
    BeginFrameWait();
    FreeBannerImage();
    ISearch* s = UnityInputEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    const int size = s ? s->GetBannerImageSize(poi, m_nBannerIndex, variant) : 0;
    if (size > 0) {
        std::vector<BYTE> jpeg(static_cast<std::size_t>(size));
        DWORD id = 0;
        if (s->GetBannerImage(poi, m_nBannerIndex, variant, jpeg.data(), &id)) {
            m_pBannerBits = JpegDecodeDib(jpeg.data(), jpeg.size(), &m_BannerHeader, 24, false, kBannerDecodeLimit);
            PutLE32(m_abBannerStats, id);
        }
    }
    EndFrameWait();
}

void CMenuSearchUnityInput::DrawBannerImage(int left, int top, int right, int bottom)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || !m_pBannerBits)
        return;
    g->DrawBitmapEx(m_pBannerBits, 24, &m_BannerHeader, left, top, right - left, bottom - top, 0, 0,
                    m_BannerHeader.biWidth, std::abs(m_BannerHeader.biHeight), 1);
}

void CMenuSearchUnityInput::ShowBanner()
{
    if (!BannerOn())
        return;
    if (m_nBannerImages == 0) {
        m_bBannerMode = 0;
        return;
    }
    m_bBannerMode = 1;
    m_abBannerStats[kStatsLarge] = 1;
    m_Hint.clear();
    UpdateView();
}

void CMenuSearchUnityInput::LeaveBannerMode()
{
    m_bBannerMode = 0;
    LoadFilterChoice();
    FillFilterList(m_nFilterMask, nullptr);
    UpdateView();
    ShowResultCount(static_cast<int>(m_anCounts[2]), false);
    DrawInputText(0);
}

// A record is kept for the entries that showed a banner (banners on and present).
void CMenuSearchUnityInput::WriteBannerStats()
{
    if (BannerOn() && m_nBannerImages)
        g_AdCheck.AddRecord(kBannerStatsCategory, m_abBannerStats);
    std::fill(std::begin(m_abBannerStats), std::end(m_abBannerStats), 0);
}
