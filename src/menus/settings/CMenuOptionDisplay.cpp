#include "menus/settings/CMenuOptionDisplay.h"

#include "menus/settings/OptionRanges.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {

constexpr const char16_t* kOptionDisplayScene = u"MENU_OPTION_DISPLAY";
constexpr DWORD kOptionDisplaySaveCode = PROFILE_SAVE_SCREEN;
constexpr DWORD kNoCommand = 0xFFFFFFFF;

// label, widget, Screen byte, sub-code of CMD_OPTION_DISPLAY_CHANGED (kNoCommand: none), choices.
struct OptionDisplayItemRow {
    const char16_t* label;
    BYTE widget;
    DWORD field;
    DWORD subCode;
    std::initializer_list<OptionChoice> choices;
};

const OptionDisplayItemRow kOptionDisplayItems[] = {
    {u"안내화면배치", 9, 53, 14, {{0, u"좌"}, {1, u"우"}}},
    {u"잔여시간표시", 9, 60, kNoCommand, {{0, u"잔여시간"}, {1, u"도착시각"}}},
    {u"글꼴변경", 9, 62, 15, {{0, u"기본체"}, {1, u"이솝체"}}},
    {u"속도계표시", 4, 55, 17, {{0, u"속도계해제"}, {1, u"속도계표시"}}},
    {u"시계표시", 4, 56, 11, {{0, u"시계해제"}, {1, u"시계표시"}}},
    {u"레이싱맵", 4, 57, 12, {{0, u"레이싱맵해제"}, {1, u"레이싱맵표시"}}},
    {u"과속알림", 4, 58, kNoCommand, {{0, u"과속알림해제"}, {1, u"과속알림표시"}}},
    {u"자동차아이콘", 9, 59, 8, {{0, u"자동차이미지0"}, {100, u"자동차이미지1"}, {110, u"자동차이미지2"}, {120, u"자동차이미지3"}}},
    {u"지도버튼숨김", 9, 61, kNoCommand, {{0, u"숨기지않음"}, {1, u"자동숨김"}}},
    {u"메뉴애니메이션", 0, 63, kNoCommand, {{0, u"OFF"}, {1, u"ON"}}},
    {u"교통표시", 9, 64, 7, {{0, u"교통해제"}, {1, u"교통표시"}}},
    {u"뉴스표시", 9, 65, 16, {{0, u"뉴스해제"}, {1, u"뉴스표시"}}},
    {u"표시각도", 9, 45, 13,
     {{0, u"각도이미지0"}, {1, u"각도이미지1"}, {2, u"각도이미지2"}, {3, u"각도이미지3"}, {4, u"각도이미지4"}}},
    {u"화면시점", 9, 44, 0, {{2, u"북고정"}, {0, u"헤딩업"}, {1, u"3D"}}},
    {u"건물입체", 4, 46, 9, {{0, u"입체해제"}, {1, u"입체표시"}}},
    {u"등록지표시", 4, 47, kNoCommand, {{0, u"등록지해제"}, {1, u"등록지표시"}}},
    {u"일방통행", 4, 48, 5, {{0, u"일방해제"}, {1, u"일방표시"}}},
    {u"유턴표시", 4, 49, 4, {{0, u"유턴해제"}, {1, u"유턴표시"}}},
    {u"궤적표시", 4, 50, 3, {{0, u"궤적해제"}, {1, u"궤적표시"}}},
    {u"도로명표시", 4, 52, 19, {{0, u"도로명해제"}, {1, u"도로명표시"}}},
    {u"폰트크기", 9, 51, 10, {{0, u"작게"}, {1, u"보통"}, {2, u"크게"}}},
    {u"VirtualMap", 0, 66, 20, {{0, u"OFF"}, {1, u"ON"}}},
    {u"지도색상", 9, 41, 1, {{0, u"Basic"}, {1, u"Mono"}, {2, u"Special"}}},
    {u"주/야간모드", 9, 42, 2, {{0, u"자동"}, {1, u"주간"}, {2, u"야간"}}},
    {u"경로선색상", 9, 43, 18, {{0, u"빨강"}, {1, u"파랑"}, {2, u"녹색"}}},
    {u"주기색상", 9, 67, 21, {{0, u"Normal"}, {1, u"Maroon"}, {2, u"Midnight"}}},
};
static_assert(sizeof(kOptionDisplayItems) / sizeof(kOptionDisplayItems[0]) == CMenuOptionDisplay::kItemCount);

constexpr BYTE kViewModeHeadingUp = 0;
constexpr BYTE kViewMode3D = 1;
constexpr BYTE kViewModeNorthUp = 2;
constexpr DWORD kRacingMap = 57;
constexpr int kViewAngleGroup = 11;
constexpr int kBuildingsGroup = 13;
constexpr int kBuildingsToggle = 8;
constexpr int kColourGroup = 16;

// The second page of "화면표시" shows groups 9 and 10 as well, by the layout variant.
const OptionPage kOptionDisplayPages[] = {
    {0, 1, 3, 7, {u"화면표시 (1/2)", u"지도표시", u"지도색상"}},
    {0, 2, 8, 8, {u"화면표시 (2/2)", u"지도표시", u"지도색상"}},
    {1, 1, 11, 14, {u"화면표시", u"지도표시 (1/1)", u"지도색상"}},
    {2, 1, 16, 20, {u"화면표시", u"지도표시", u"지도색상 (1/1)"}},
};

} // namespace

CMenuOptionDisplay::CMenuOptionDisplay()
{
    m_nMenuId = 38;
    u16cpy(m_szScene, 32, kOptionDisplayScene);
}

