#include "menus/search/CMenuSearchTelNum.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "menus/search/OwnSceneText.h"
#include "menus/search/ResultPageList.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/TelProvinceTable.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace {

constexpr int kScratchUnits = 64;
constexpr COLORREF kTelNumDark = 0x313131, kPromptGrey = 0x505050, kTelNumWhite = 0xFFFFFF, kTelNumBlack = 0,
                   kTelNumDisabledGrey = 0xAEAEAE;
constexpr DWORD kTelNumDisabled = 16;
constexpr UINT kLeftMiddle = DT_VCENTER | DT_SINGLELINE, kTelNumCentred = 17, kCentredLine = 33, kCentredTop = 1,
               kCentredKey = 273;

ISearch* TelNumEngine() { return g_Modules.Search(); }
DWORD TelNumDb() { return g_Modules.m_hTelDb; }

BYTE& SavedPosition() { return g_Profile.Byte(PS_SEARCH, 0); }

// The province number of a position, the table's first for one past it.
DWORD NumberAt(DWORD position)
{
    const int number = GetTelProvinceNumber(position);
    return static_cast<DWORD>(number >= 0 ? number : GetTelProvinceNumber(0));
}

// The texts of the keypad page the screen writes over its faces.
constexpr OwnTextLook kKeypadLooks[] = {
    {CMenuSearchTelNum::G_ENTRY, CMenuSearchTelNum::O_SEARCH, CMenuSearchTelNum::O_SEARCH, kTelNumWhite, kTelNumBlack,
     kTelNumDisabledGrey, 23, kTelNumCentred},
    {CMenuSearchTelNum::G_ENTRY, CMenuSearchTelNum::O_FIRST_DIGIT, CMenuSearchTelNum::O_BACK, kTelNumDark, kTelNumDark,
     kTelNumDisabledGrey, 36, kCentredKey},
    {CMenuSearchTelNum::G_ENTRY, CMenuSearchTelNum::O_CLEAR, CMenuSearchTelNum::O_CLEAR, kTelNumDark, kTelNumDark,
     kTelNumDisabledGrey, 26, kCentredKey},
    {CMenuSearchTelNum::G_ENTRY, CMenuSearchTelNum::O_COUNT, CMenuSearchTelNum::O_COUNT, kTelNumDark, kTelNumDark,
     kTelNumDark, 20, kTelNumCentred},
};

} // namespace

CMenuSearchTelNum::CMenuSearchTelNum()
{
    m_nMenuId = MENUID_SEARCH_TELNUM;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = G_TITLE;
    for (int k = 0; k < kKeys; ++k)
        m_Keys[k] = KeyState{static_cast<WORD>(k), 1};
    for (int p = 0; p < kProvinces; ++p)
        m_Provinces[p] = ProvinceButton{static_cast<WORD>(p), 1};
}

CMenuSearchTelNum::~CMenuSearchTelNum() { FreeListItems<TelRecord>(); }

void CMenuSearchTelNum::Release()
{
    if (ISearch* s = TelNumEngine())
        s->TelEndSearch(TelNumDb());
    FreeListItems<TelRecord>();
}

void CMenuSearchTelNum::CreateWidgets() { AddResultPageList(*this); }

// ---- Digits ----

void CMenuSearchTelNum::FormatDigits(const int* digits, int count, char16_t* out, std::size_t units)
{
    if (!out || units == 0)
        return;
    out[0] = 0;
    // The '-' after the third digit (the fourth of eight), never at the end.
    const int dash = count == kMaxDigits ? 4 : 3;
    std::size_t at = 0;
    for (int i = 0; i < count && at + 1 < units; ++i) {
        if (i == dash && at + 2 < units)
            out[at++] = u'-';
        out[at++] = static_cast<char16_t>(u'0' + digits[i]);
    }
    out[at] = 0;
}

