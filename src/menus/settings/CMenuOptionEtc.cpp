#include "menus/settings/CMenuOptionEtc.h"

#include "menus/settings/OptionRanges.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cstring>

namespace {

constexpr const char16_t* kOptionEtcScene = u"MENU_OPTION_ETC";
constexpr DWORD kOptionEtcSaveCode = PROFILE_SAVE_FUNCTION;
constexpr int kRegionGroup = 11;
constexpr int kHipassGroup = 18;
constexpr int kHipassTop = 420; // the top of the row's keys in the scene, below the fuel brands
constexpr int kFuelRowShift = 104; // the fuel brands' two rows

// Where an item's byte lives: the Function section, or a Guide byte of both sets.
enum Where : BYTE { FUNC, GUIDE_CHIME, GUIDE_NOTICE_ENTRY };
struct OptionEtcItemRow {
    const char16_t* label;
    BYTE widget;
    Where where;
    DWORD field;
    DWORD command;
    DWORD sub;
    std::initializer_list<OptionChoice> choices;
};
const std::initializer_list<OptionChoice> kOptionEtcOffOn = {{0, u"OFF"}, {1, u"ON"}};
const std::initializer_list<OptionChoice> kDoDont = {{0, u"안함"}, {1, u"함"}};
const OptionEtcItemRow kOptionEtcItems[] = {
    {u"탐색 후 주행 레벨", 9, FUNC, 6, 0, 0, {{0, u"OFF"}, {9, u"50m"}, {8, u"100m"}, {7, u"200m"}, {6, u"400m"}}},
    {u"현위치복귀", 9, FUNC, 1, CMD_OPTION_ETC_CHANGED, 0, {{0, u"OFF"}, {3, u"30초"}, {12, u"2분"}, {30, u"5분"}}},
    {u"자동레벨변경", 9, FUNC, 2, 0, 0, {{0, u"OFF"}, {1, u"속도기준"}, {2, u"교차로기준"}}},
    {u"모의주행속도", 9, FUNC, 4, 0, 0, {{50, u"50"}, {100, u"100"}, {150, u"150"}, {200, u"200"}}},
    {u"모의주행반복", 9, FUNC, 5, 0, 0, kOptionEtcOffOn},
    {u"원클릭팝업", 9, FUNC, 7, 0, 0, kOptionEtcOffOn},
    {u"초기모드", 9, FUNC, 0, 0, 0, {{0, u"지도화면"}, {1, u"시작메뉴"}, {2, u"쉬운길찾기"}, {3, u"위젯모드"}}},
    {u"버튼음향", 9, FUNC, 3, 0, 0, {{0, u"OFF"}, {1, u"기본1"}, {2, u"기본2"}, {3, u"기본3"}}},
    {u"동의함화면", 0, FUNC, 15, 0, 0, {{0, u"일반"}, {1, u"브렐보"}}},
    {u"SK", 4, FUNC, 9, 0, 0, kDoDont},
    {u"GS", 4, FUNC, 10, 0, 0, kDoDont},
    {u"S-Oil", 4, FUNC, 11, 0, 0, kDoDont},
    {u"오일뱅크", 4, FUNC, 12, 0, 0, kDoDont},
    {u"E-1", 4, FUNC, 13, 0, 0, kDoDont},
    {u"기타", 4, FUNC, 14, 0, 0, kDoDont},
    {u"정각알림", 9, GUIDE_CHIME, 0, 0, 0, {{0, u"OFF"}, {1, u"일반"}, {2, u"브렐보"}}},
    {u"동의함화면", 9, FUNC, 15, 0, 0, {{0, u"일반"}, {1, u"브렐보"}}},
    {u"광고배너", 9, FUNC, 16, 0, 0, kOptionEtcOffOn},
    {u"목적지팝업", 9, FUNC, 17, 0, 0, kOptionEtcOffOn},
    {u"브렐보진입", 9, GUIDE_NOTICE_ENTRY, 0, CMD_OPTION_GUIDE_CHANGED, 72, kOptionEtcOffOn},
    {u"하이패스", 9, FUNC, 18, CMD_OPTION_GUIDE_CHANGED, 78, kOptionEtcOffOn},
};
static_assert(sizeof(kOptionEtcItems) / sizeof(kOptionEtcItems[0]) == CMenuOptionEtc::kItemCount);

const OptionPage kOptionEtcPages[] = {
    {0, 1, 3, 7, {u"내비기능 (1/2)", u"사용환경", u"브렐보"}},
    {0, 2, 8, 8, {u"내비기능 (2/2)", u"사용환경", u"브렐보"}},
    {1, 1, 9, 12, {u"내비기능", u"사용환경 (1/1)", u"브렐보"}},
    {2, 1, 13, 17, {u"내비기능", u"사용환경", u"브렐보 (1/1)"}},
};

std::int32_t Code(const RegionRecord& slot, int i)
{
    return static_cast<std::int32_t>(slot.dwCode[i]);
}

bool SameCodes(const RegionRecord& a, const RegionRecord& b)
{
    return Code(a, 0) == Code(b, 0) && Code(a, 1) == Code(b, 1) && Code(a, 2) == Code(b, 2);
}

RegionRecord Slot(int k)
{
    return g_Profile.MyZone(k);
}

} // namespace