void CMenuOptionDisplay::AddOptionRanges(OptionRangeTable& table)
{
    BYTE* screen = g_Profile.Section(PS_SCREEN);
    for (const OptionDisplayItemRow& row : kOptionDisplayItems)
        table.Add(row.label, screen + row.field, row.choices);
    // Values the map screen stores beyond the choices: the bird view of the view mode, and the
    // racing map's second route view (the page shows it as on).
    table.Keep(screen + 44, {3});
    table.Keep(screen + kRacingMap, {2});
}

void CMenuOptionDisplay::AddItems()
{
    BYTE* screen = g_Profile.Section(PS_SCREEN);
    for (const OptionDisplayItemRow& row : kOptionDisplayItems) {
        if (row.field == kRacingMap && screen[kRacingMap] == 2)
            screen[kRacingMap] = 1;
        const bool command = row.subCode != kNoCommand;
        const int item = AddOptionItem(row.widget, row.label, command ? CMD_OPTION_DISPLAY_CHANGED : 0,
                                       command ? row.subCode : 0, screen + row.field);
        AddOptionValues(item, row.choices);
    }
}

void CMenuOptionDisplay::EnableViewAngle(BOOL on)
{
    g_MugStage.SetObjectRangeEnable(m_szScene, kViewAngleGroup, 1, 11, on);
}

void CMenuOptionDisplay::EnableBuildings(BOOL on)
{
    g_MugStage.SetObjectEnable(m_szScene, kBuildingsGroup, 1, on);
    g_MugStage.SetObjectEnable(m_szScene, kBuildingsGroup, kBuildingsToggle, on);
}

void CMenuOptionDisplay::EnableColours(int dayNightIndex)
{
    BOOL on = dayNightIndex == 1;
    if (dayNightIndex == 0)
        on = !g_pFrame || g_pFrame->m_bThemeNight == 0;
    g_MugStage.SetObjectRangeEnable(m_szScene, kColourGroup, 1, 7, on);
}

void CMenuOptionDisplay::Enter(LPARAM param)
{
    MenuOptionBase2::Enter(param);
    m_nSet = GuideSetInUse();
    StoreTabTexts(u"설정", u"화면설정", nullptr, nullptr);
    AddItems();
    const BYTE viewMode = g_Profile.Byte(PS_SCREEN, 44);
    EnableViewAngle(viewMode == kViewMode3D);
    EnableBuildings(viewMode != kViewModeNorthUp);
    EnableColours(CurrentIndex(kDayNightItem));
    BindItems();
    FillTabList(u"화면표시", u"지도표시", u"지도색상");
    AdjustLayout();
    GoPage(0, 1);
}

void CMenuOptionDisplay::AdjustLayout()
{
    const int mode = g_pFrame ? g_pFrame->m_nTrafficMode : kTrafficModeNone;
    if (mode != 0 && mode != 2 && mode != 3)
        m_nVariant = 0;
    else if (g_Modules.m_nRtmState == 0 && g_Modules.m_nNwsState == 0)
        m_nVariant = 1;
    else
        m_nVariant = 2;
}

int CMenuOptionDisplay::PageCount(int tab)
{
    return tab == 0 ? 2 : tab == 1 || tab == 2 ? 1 : 0;
}

void CMenuOptionDisplay::ShowPage(int tab, int page)
{
    if (ShowPageRow(kOptionDisplayPages, 20, tab, page) && tab == 0 && page == 2 && m_nVariant > 0)
        g_MugStage.SetGroupRangeVisible(m_szScene, 9, 8 + m_nVariant, TRUE);
    g_MugStage.SetObjectMask(m_szScene, 12, 5, TRUE);
    g_MugStage.SetObjectMask(m_szScene, 12, 9, TRUE);
    g_MugStage.SetObjectVisible(m_szScene, 5, 3, FALSE);
    g_MugStage.SetObjectVisible(m_szScene, 5, 7, FALSE);
}

int CMenuOptionDisplay::PlayClickSound(int object, int group)
{
    if (object == 0)
        return SaveAndClick(object, group, kOptionDisplaySaveCode, FALSE);
    return MenuOptionBase2::PlayClickSound(object, group);
}

int CMenuOptionDisplay::WidgetEvent(int group, int param, int object)
{
    // Choices with side effects on other controls, before the choice is stored. The scene's
    // choice index follows the item's choice order: 0 north-up, 1 heading-up, 2 3D.
    if (object == 20 && group == kViewModeItem) {
        const DWORD value = Item(kViewModeItem) && param >= 0 && param < 3 ? Item(kViewModeItem)->anValue[param] : 0xFF;
        if (value == kViewMode3D) {
            EnableViewAngle(TRUE);
            EnableBuildings(TRUE);
        } else if (value == kViewModeHeadingUp) {
            EnableViewAngle(FALSE);
            EnableBuildings(TRUE);
        } else if (value == kViewModeNorthUp) {
            EnableViewAngle(FALSE);
            EnableBuildings(FALSE);
            g_MugStage.SetObjectCheck(m_szScene, kBuildingsGroup, kBuildingsToggle, FALSE);
            g_MugStage.SetObjectValue2(m_szScene, kBuildingsGroup, kBuildingsToggle, 0);
            SetOptionChoice(kBuildingsItem, 0);
        }
    } else if (object == 20 && group == kDayNightItem) {
        EnableColours(param);
    }
    return MenuOptionBase2::WidgetEvent(group, param, object);
}