void CMenuSearchTelNum::KeysFromNextDigits(const BYTE* record, KeyState* keys)
{
    keys[0].enabled = (record[0] >> 1) & 1;
    keys[1].enabled = record[0] & 1;
    for (int k = 2; k <= 9; ++k)
        keys[k].enabled = (record[1] >> (9 - k)) & 1;
    keys[KEY_BACK].enabled = keys[KEY_CLEAR].enabled = 1;
}

void CMenuSearchTelNum::AreaCodeText(DWORD provinceNumber, char16_t* out, std::size_t units)
{
    if (!out || units == 0)
        return;
    out[0] = 0;
    const int area = CModules::GetProvinceAreaCode(provinceNumber);
    if (area >= 0)
        u16snprintf(out, units, u"0%d", area % 100);
}

std::u16string CMenuSearchTelNum::EnabledDigits() const
{
    std::u16string keys;
    for (int k = 0; k <= 9; ++k)
        if (m_Keys[k].enabled)
            keys += static_cast<char16_t>(u'0' + k);
    return keys;
}

std::u16string CMenuSearchTelNum::DigitText() const
{
    std::u16string text;
    for (DWORD i = 0; i < m_nDigits; ++i)
        text += static_cast<char16_t>(u'0' + m_anDigits[i]);
    return text;
}

void CMenuSearchTelNum::ResetDigits()
{
    m_nDigits = 0;
    for (int& d : m_anDigits)
        d = -1;
    m_szNumber[0] = 0;
    m_nCount = -1;
}

int CMenuSearchTelNum::CountDigits(bool anyLength)
{
    ISearch* s = TelNumEngine();
    if (m_nDigits == 0 || !s)
        return -1;
    char16_t scratch[kScratchUnits] = {};
    const std::u16string digits = DigitText();
    const int count = anyLength || m_nDigits >= static_cast<DWORD>(kShortDigits)
                          ? s->TelCountNumber(TelNumDb(), digits.c_str(), scratch)
                          : s->TelCountShortNumber(TelNumDb(), digits.c_str(), scratch);
    KeysFromNextDigits(reinterpret_cast<const BYTE*>(scratch), m_Keys);
    return count;
}

void CMenuSearchTelNum::ProbeFirstDigits()
{
    ISearch* s = TelNumEngine();
    for (int k = 0; k <= 9; ++k) {
        char16_t digit[2] = {static_cast<char16_t>(u'0' + k), 0};
        char16_t scratch[kScratchUnits] = {};
        m_Keys[k].enabled = s && s->TelCountShortNumber(TelNumDb(), digit, scratch) != 0 ? 1 : 0;
    }
    m_Keys[KEY_BACK].enabled = m_Keys[KEY_CLEAR].enabled = 1;
}

void CMenuSearchTelNum::ShowDigitKeys()
{
    for (int k = 0; k < kKeys; ++k)
        g_MugStage.SetObjectEnable(m_szScene, G_ENTRY, O_FIRST_DIGIT + k, m_Keys[k].enabled ? TRUE : FALSE);
    DebugLog(u"{MenuSearchTelNum} count %d keys %s\n", m_nCount, EnabledDigits().c_str());
}

void CMenuSearchTelNum::OnTelKey(int key)
{
    if (key == KEY_CLEAR) {
        ResetDigits();
        SelectSavedProvince();
        ShowDigitKeys();
        Redraw();
        return;
    }
    if (key == KEY_BACK) {
        if (m_nDigits == 0)
            return;
        m_anDigits[--m_nDigits] = -1;
        if (m_nDigits == 0)
            ResetDigits();
        key = -1;
    } else if (key >= 0 && key <= 9) {
        if (m_nDigits >= static_cast<DWORD>(kMaxDigits))
            return; // a ninth digit is ignored
        m_anDigits[m_nDigits++] = key;
    } else if (key != -1) {
        return;
    }
    FormatDigits(m_anDigits, static_cast<int>(m_nDigits), m_szNumber, std::size(m_szNumber));
    if (m_nDigits > 0) {
        m_nCount = CountDigits(false);
    } else {
        m_nCount = -1;
        ProbeFirstDigits();
    }
    if (m_nCount == 1 && m_nDigits >= static_cast<DWORD>(kMinSearchDigits) && key >= 0) {
        if (m_nDigits < static_cast<DWORD>(kShortDigits))
            m_nCount = CountDigits(true);
        ShowDigitKeys();
        StartTelSearch();
        return;
    }
    ShowDigitKeys();
    Redraw();
}