CMenuOptionEtc::CMenuOptionEtc()
{
    m_nMenuId = 41;
    u16cpy(m_szScene, 32, kOptionEtcScene);
}

void CMenuOptionEtc::AddOptionRanges(OptionRangeTable& table)
{
    BYTE* func = g_Profile.Section(PS_FUNCTION);
    for (const OptionEtcItemRow& row : kOptionEtcItems) {
        if (row.where == FUNC) {
            table.Add(row.label, func + row.field, row.choices);
            continue;
        }
        for (int set = 0; set < 2; ++set)
            table.Add(row.label,
                      row.where == GUIDE_CHIME ? g_Profile.VoiceBlock(set) + VOICE_HOURLY_CHIME
                                               : g_Profile.ItemBlock(set) + ITEM_NOTICE_ENTRY,
                      row.choices);
    }
}

void CMenuOptionEtc::AddItems()
{
    BYTE* func = g_Profile.Section(PS_FUNCTION);
    for (const OptionEtcItemRow& row : kOptionEtcItems) {
        int item;
        if (row.where == FUNC) {
            item = AddOptionItem(row.widget, row.label, row.command, row.sub, func + row.field);
        } else {
            BYTE* f0 = row.where == GUIDE_CHIME ? g_Profile.VoiceBlock(0) + VOICE_HOURLY_CHIME
                                                : g_Profile.ItemBlock(0) + ITEM_NOTICE_ENTRY;
            BYTE* f1 = row.where == GUIDE_CHIME ? g_Profile.VoiceBlock(1) + VOICE_HOURLY_CHIME
                                                : g_Profile.ItemBlock(1) + ITEM_NOTICE_ENTRY;
            item = AddDualOptionItem(row.widget, row.label, row.command, row.sub, f0, f1);
        }
        AddOptionValues(item, row.choices);
    }
}

std::u16string CMenuOptionEtc::RegionText(const RegionRecord& slot)
{
    const std::int32_t province = Code(slot, 0);
    if (province == 0)
        return u"전국";
    if (province == -1)
        return u"미설정";
    const int name = Code(slot, 2) != 0 ? 2 : Code(slot, 1) != 0 ? 1 : 0;
    return std::u16string(slot.szName[name], u16nlen(slot.szName[name], RegionRecord::kNameUnits));
}

void CMenuOptionEtc::ShowRegionTexts()
{
    for (int k = 0; k < kRegionSlots; ++k)
        g_MugStage.SetObjectText(m_szScene, kRegionGroup, 1 + 2 * k, RegionText(Slot(k)).c_str());
}

int CMenuOptionEtc::StoreRegion(const RegionRecord& record)
{
    if (Code(record, 0) != -1)
        for (int k = 0; k < kRegionSlots; ++k)
            if (SameCodes(Slot(k), record))
                return 0;
    if (SameCodes(Slot(m_nSlot), record))
        return 0;
    g_Profile.SetMyZone(m_nSlot, record);
    bool allProvinces = Code(record, 0) != -1;
    for (int k = 0; k < kRegionSlots; ++k)
        allProvinces = allProvinces && Code(Slot(k), 0) != 0;
    if (allProvinces)
        g_Modules.SelectUnityCategoryByPoiCode(static_cast<DWORD>(Code(record, 0)), 1);
    else
        g_Profile.Byte(PS_SEARCH, 0) = 0;
    return 1;
}