// ---- Provinces ----

void CMenuSearchTelNum::HighlightProvince()
{
    g_MugStage.SetObjectRangeSelect(m_szScene, G_ENTRY, O_FIRST_PROVINCE, O_FIRST_PROVINCE + kProvinces - 1, FALSE);
    g_MugStage.SetObjectSelect(m_szScene, G_ENTRY, O_FIRST_PROVINCE + static_cast<int>(m_nPosition), TRUE);
}

void CMenuSearchTelNum::ApplySortOrder()
{
    if (ISearch* s = TelNumEngine()) {
        if (m_nSortOrder == 1)
            s->TelSortByName(TelNumDb(), 0);
        else
            s->TelSortByNumber(TelNumDb(), 0);
    }
}

void CMenuSearchTelNum::SelectSavedProvince()
{
    ISearch* s = TelNumEngine();
    BYTE& saved = SavedPosition();
    if (saved >= kProvinces) {
        saved = 0;
        ProfileSave(g_Profile, PROFILE_SAVE_SEARCH);
    }
    if (s && !s->TelHasProvince(TelNumDb(), static_cast<BYTE>(NumberAt(saved)))) {
        BYTE first = 0;
        for (int p = 0; p < kProvinces; ++p)
            if (s->TelHasProvince(TelNumDb(), static_cast<BYTE>(NumberAt(static_cast<DWORD>(p))))) {
                first = static_cast<BYTE>(p);
                break;
            }
        DebugLog(u"{MenuSearchTelNum} province %d has no numbers, %d taken\n", static_cast<int>(saved),
                 static_cast<int>(first));
        saved = first;
        ProfileSave(g_Profile, PROFILE_SAVE_SEARCH);
    }
    m_nPosition = saved;
    m_byPosition = saved;
    m_nProvince = NumberAt(m_nPosition);
    if (s)
        s->TelSetProvince(TelNumDb(), static_cast<BYTE>(m_nProvince));
    ProbeFirstDigits();
    if (m_nCount == 1) {
        for (int k = 0; k <= KEY_BACK; ++k)
            m_Keys[k].enabled = 0;
        m_Keys[KEY_CLEAR].enabled = 1;
    }
    ApplySortOrder();
}

void CMenuSearchTelNum::UpdateProvinceButtons()
{
    ISearch* s = TelNumEngine();
    for (int p = 0; p < kProvinces; ++p) {
        m_Provinces[p].hasData =
            s && s->TelHasProvince(TelNumDb(), static_cast<BYTE>(NumberAt(static_cast<DWORD>(p)))) ? 1 : 0;
        g_MugStage.SetObjectEnable(m_szScene, G_ENTRY, O_FIRST_PROVINCE + p, m_Provinces[p].hasData ? TRUE : FALSE);
    }
    if (m_nCount == 1)
        for (int k = 0; k <= 9; ++k)
            m_Keys[k].enabled = 0;
}

void CMenuSearchTelNum::SelectProvince(int position)
{
    if (position < 0 || position >= kProvinces)
        return;
    BYTE& saved = SavedPosition();
    if (saved != position) {
        saved = static_cast<BYTE>(position);
        ProfileSave(g_Profile, PROFILE_SAVE_SEARCH);
    }
    FreeListItems<TelRecord>();
    m_nPosition = static_cast<DWORD>(position);
    m_byPosition = static_cast<BYTE>(position);
    m_nProvince = NumberAt(m_nPosition);
    if (ISearch* s = TelNumEngine())
        s->TelSetProvince(TelNumDb(), static_cast<BYTE>(m_nProvince));
    DebugLog(u"{MenuSearchTelNum} province %d number %d\n", position, static_cast<int>(m_nProvince));
    HighlightProvince();
    if (m_nDigits > 0) {
        m_nCount = CountDigits(true);
    } else {
        m_nCount = -1;
        ProbeFirstDigits();
    }
    ShowNumber();
    if (m_nCount == 1) {
        ShowDigitKeys();
        StartTelSearch();
        return;
    }
    ShowDigitKeys();
    Redraw();
}

// ---- Search ----

void CMenuSearchTelNum::StartTelSearch()
{
    if (m_nDigits < static_cast<DWORD>(kMinSearchDigits)) {
        ShowMessage(0, 0, 3, 0, kTooShort, kNoticeTimeout);
        Redraw();
        return;
    }
    FreeListItems<TelRecord>();
    if (m_nCount == 1) {
        SelectSavedProvince();
        // The probes of the saved province left their numbers as the engine's result: the typed
        // digits are counted again so that the result is theirs.
        char16_t scratch[kScratchUnits] = {};
        if (ISearch* s = TelNumEngine())
            m_nCount = s->TelCountNumber(TelNumDb(), DigitText().c_str(), scratch);
    }
    LonLat at{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCursorPos(0, &at);
    m_lRefLon = at.lon;
    m_lRefLat = at.lat;
    if (ISearch* s = TelNumEngine()) {
        s->TelSetPosition(TelNumDb(), m_lRefLon, m_lRefLat);
        // The rows measured from the cursor are listed in the order the sort button names.
        ApplySortOrder();
        s->TelBeginSearch(TelNumDb());
        s->TelRunSearch(TelNumDb());
    }
    DebugLog(u"{MenuSearchTelNum} search %s count %d\n", m_szNumber, m_nCount);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(MENUID_SEARCH_TELNUM_RESULT)),
                reinterpret_cast<LPARAM>(this));
}

// ---- View ----

void CMenuSearchTelNum::ShowNumber()
{
    if (m_szNumber[0] == 0) {
        g_MugStage.SetObjectText(m_szScene, G_ENTRY, O_COUNT, u"");
        g_MugStage.SetObjectText(m_szScene, G_ENTRY, O_NUMBER, kPrompt);
    } else {
        char16_t count[16] = {};
        u16snprintf(count, std::size(count), u"(%d)", m_nCount);
        g_MugStage.SetObjectText(m_szScene, G_ENTRY, O_NUMBER, m_szNumber);
        g_MugStage.SetObjectText(m_szScene, G_ENTRY, O_COUNT, count);
    }
    m_bSearchEnabled = m_nDigits >= static_cast<DWORD>(kMinSearchDigits) && m_nCount >= 1 ? 1 : 0;
    g_MugStage.SetObjectEnable(m_szScene, G_ENTRY, O_SEARCH, m_bSearchEnabled ? TRUE : FALSE);
}

void CMenuSearchTelNum::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, G_ENTRY, G_ROW_PAGES, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, G_GROUND, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, G_ENTRY, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, G_TITLE, TRUE);
    for (int p = 0; p < kProvinces; ++p) {
        // The name and the area code as dialled ("02", "031", ...).
        char16_t name[8] = {}, dialled[8] = {};
        CModules::GetTelAreaAdminCode(static_cast<DWORD>(p), name, std::size(name));
        const int area = CModules::GetProvinceAreaCode(NumberAt(static_cast<DWORD>(p)));
        if (area >= 0)
            u16snprintf(dialled, std::size(dialled), u"0%d", area);
        g_MugStage.SetObjectTwoLineText(0, m_szScene, G_ENTRY, O_FIRST_PROVINCE + p, name, dialled, 4, 3);
    }
    HighlightProvince();
    UpdateProvinceButtons();
    for (int k = 0; k < kKeys; ++k)
        g_MugStage.SetObjectEnable(m_szScene, G_ENTRY, O_FIRST_DIGIT + k, m_Keys[k].enabled ? TRUE : FALSE);
    ShowNumber();
    Redraw();
}