bool CMenuOptionEtc::IsRegionChanged() const
{
    for (int k = 0; k < kRegionSlots; ++k)
        if (!SameCodes(Slot(k), m_aAtEntry[k]))
            return true;
    return false;
}

void CMenuOptionEtc::Enter(LPARAM param)
{
    MenuOptionBase2::Enter(param);
    m_nSet = GuideSetInUse();
    StoreTabTexts(u"설정", u"편의설정", nullptr, nullptr);
    AddItems();
    for (int k = 0; k < kRegionSlots; ++k)
        m_aAtEntry[k] = Slot(k);
    m_Editing = RegionRecord{};
    m_bRegionChanged = 0;
    BindItems();
    ShowRegionTexts();
    FillTabList(u"내비기능", u"사용환경", u"브렐보");
    AdjustLayout();
    GoPage(0, 1);
}

void CMenuOptionEtc::OnReturn(LPARAM param)
{
    MenuOptionBase2::OnReturn(param);
    if (param) {
        m_bRegionChanged = StoreRegion(*reinterpret_cast<const RegionRecord*>(param));
    }
    StoreTabTexts(u"설정", u"편의설정", nullptr, nullptr);
    BindItems();
    ShowRegionTexts();
    CreateWidgets();
    GoPage(1, 1);
}

void CMenuOptionEtc::AdjustLayout()
{
    // Without the fuel-price service the fuel brands are not offered and the row below them
    // (group 18) moves up into their place. The row is placed absolutely, so entering again
    // never moves it twice.
    m_bFuelBrands = g_Modules.m_nOilState != 0 ? 1 : 0;
    RECT rc{};
    if (!g_MugStage.GetObjectRect(m_szScene, kHipassGroup, 1, &rc))
        return;
    const int top = m_bFuelBrands ? kHipassTop : kHipassTop - kFuelRowShift;
    g_MugStage.MoveGroupPos(m_szScene, kHipassGroup, 0, top - rc.top);
}

int CMenuOptionEtc::PageCount(int tab)
{
    return tab == 0 ? 2 : tab == 1 || tab == 2 ? 1 : 0;
}

void CMenuOptionEtc::ShowPage(int tab, int page)
{
    ShowPageRow(kOptionEtcPages, 18, tab, page);
    if (tab == 1) {
        g_MugStage.SetGroupVisible(m_szScene, 18, TRUE);
        if (!m_bFuelBrands)
            g_MugStage.SetGroupVisible(m_szScene, 12, FALSE);
    }
}

void CMenuOptionEtc::PlayOptionSound(int order, int sel)
{
    if (order >= m_nCount)
        return;
    if (order == kButtonSoundItem) {
        if (sel >= 1 && sel <= 3 && g_pFrame)
            g_pFrame->PlaySoundCueDirect(static_cast<DWORD>(199 + sel));
        return;
    }
    MenuOptionBase2::PlayOptionSound(order, sel);
}

int CMenuOptionEtc::PlayClickSound(int object, int group)
{
    if (object == 0)
        return SaveAndClick(object, group, kOptionEtcSaveCode, IsRegionChanged() ? TRUE : FALSE);
    return MenuOptionBase2::PlayClickSound(object, group);
}

int CMenuOptionEtc::WidgetEvent(int group, int param, int object)
{
    if ((object == 3 || object == 4) && group >= 0 && group < kRegionSlots) {
        MenuBase::WidgetEvent(group, param, object);
        m_nSlot = group;
        if (object == 3) {
            m_Editing = Slot(group);
            if (!g_pFrame || !g_pFrame->GetMenu(kRegionMenu)) {
                DebugLog(u"{OptionEtc} no menu screen %d\n", kRegionMenu);
                return 0;
            }
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, kRegionMenu),
                        reinterpret_cast<LPARAM>(this));
        } else {
            RegionRecord cleared{};
            cleared.dwCode[0] = static_cast<std::uint32_t>(-1);
            m_bRegionChanged = StoreRegion(cleared);
            ShowRegionTexts();
            Redraw();
        }
        return 0;
    }
    return MenuOptionBase2::WidgetEvent(group, param, object);
}