// ---- Screen ----

void CMenuSearchTelNum::Enter(LPARAM param)
{
    OpenUserData(kRecentMask);
    CreateWidgets();
    MenuBase::Enter(param);
    m_bReturned = 0;
    m_nSortOrder = 1;
    ResetDigits();
    m_nProvince = NumberAt(0);
    m_nPosition = 0;
    m_byPosition = 0;
    SetListHeader(u"검색", u"전화번호", u"", u"");
    SelectSavedProvince();
    UpdateView();
    ShowDigitKeys();
}

void CMenuSearchTelNum::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    SetListHeader(u"검색", u"전화번호", u"", u"");
    UpdateView();
    m_bReturned = 1;
}

void CMenuSearchTelNum::Leave()
{
    if (ISearch* s = TelNumEngine())
        s->TelEndSearch(TelNumDb());
    FreeListItems<TelRecord>();
    MenuBase::Leave();
    CloseUserData(kCloseMask);
}

int CMenuSearchTelNum::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME:
        if (index == 0)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        else if (index == 1)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        else if (index == 2)
            GoMenu(MENUID_MAIN, 0);
        else if (index == 3)
            GoMenu(MENUID_SEARCH_MAIN, 1005);
        break;
    case EV_KEY:
        OnTelKey(index);
        ShowNumber();
        Redraw();
        break;
    case EV_PROVINCE:
        SelectProvince(index);
        break;
    case EV_SAVED_PROVINCE:
        SelectSavedProvince();
        ShowDigitKeys();
        Redraw();
        break;
    case EV_SEARCH:
        if (m_nDigits > 0 && m_nDigits < static_cast<DWORD>(kShortDigits))
            m_nCount = CountDigits(true);
        StartTelSearch();
        break;
    case EV_SEARCH_AGAIN:
        if (m_bReturned && m_nCount >= 1)
            StartTelSearch();
        break;
    default:
        break;
    }
    return -1;
}

void CMenuSearchTelNum::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    DebugLog(u"{MenuSearchTelNum} message %d %s\n", kind, text ? text : u"");
    if (!g_pMsgBox)
        return;
    MsgBoxDoModal(g_pMsgBox, text, u"", button1, button2, timeout > 0 ? static_cast<DWORD>(timeout) : 0);
    Redraw();
}

void CMenuSearchTelNum::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                     int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                     DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (group != G_ENTRY || !IsOwnSceneText(scene, m_szScene, text))
        return;
    if (object == O_NUMBER) {
        const COLORREF c = m_szNumber[0] ? kTelNumDark : kPromptGrey;
        g_pFrame->DrawTextBox(text, left + 12, top, right, bottom, c, c, 26, 0, kLeftMiddle, 0);
        return;
    }
    if (object >= O_FIRST_PROVINCE && object < O_FIRST_PROVINCE + kProvinces) {
        // The name above, the area code below, dark on the light key face (grey while disabled).
        const COLORREF c = (state & kTelNumDisabled) ? kTelNumDisabledGrey : kTelNumDark;
        RECT upper{}, lower{};
        if (!subText || !subText[0] ||
            !TwoLineTextRects(scene, group, object, RECT{left, top, right, bottom}, &upper, &lower)) {
            g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, 30, 0, kTelNumCentred, 0);
            return;
        }
        g_pFrame->DrawTextBox(text, upper.left, upper.top + 4, upper.right, upper.bottom, c, c, 30, 0, kCentredLine, 0);
        g_pFrame->DrawTextBox(subText, lower.left, lower.top, lower.right, lower.bottom, c, c, 24, 0, kCentredTop, 0);
        return;
    }
    if (const OwnTextLook* look = FindOwnTextLook(kKeypadLooks, std::size(kKeypadLooks), group, object))
        DrawOwnText(*look, look->size, text, RECT{left, top, right, bottom}, state);
}
